#include "sync/DrawPage.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "platform/Text.h"

namespace DrawPage {

namespace {

const QString cellEnd = QStringLiteral("</td>");
constexpr qsizetype kDateTextLength = 80;

// The whole-number value of a cell text as the page writes it, a fraction cut off; 0 for a text that does not
// begin with a number, none for a value too large to be any number of a draw.
std::optional<qint64> wholeNumber(const QString& text) {
    const double value = Text::Val(text);
    if (!std::isfinite(value) || std::abs(value) >= 1e15) {
        return std::nullopt;
    }
    return static_cast<qint64>(value);
}

// A number cell: "<td>" followed by the number, white space around it allowed.
QString numberText(const QString& cell) {
    return cell.simplified().toLower().remove(QStringLiteral("<td>")).trimmed();
}

// An extra-number cell: as a number cell, with the number inside a coloured span.
QString extraText(const QString& cell) {
    return numberText(cell)
        .remove(QStringLiteral("<span style=\"color:#088796\">"))
        .remove(QStringLiteral("</span>"))
        .trimmed();
}

bool fiveDifferentInRange(std::array<qint64, 5> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return numbers.front() >= 1 && numbers.back() <= 55 &&
           std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

// Extra numbers index the boards' 55 places; 0 stands for a missing one.
bool extrasInRange(const std::array<qint64, 5>& extras) {
    return std::all_of(extras.begin(), extras.end(), [](qint64 n) { return n >= 0 && n <= 55; });
}

// The index of the last page row with a cell, 0 when none has one. The rows after it are the page's end below the
// draw table, where the marker may stand again (a footnote in the marker's colour): no draw is there.
qsizetype lastRowWithCells(const QStringList& rows) {
    qsizetype index = rows.size() - 1;
    while (index > 0 && !rows[index].contains(cellEnd)) {
        --index;
    }
    return index;
}

QString skippedDateLine(const QString& row) {
    const QString text = DateText(row);
    return text.isEmpty() ? QStringLiteral("Riga della pagina senza data scartata.")
                          : QStringLiteral("Riga \"%1\" della pagina scartata: data non leggibile.").arg(text);
}

} // namespace

QStringList SplitRows(const QString& page) {
    return page.split(QLatin1String(RowMarker));
}

bool IsComplete(const QStringList& rows) {
    // The table ends once, after all its rows: a cut transfer leaves no end of table after the cells of the last
    // row it brought, whether it cut inside that row, after its end or inside the end of the table. Without any row
    // with cells, the end of table is looked for after the first marker.
    const qsizetype lastRow = lastRowWithCells(rows);
    for (qsizetype index = std::max<qsizetype>(lastRow, 1); index < rows.size(); ++index) {
        const qsizetype from = index == lastRow ? rows[index].lastIndexOf(cellEnd) : 0;
        if (rows[index].indexOf(QLatin1String("</table>"), from, Qt::CaseInsensitive) >= 0) {
            return true;
        }
    }
    return false;
}

qint64 MeseToNumero(const QString& name) {
    static const QStringList months = {
        QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
        QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
        QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
        QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};
    return months.indexOf(name.toLower()) + 1;
}

QString DateText(const QString& row) {
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    const qsizetype end = row.indexOf(cellEnd);
    QString cell = end < 0 ? row : row.left(end);
    // The row opens with the end of the tag that holds the row marker; the cell's words follow it.
    const qsizetype tagEnd = cell.indexOf(QLatin1Char('>'));
    if (tagEnd >= 0) {
        cell.remove(0, tagEnd + 1);
    }
    const QString text = cell.replace(tag, QStringLiteral(" ")).simplified();
    return text.size() <= kDateTextLength ? text : text.left(kDateTextLength - 1) + QChar(0x2026);
}

std::optional<DateTime> ReadDateTime(const QString& row) {
    if (!row.contains(cellEnd)) {
        return std::nullopt;
    }
    const QStringList words = DateText(row).split(QLatin1Char(' '));
    // The weekday, the day, the month, the year, a word not read, the time.
    if (words.size() < 6) {
        return std::nullopt;
    }
    const QStringList time = words[5].split(QLatin1Char(':'));
    if (time.size() < 2) {
        return std::nullopt;
    }
    const std::optional<qint64> day = wholeNumber(words[1]);
    const qint64 month = MeseToNumero(words[2]);
    const std::optional<qint64> year = wholeNumber(words[3]);
    const std::optional<qint64> hour = wholeNumber(time[0]);
    const std::optional<qint64> minute = wholeNumber(time[1]);
    if (!day || !year || !hour || !minute || month == 0 || *year < 1 || *year > 9999 || *day < 1 || *day > 31 ||
        !QDate(int(*year), int(month), int(*day)).isValid() || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    return DateTime(int(*year), int(month), int(*day), int(*hour), int(*minute), 0);
}

std::optional<Numbers> ReadNumbers(const QString& row) {
    // Cell 0 is the date, cells 1 to 5 the numbers, cells 6 to 10 the extra numbers. A row whose fifth number is
    // not closed splits into six cells: the text after its last end of cell holds that number and the row's end.
    const QStringList cells = row.split(cellEnd);
    if (cells.size() < 6) {
        return std::nullopt;
    }
    Numbers numbers;
    for (int k = 0; k < 5; ++k) {
        const std::optional<qint64> number = wholeNumber(numberText(cells[k + 1]));
        if (!number) {
            return std::nullopt;
        }
        numbers.numeri[k] = *number;
        // A row without extra numbers, or with only some of them, leaves the missing ones at 0.
        if (k + 6 < cells.size()) {
            const std::optional<qint64> extra = wholeNumber(extraText(cells[k + 6]));
            if (!extra) {
                return std::nullopt;
            }
            numbers.numeriExt[k] = *extra;
        }
    }
    if (!fiveDifferentInRange(numbers.numeri) || !extrasInRange(numbers.numeriExt)) {
        return std::nullopt;
    }
    std::sort(numbers.numeri.begin(), numbers.numeri.end());
    std::sort(numbers.numeriExt.begin(), numbers.numeriExt.end());
    return numbers;
}

QString TimeText(const DateTime& dateTime) {
    return QStringLiteral("%1:%2:00")
        .arg(dateTime.hour(), 2, 10, QLatin1Char('0'))
        .arg(dateTime.minute(), 2, 10, QLatin1Char('0'));
}

NextDraw FindNextDraw(const QStringList& rows, qint64 from, const std::optional<DateTime>& last) {
    NextDraw next;
    // Rows whose date cannot be read wait here until the walk knows where they stand: below a row already
    // synchronised they are older than the last sync and were named by the update that passed them first.
    QStringList unreadable;
    for (qint64 index = std::min<qint64>(from, lastRowWithCells(rows)); index > 0; --index) {
        const QString& row = rows[index];
        if (row.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<DateTime> when = ReadDateTime(row);
        if (!when) {
            unreadable << skippedDateLine(row);
            continue;
        }
        if (last && *when <= *last) {
            unreadable.clear();
            continue;
        }
        next.skipped << unreadable;
        unreadable.clear();
        const std::optional<Numbers> numbers = ReadNumbers(row);
        if (!numbers) {
            next.skipped << QStringLiteral("Estrazione del %1 scartata: numeri non validi.")
                                .arg(when->toQDateTime().toString(QStringLiteral("dd/MM/yyyy - HH:mm")));
            continue;
        }
        next.index = index;
        next.draw = ParsedDraw{*when, when->year(), DateTime(when->year(), when->month(), when->day()), TimeText(*when),
                               *numbers};
        return next;
    }
    next.skipped << unreadable;
    return next;
}

} // namespace DrawPage
