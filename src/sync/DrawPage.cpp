#include "sync/DrawPage.h"

#include <QDate>

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "sync/HtmlTokens.h"
#include "sync/RowCells.h"
#include "sync/TagName.h"

namespace DrawPage {

namespace {

constexpr qsizetype kDateTextLength = 80;
constexpr qsizetype kMarkerLength = sizeof(RowMarker) - 1;
// Cell 0 is the date, cells 1 to 5 the numbers, cells 6 to 10 the extra numbers; the cells after them are not read.
constexpr qsizetype kCellsRead = 11;

// The whole-number value of a cell text as the page writes it, a fraction cut off; 0 for a text that does not
// begin with a number, none for a value too large to be any number of a draw.
std::optional<qint64> wholeNumber(QStringView text) {
    // Plain digits, as a page writes nearly all its numbers, read at once: a page holds tens of thousands of them.
    constexpr qsizetype plainDigits = 9;
    if (!text.isEmpty() && text.size() <= plainDigits &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        qint64 value = 0;
        for (const QChar c : text) {
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    }
    const double value = Text::Val(text.toString());
    if (!std::isfinite(value) || std::abs(value) >= 1e15) {
        return std::nullopt;
    }
    return static_cast<qint64>(value);
}

// Whether a cell shows a number where Text::Val reads one: a digit first, after a sign or a point.
bool showsNumber(const QString& text) {
    QStringView shown = QStringView(text).trimmed();
    if (shown.startsWith(u'+') || shown.startsWith(u'-')) {
        shown = shown.mid(1);
    }
    if (shown.startsWith(u'.')) {
        shown = shown.mid(1);
    }
    return !shown.isEmpty() && shown.front().isDigit();
}

// The page split at the markers a browser shows, in a tag or in the text; the same words in a comment, a script or
// a style are no row.
struct PageRows {
    QStringList rows;
    // Where the text of each row begins in the page.
    QList<qsizetype> starts;
    // Where the page's last end tag "</body>" or "</html>" begins; -1 when it has none.
    qsizetype lastEnd = -1;
};

// A marker shows in the text or on an element; an end tag's attributes belong to nothing.
bool showsMarker(HtmlTokens::Kind kind) {
    return kind == HtmlTokens::Kind::Text || kind == HtmlTokens::Kind::StartTag;
}

// Reads the page once: where its markers stand, which of them a browser shows, and where its end tags stand.
PageRows splitPage(const QString& page) {
    const QLatin1String marker(RowMarker);
    QList<qsizetype> written;
    for (qsizetype at = page.indexOf(marker); at >= 0; at = page.indexOf(marker, at + kMarkerLength)) {
        written << at;
    }
    PageRows split;
    qsizetype from = 0;
    qsizetype next = 0;
    HtmlTokens::Tokenizer tokens(page, HtmlTokens::Texts::Skipped);
    while (const std::optional<HtmlTokens::Token> token = tokens.next()) {
        // A marker lies in one token whole: no token ends inside it. One before the token lay in a tag cut short.
        for (; next < written.size() && written[next] < token->end; ++next) {
            if (written[next] >= token->begin && showsMarker(token->kind)) {
                split.rows << page.mid(from, written[next] - from);
                split.starts << from;
                from = written[next] + kMarkerLength;
            }
        }
        if (token->kind == HtmlTokens::Kind::EndTag &&
            (IsTagName(token->text, QLatin1String("body")) || IsTagName(token->text, QLatin1String("html")))) {
            split.lastEnd = token->begin;
        }
    }
    split.rows << page.mid(from);
    split.starts << from;
    return split;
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

QString dateText(RowCells& read) {
    const QString& text = read.first(1).front();
    return text.size() <= kDateTextLength ? text : text.left(kDateTextLength - 1) + QChar(0x2026);
}

std::optional<DateTime> dateOf(RowCells& read) {
    if (!read.dateCellEnds()) {
        return std::nullopt;
    }
    const QString text = dateText(read);
    const QList<QStringView> words = QStringView(text).split(u' ');
    // The weekday, the day, the month, the year, a word not read, the time.
    if (words.size() < 6) {
        return std::nullopt;
    }
    const QList<QStringView> time = words[5].split(u':');
    if (time.size() < 2) {
        return std::nullopt;
    }
    const std::optional<qint64> day = wholeNumber(words[1]);
    const qint64 month = MeseToNumero(words[2].toString());
    const std::optional<qint64> year = wholeNumber(words[3]);
    const std::optional<qint64> hour = wholeNumber(time[0]);
    const std::optional<qint64> minute = wholeNumber(time[1]);
    if (!day || !year || !hour || !minute || month == 0 || *year < 1 || *year > 9999 || *day < 1 || *day > 31 ||
        !QDate(int(*year), int(month), int(*day)).isValid() || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    return DateTime(int(*year), int(month), int(*day), int(*hour), int(*minute), 0);
}

std::optional<Numbers> numbersOf(RowCells& read) {
    const QStringList& cells = read.first(kCellsRead);
    if (cells.size() < 6) {
        return std::nullopt;
    }
    Numbers numbers;
    for (int k = 0; k < 5; ++k) {
        const std::optional<qint64> number = wholeNumber(cells[k + 1]);
        if (!number) {
            return std::nullopt;
        }
        numbers.numeri[k] = *number;
        // A row without extra numbers, or with only some of them, leaves the missing ones at 0; a cell that is
        // there shows its number, or the row does not read.
        if (k + 6 < cells.size()) {
            const std::optional<qint64> extra = wholeNumber(cells[k + 6]);
            if (!extra || !showsNumber(cells[k + 6])) {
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

// A row that reads a draw's date or its five numbers: a draw's row, even when the other half cannot be read. The
// rows of the page's head and foot read neither.
bool looksLikeDraw(RowCells&& read) {
    return dateOf(read) || numbersOf(read);
}

// The index of the last page row that looks like a draw, 0 when none does. The rows below it are the page's foot,
// where the marker may stand again (a footnote or a footer table in the marker's colour): no draw is there.
qsizetype lastDrawRow(const QStringList& rows) {
    qsizetype index = rows.size() - 1;
    while (index > 0 && !looksLikeDraw(RowCells(rows[index]))) {
        --index;
    }
    return index;
}

// Where a walk from the row from starts: from itself, or the last row that looks like a draw when from lies below
// it, in the page's foot. A walk that goes on after a stored draw has that draw's row just below from, and then reads
// that one row instead of the whole foot again.
qint64 walkStart(const QStringList& rows, qint64 from) {
    if (from + 1 < rows.size() && looksLikeDraw(RowCells(rows[from + 1]))) {
        return from;
    }
    return std::min<qint64>(from, lastDrawRow(rows));
}

// Only a real end tag counts: the same text in a comment, a script or an attribute is no end of anything.
bool endsAfterItsDraws(const PageRows& split) {
    return split.lastEnd >= split.starts[lastDrawRow(split.rows)];
}

// True when a row after the page's head reads whole as a draw, its date and its numbers.
bool holdsADraw(const QStringList& rows) {
    return std::any_of(rows.begin() + 1, rows.end(), [](const QString& row) {
        RowCells read(row);
        return dateOf(read) && numbersOf(read);
    });
}

QString skippedDateLine(const QString& row) {
    const QString text = DateText(row);
    return text.isEmpty() ? QStringLiteral("Riga della pagina senza data scartata.")
                          : QStringLiteral("Riga \"%1\" della pagina scartata: data non leggibile.").arg(text);
}

// The line that names a draw's row that does not read whole. Each draw takes the counter after the draws stored
// before it, so the walk stops there: storing a newer draw would number it and every later one wrongly, and would
// move the last sync past the draw for good.
QString stopLine(const QString& row, const std::optional<DateTime>& when) {
    const QString stops = QStringLiteral(": l'archivio si ferma prima di questa estrazione.");
    if (when) {
        return QStringLiteral("Estrazione del %1 non leggibile (numeri non validi)")
                   .arg(when->toQDateTime().toString(QStringLiteral("dd/MM/yyyy - HH:mm"))) +
               stops;
    }
    const QString text = DateText(row);
    return (text.isEmpty() ? QStringLiteral("Estrazione senza data non leggibile")
                           : QStringLiteral("Estrazione \"%1\" non leggibile (data non valida)").arg(text)) +
           stops;
}

// A row whose date cannot be read, kept until the walk knows where it stands, with whether it reads five numbers.
struct Pending {
    qint64 index = 0;
    bool readsNumbers = false;
};

// Names the rows whose date cannot be read that lie below a newer draw, oldest first: one that reads neither a date
// nor five numbers is no draw and is passed by; one that reads its numbers is a draw, and the walk stops there.
// True when it stopped.
bool stopsAtPending(const QStringList& rows, const QList<Pending>& pending, NextDraw& next) {
    for (const Pending& row : pending) {
        if (row.readsNumbers) {
            next.skipped << stopLine(rows[row.index], std::nullopt);
            return true;
        }
        next.skipped << skippedDateLine(rows[row.index]);
    }
    return false;
}

} // namespace

QStringList SplitRows(const QString& page) {
    return splitPage(page).rows;
}

bool IsWhole(const QString& page, Transfer transfer) {
    return transfer == Transfer::Delimited || endsAfterItsDraws(splitPage(page));
}

Page ReadPage(const QString& page, Transfer transfer) {
    PageRows split = splitPage(page);
    if (split.rows.size() == 1) {
        return {PageState::NoMarker, {}};
    }
    if (transfer == Transfer::EndedByConnection && !endsAfterItsDraws(split)) {
        return {PageState::Cut, {}};
    }
    if (!holdsADraw(split.rows)) {
        return {PageState::NoDraw, {}};
    }
    return {PageState::Ready, std::move(split.rows)};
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
    RowCells read(row);
    return dateText(read);
}

std::optional<DateTime> ReadDateTime(const QString& row) {
    RowCells read(row);
    return dateOf(read);
}

std::optional<Numbers> ReadNumbers(const QString& row) {
    RowCells read(row);
    return numbersOf(read);
}

QString TimeText(const DateTime& dateTime) {
    return QStringLiteral("%1:%2:00")
        .arg(dateTime.hour(), 2, 10, QLatin1Char('0'))
        .arg(dateTime.minute(), 2, 10, QLatin1Char('0'));
}

NextDraw FindNextDraw(const QStringList& rows, qint64 from, const std::optional<DateTime>& last) {
    NextDraw next;
    // Rows whose date cannot be read wait here until the walk knows where they stand: below a row already
    // synchronised they are older than the last sync, and an earlier update has dealt with them; above the topmost
    // row that looks like a draw they are the page's head.
    QList<Pending> pending;
    for (qint64 index = walkStart(rows, from); index > 0; --index) {
        const QString& row = rows[index];
        if (QStringView(row).trimmed().isEmpty()) {
            continue;
        }
        RowCells read(row);
        const std::optional<DateTime> when = dateOf(read);
        if (!when) {
            pending << Pending{index, numbersOf(read).has_value()};
            continue;
        }
        if (last && *when <= *last) {
            pending.clear();
            continue;
        }
        if (stopsAtPending(rows, pending, next)) {
            return next;
        }
        const std::optional<Numbers> numbers = numbersOf(read);
        if (!numbers) {
            next.skipped << stopLine(row, when);
            return next;
        }
        next.index = index;
        next.draw = ParsedDraw{*when, when->year(), DateTime(when->year(), when->month(), when->day()), TimeText(*when),
                               *numbers};
        return next;
    }
    // Above every date that reads: the rows up to the topmost one that reads five numbers lie among the draws.
    while (!pending.isEmpty() && !pending.last().readsNumbers) {
        pending.removeLast();
    }
    stopsAtPending(rows, pending, next);
    return next;
}

} // namespace DrawPage
