#include "sync/DrawPage.h"

#include <QDate>

#include <algorithm>
#include <cmath>

#include "platform/Text.h"

namespace DrawPage {

namespace {

const QString cellEnd = QStringLiteral("</td>");

// The whole-number value of a cell text as the page writes it; a fraction is cut off.
qint64 wholeNumber(const QString& text) {
    const double value = Text::Val(text);
    return std::isfinite(value) && std::abs(value) < 1e15 ? static_cast<qint64>(value) : 0;
}

// A number cell: "<td>" followed by the number, blanks around it allowed.
QString numberText(const QString& cell) {
    return cell.trimmed().toLower().remove(QStringLiteral("<td>")).trimmed();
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

} // namespace

QStringList SplitRows(const QString& page) {
    return page.split(QLatin1String(RowMarker));
}

qint64 MeseToNumero(const QString& name) {
    static const QStringList months = {
        QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
        QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
        QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
        QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};
    return months.indexOf(name.toLower()) + 1;
}

std::optional<DateTime> ReadDateTime(const QString& row) {
    const qsizetype end = row.indexOf(cellEnd);
    if (end < 0) {
        return std::nullopt;
    }
    // The cell opens with the rest of the marker's tag; the date starts after its first blank. Any run of white
    // space separates two words, so extra blanks or line breaks in the page do not shift them.
    const QString cell = row.left(end);
    const qsizetype blank = std::find_if(cell.begin(), cell.end(), [](QChar c) { return c.isSpace(); }) - cell.begin();
    if (blank >= cell.size()) {
        return std::nullopt;
    }
    const QStringList words = cell.mid(blank).remove(QStringLiteral("</span>")).simplified().split(QLatin1Char(' '));
    if (words.size() < 5) {
        return std::nullopt;
    }
    const QStringList time = words[4].split(QLatin1Char(':'));
    if (time.size() < 2) {
        return std::nullopt;
    }
    const qint64 day = wholeNumber(words[0]);
    const qint64 month = MeseToNumero(words[1]);
    const qint64 year = wholeNumber(words[2]);
    const qint64 hour = wholeNumber(time[0]);
    const qint64 minute = wholeNumber(time[1]);
    if (month == 0 || year < 1 || year > 9999 || day < 1 || day > 31 ||
        !QDate(int(year), int(month), int(day)).isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    return DateTime(int(year), int(month), int(day), int(hour), int(minute), 0);
}

std::optional<Numbers> ReadNumbers(const QString& row) {
    const QStringList cells = row.split(cellEnd);
    if (cells.size() < 6) {
        return std::nullopt;
    }
    Numbers numbers;
    for (int k = 0; k < 5; ++k) {
        numbers.numeri[k] = wholeNumber(numberText(cells[k + 1]));
        // A row without extra numbers, or with only some of them, leaves the missing ones at 0.
        if (k + 6 < cells.size()) {
            numbers.numeriExt[k] = wholeNumber(extraText(cells[k + 6]));
        }
    }
    if (!fiveDifferentInRange(numbers.numeri)) {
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
    for (qint64 index = std::min<qint64>(from, rows.size() - 1); index > 0; --index) {
        const QString& row = rows[index];
        if (row.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<DateTime> when = ReadDateTime(row);
        if (!when) {
            next.skipped << QStringLiteral("Riga %1 della pagina scartata: data non leggibile.").arg(index);
            continue;
        }
        if (last && *when <= *last) {
            continue;
        }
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
    return next;
}

} // namespace DrawPage
