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

// Where the date cell ends: the row's first end of cell, in any letter case; -1 when it has none.
qsizetype dateCellEnd(const QString& row) {
    return row.indexOf(cellEnd, 0, Qt::CaseInsensitive);
}

// A row that reads a draw's date or its five numbers: a draw's row, even when the other half cannot be read. The
// rows of the page's head and foot read neither.
bool looksLikeDraw(const QString& row) {
    return ReadDateTime(row) || ReadNumbers(row);
}

// The index of the last page row that looks like a draw, 0 when none does. The rows below it are the page's foot,
// where the marker may stand again (a footnote or a footer table in the marker's colour): no draw is there.
qsizetype lastDrawRow(const QStringList& rows) {
    qsizetype index = rows.size() - 1;
    while (index > 0 && !looksLikeDraw(rows[index])) {
        --index;
    }
    return index;
}

// True when a row after the page's head reads whole as a draw, its date and its numbers.
bool holdsADraw(const QStringList& rows) {
    return std::any_of(rows.begin() + 1, rows.end(),
                       [](const QString& row) { return ReadDateTime(row) && ReadNumbers(row); });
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

bool IsWhole(const QString& page, Transfer transfer) {
    if (transfer == Transfer::Delimited) {
        return true;
    }
    static const QRegularExpression pageEnd(QStringLiteral("</html\\s*>(?:\\s|<!--.*?-->)*\\z"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    const qsizetype at = page.lastIndexOf(QLatin1String("</html"), -1, Qt::CaseInsensitive);
    return at >= 0 &&
           pageEnd.match(page, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
               .hasMatch();
}

Page ReadPage(const QString& page, Transfer transfer) {
    if (!page.contains(QLatin1String(RowMarker))) {
        return {PageState::NoMarker, {}};
    }
    if (!IsWhole(page, transfer)) {
        return {PageState::Cut, {}};
    }
    QStringList rows = SplitRows(page);
    if (!holdsADraw(rows)) {
        return {PageState::NoDraw, {}};
    }
    return {PageState::Ready, std::move(rows)};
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
    const qsizetype end = dateCellEnd(row);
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
    if (dateCellEnd(row) < 0) {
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
    const QStringList cells = row.split(cellEnd, Qt::KeepEmptyParts, Qt::CaseInsensitive);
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
    // Rows that cannot be read wait here until the walk knows where they stand: below a row already synchronised
    // they are older than the last sync and were named by the update that passed them first; above the topmost row
    // that looks like a draw they are the page's head. named counts those that lie below a row that looks like one.
    QStringList unreadable;
    qsizetype named = 0;
    for (qint64 index = std::min<qint64>(from, lastDrawRow(rows)); index > 0; --index) {
        const QString& row = rows[index];
        if (row.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<DateTime> when = ReadDateTime(row);
        if (!when) {
            unreadable << skippedDateLine(row);
            if (ReadNumbers(row)) {
                named = unreadable.size();
            }
            continue;
        }
        if (last && *when <= *last) {
            unreadable.clear();
            named = 0;
            continue;
        }
        next.skipped << unreadable;
        unreadable.clear();
        named = 0;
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
    next.skipped << unreadable.mid(0, named);
    return next;
}

} // namespace DrawPage
