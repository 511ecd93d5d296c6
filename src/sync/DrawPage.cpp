#include "sync/DrawPage.h"

#include <QDate>

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "sync/HtmlTokens.h"

namespace DrawPage {

namespace {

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

// The text each cell of a page row shows, any white space read as one blank. Cell 0 is the date cell, whose start
// tag holds the row marker; the number cells follow.
struct RowCells {
    QStringList cells;
    // Whether the date cell ends as a cell does (its end, or the next cell's start) before the row does.
    bool dateCellEnds = false;
};

bool isCell(const QString& name) {
    return name == u"td" || name == u"th";
}

// Tags that end the row's last cell and the row: the row's end, the next row, the end of its table or the page.
bool endsRow(const HtmlTokens::Token& token) {
    using HtmlTokens::Kind;
    return (token.kind == Kind::StartTag && token.text == u"tr") ||
           (token.kind == Kind::EndTag &&
            (token.text == u"tr" || token.text == u"table" || token.text == u"body" || token.text == u"html"));
}

// Reads a row's own cells as a browser shows them: tags are matched by name whatever their attributes, references
// are read, comments and scripts show nothing, and a table inside a cell is set apart with everything it holds.
RowCells readCells(const QString& row) {
    using HtmlTokens::Kind;
    // The row opens with the end of the tag that holds the marker.
    HtmlTokens::Tokenizer tokens(QStringView(row).mid(row.indexOf(u'>') + 1));
    RowCells read;
    QString text;
    bool inCell = true;
    int nestedTables = 0;
    const auto endCell = [&] {
        if (inCell) {
            read.cells << text.simplified();
            text.clear();
            inCell = false;
        }
    };
    while (const std::optional<HtmlTokens::Token> token = tokens.next()) {
        const bool table = token->text == u"table";
        if (nestedTables > 0 || (token->kind == Kind::StartTag && table)) {
            nestedTables += token->kind == Kind::StartTag && table ? 1 : token->kind == Kind::EndTag && table ? -1 : 0;
        } else if (endsRow(*token)) {
            break;
        } else if ((token->kind == Kind::StartTag || token->kind == Kind::EndTag) && isCell(token->text)) {
            read.dateCellEnds = true;
            endCell();
            inCell = token->kind == Kind::StartTag;
        } else if (inCell && token->kind == Kind::Text) {
            text += token->text;
        } else if (inCell && (token->text == u"br" || token->text == u"p" || token->text == u"div")) {
            text += u' ';
        }
    }
    endCell();
    return read;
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

// Where the last page row that looks like a draw begins in the page; 0 when none does.
qsizetype lastDrawRowStart(const QString& page) {
    const QStringList rows = SplitRows(page);
    const qsizetype last = lastDrawRow(rows);
    qsizetype start = 0;
    for (qsizetype index = 0; index < last; ++index) {
        start += rows[index].size() + qsizetype(sizeof(RowMarker) - 1);
    }
    return start;
}

// True when a row after the page's head reads whole as a draw, its date and its numbers.
bool holdsADraw(const QStringList& rows) {
    return std::any_of(rows.begin() + 1, rows.end(),
                       [](const QString& row) { return ReadDateTime(row) && ReadNumbers(row); });
}

QString dateText(const RowCells& read) {
    const QString& text = read.cells.front();
    return text.size() <= kDateTextLength ? text : text.left(kDateTextLength - 1) + QChar(0x2026);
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

// Names the rows whose date cannot be read that lie below a newer draw, oldest first: one that reads neither a date
// nor five numbers is no draw and is passed by; one that reads its numbers is a draw, and the walk stops there.
// True when it stopped.
bool stopsAtPending(const QStringList& rows, const QList<qint64>& pending, NextDraw& next) {
    for (const qint64 index : pending) {
        if (ReadNumbers(rows[index])) {
            next.skipped << stopLine(rows[index], std::nullopt);
            return true;
        }
        next.skipped << skippedDateLine(rows[index]);
    }
    return false;
}

} // namespace

QStringList SplitRows(const QString& page) {
    return page.split(QLatin1String(RowMarker));
}

bool IsWhole(const QString& page, Transfer transfer) {
    if (transfer == Transfer::Delimited) {
        return true;
    }
    // Only a real tag counts: the same text in a comment, a script or an attribute is no end of anything.
    const qsizetype from = lastDrawRowStart(page);
    HtmlTokens::Tokenizer tokens(page);
    while (const std::optional<HtmlTokens::Token> token = tokens.next()) {
        if (token->kind == HtmlTokens::Kind::EndTag && token->begin >= from &&
            (token->text == u"body" || token->text == u"html")) {
            return true;
        }
    }
    return false;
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
    return dateText(readCells(row));
}

std::optional<DateTime> ReadDateTime(const QString& row) {
    const RowCells read = readCells(row);
    if (!read.dateCellEnds) {
        return std::nullopt;
    }
    const QStringList words = dateText(read).split(QLatin1Char(' '));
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
    // Cell 0 is the date, cells 1 to 5 the numbers, cells 6 to 10 the extra numbers.
    const QStringList cells = readCells(row).cells;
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
        // A row without extra numbers, or with only some of them, leaves the missing ones at 0.
        if (k + 6 < cells.size()) {
            const std::optional<qint64> extra = wholeNumber(cells[k + 6]);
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
    // synchronised they are older than the last sync, and an earlier update has dealt with them; above the topmost
    // row that looks like a draw they are the page's head.
    QList<qint64> pending;
    for (qint64 index = std::min<qint64>(from, lastDrawRow(rows)); index > 0; --index) {
        const QString& row = rows[index];
        if (row.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<DateTime> when = ReadDateTime(row);
        if (!when) {
            pending << index;
            continue;
        }
        if (last && *when <= *last) {
            pending.clear();
            continue;
        }
        if (stopsAtPending(rows, pending, next)) {
            return next;
        }
        const std::optional<Numbers> numbers = ReadNumbers(row);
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
    while (!pending.isEmpty() && !ReadNumbers(rows[pending.last()])) {
        pending.removeLast();
    }
    stopsAtPending(rows, pending, next);
    return next;
}

} // namespace DrawPage
