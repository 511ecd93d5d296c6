#include "sync/DrawPage.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Text.h"
#include "sync/GumboNodes.h"
#include "sync/ShownRows.h"

namespace DrawPage {

namespace {

constexpr qsizetype kDateTextLength = 80;
// Counted from the date cell: cell 0 is the date, cells 1 to 5 the numbers, cells 6 to 10 the extra numbers; the cells
// after them are not read, nor those before the date cell.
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

// Whether a cell's text begins with a number where Text::Val reads one: a digit first, after a sign or a point.
bool startsWithNumber(QStringView shown) {
    if (shown.startsWith(u'+') || shown.startsWith(u'-')) {
        shown = shown.mid(1);
    }
    if (shown.startsWith(u'.')) {
        shown = shown.mid(1);
    }
    return !shown.isEmpty() && shown.front().isDigit();
}

// Whether a cell shows a number, or a list of options that may be one.
bool showsNumber(const ShownCell& cell) {
    return cell.unreadable || startsWithNumber(cell.text);
}

// Whether the number a text begins with, as Text::Val reads it (a sign, digits, a point and digits, an exponent), may
// go on past the text's end: it runs up to it.
bool numberRunsToTheEnd(QStringView text) {
    qsizetype at = 0;
    const auto skipDigits = [&] {
        while (at < text.size() && text[at].isDigit()) {
            ++at;
        }
    };
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        ++at;
    }
    skipDigits();
    if (at < text.size() && text[at] == u'.') {
        ++at;
        skipDigits();
    }
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
            ++at;
        }
        skipDigits();
    }
    return at == text.size();
}

// The number a cell shows; none when which one cannot be told (a list of options, a number whose digits may run past
// what is kept of a cell) or it is too large.
std::optional<qint64> numberOf(const ShownCell& cell) {
    if (cell.unreadable || (!cell.whole && startsWithNumber(cell.text) && numberRunsToTheEnd(cell.text))) {
        return std::nullopt;
    }
    return wholeNumber(cell.text);
}

// A row is a draw's when it carries the marker in an attribute of its own, of one of its cells or of an element inside
// one, or in the text a cell shows. The first cell that carries it is the date cell; a marker on the row makes the
// first cell the date cell.
bool marks(const GumboNode& row, const ShownCell& cell) {
    return AttributeHolds(row.v.element, RowMarker) || cell.wordInAttribute || cell.wordInText;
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

QString dateText(const QString& text) {
    return text.size() <= kDateTextLength ? text : text.left(kDateTextLength - 1) + QChar(0x2026);
}

std::optional<DateTime> dateOf(const QString& text) {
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

// The extra numbers of cells 6 to 10, each cell that is there read; none when some show a number and others do not.
// A row whose extra cells show no number at all (a row of six cells, empty cells, one cell saying that the numbers
// are not there) has five zeros.
std::optional<std::array<qint64, 5>> extrasOf(const std::vector<ShownCell>& cells) {
    std::array<qint64, 5> extras{};
    const auto showing = std::count_if(cells.begin() + std::min<qsizetype>(6, qsizetype(cells.size())), cells.end(),
                                       [](const ShownCell& cell) { return showsNumber(cell); });
    if (showing == 0) {
        return extras;
    }
    if (showing != qsizetype(cells.size()) - 6) {
        return std::nullopt;
    }
    for (size_t k = 6; k < cells.size(); ++k) {
        const std::optional<qint64> extra = numberOf(cells[k]);
        if (!extra) {
            return std::nullopt;
        }
        extras[k - 6] = *extra;
    }
    return extras;
}

// The numbers of a row's cells.
std::optional<Numbers> numbersOf(const std::vector<ShownCell>& cells) {
    if (cells.size() < 6) {
        return std::nullopt;
    }
    Numbers numbers;
    for (size_t k = 0; k < 5; ++k) {
        const std::optional<qint64> number = numberOf(cells[k + 1]);
        if (!number) {
            return std::nullopt;
        }
        numbers.numeri[k] = *number;
    }
    const std::optional<std::array<qint64, 5>> extras = extrasOf(cells);
    if (!extras || !fiveDifferentInRange(numbers.numeri) || !extrasInRange(*extras)) {
        return std::nullopt;
    }
    numbers.numeriExt = *extras;
    std::sort(numbers.numeri.begin(), numbers.numeri.end());
    std::sort(numbers.numeriExt.begin(), numbers.numeriExt.end());
    return numbers;
}

// A row that reads a draw's date or its five numbers: a draw's row, even when the other half cannot be read. The
// rows of the page's head and foot read neither.
bool looksLikeDraw(const Row& row) {
    return row.when || row.numbers;
}

// The index of the last page row that looks like a draw, 0 when none does. The rows below it are the page's foot,
// where the marker may stand again (a footer table in the marker's colour): no draw is there.
qsizetype lastDrawRow(const QList<Row>& rows) {
    qsizetype index = rows.size() - 1;
    while (index > 0 && !looksLikeDraw(rows[index])) {
        --index;
    }
    return index;
}

// Where a walk from the row from starts: from itself, or the last row that looks like a draw when from lies below
// it, in the page's foot.
qint64 walkStart(const QList<Row>& rows, qint64 from) {
    return std::min<qint64>(from, lastDrawRow(rows));
}

// True when a row after the page's head reads whole as a draw, its date and its numbers.
bool holdsADraw(const QList<Row>& rows) {
    return std::any_of(rows.begin() + 1, rows.end(), [](const Row& row) { return row.when && row.numbers; });
}

// A marked row read as the storing step needs it.
Row rowOf(const std::vector<ShownCell>& cells) {
    Row row;
    row.date = dateText(cells.front().text);
    if (!cells.front().unreadable) {
        row.when = dateOf(row.date);
    }
    row.blank = std::all_of(cells.begin(), cells.end(),
                            [](const ShownCell& cell) { return cell.text.isEmpty() && !cell.unreadable; });
    row.numbers = numbersOf(cells);
    return row;
}

// The marked rows of the tree in page order, after the head's element, and where each begins in the source; none
// when a declarative shadow root places its host's children (a slot), which rows it shows is not read, or the walk
// through the page would pass the page's memory budget.
struct MarkedRows {
    QList<Row> rows{Row()};
    QList<qint64> starts{0};
};

std::optional<MarkedRows> markedRows(const PageTree& tree) {
    MarkedRows marked;
    // A reading that is stopped (its parse past) gives what it has: no one takes it.
    const RowsReading read = ReadShownRows(tree, kCellsRead, QLatin1StringView(RowMarker), marks,
                                           [&marked](const GumboNode& row, std::vector<ShownCell>& cells) {
                                               marked.rows << rowOf(cells);
                                               marked.starts << row.v.element.start_pos.offset;
                                           });
    return read == RowsReading::Whole ? std::optional(std::move(marked)) : std::nullopt;
}

QString skippedDateLine(const Row& row) {
    const QString& text = row.date;
    return text.isEmpty() ? QStringLiteral("Riga della pagina senza data scartata.")
                          : QStringLiteral("Riga \"%1\" della pagina scartata: data non leggibile.").arg(text);
}

// The line that names a draw's row that does not read whole. Each draw takes the counter after the draws stored
// before it, so the walk stops there: storing a newer draw would number it and every later one wrongly, and would
// move the last sync past the draw for good.
QString stopLine(const Row& row, const std::optional<DateTime>& when) {
    const QString stops = QStringLiteral(": l'archivio si ferma prima di questa estrazione.");
    if (when) {
        return QStringLiteral("Estrazione del %1 non leggibile (numeri non validi)")
                   .arg(when->toQDateTime().toString(QStringLiteral("dd/MM/yyyy - HH:mm"))) +
               stops;
    }
    const QString& text = row.date;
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
bool stopsAtPending(const QList<Row>& rows, const QList<Pending>& pending, NextDraw& next) {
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

Page ReadPage(const QByteArray& utf8, Transfer transfer, PageTree::Memory* memory) {
    PageTree::Ending ending = PageTree::Ending::Parsed;
    const std::optional<PageTree> tree = PageTree::Parse(utf8, memory, &ending);
    if (!tree) {
        return {ending == PageTree::Ending::PastWork ? PageState::NestedTooDeep : PageState::Unreadable, {}};
    }
    std::optional<MarkedRows> read = markedRows(*tree);
    if (!read) {
        return {PageState::Unreadable, {}};
    }
    MarkedRows& marked = *read;
    if (marked.rows.size() == 1) {
        return {PageState::NoMarker, {}};
    }
    if (transfer == Transfer::EndedByConnection && tree->endOffset() < marked.starts[lastDrawRow(marked.rows)]) {
        return {PageState::Cut, {}};
    }
    if (!holdsADraw(marked.rows)) {
        return {PageState::NoDraw, {}};
    }
    return {PageState::Ready, std::move(marked.rows)};
}

Page ReadPage(const QString& page, Transfer transfer) {
    return ReadPage(page.toUtf8(), transfer);
}

QList<Row> ReadRows(const QString& page) {
    const std::optional<PageTree> tree = PageTree::Parse(page.toUtf8());
    const std::optional<MarkedRows> marked = tree ? markedRows(*tree) : std::nullopt;
    return marked ? marked->rows : QList<Row>{Row()};
}

qint64 MeseToNumero(const QString& name) {
    static const QStringList months = {
        QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
        QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
        QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
        QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};
    return months.indexOf(name.toLower()) + 1;
}

QString TimeText(const DateTime& dateTime) {
    return QStringLiteral("%1:%2:00")
        .arg(dateTime.hour(), 2, 10, QLatin1Char('0'))
        .arg(dateTime.minute(), 2, 10, QLatin1Char('0'));
}

NextDraw FindNextDraw(const QList<Row>& rows, qint64 from, const std::optional<DateTime>& last) {
    NextDraw next;
    // Rows whose date cannot be read wait here until the walk knows where they stand: below a row already
    // synchronised they are older than the last sync, and an earlier update has dealt with them; above the topmost
    // row that looks like a draw they are the page's head.
    QList<Pending> pending;
    for (qint64 index = walkStart(rows, from); index > 0; --index) {
        const Row& row = rows[index];
        if (row.blank) {
            continue;
        }
        const std::optional<DateTime>& when = row.when;
        if (!when) {
            pending << Pending{index, row.numbers.has_value()};
            continue;
        }
        if (last && *when <= *last) {
            pending.clear();
            continue;
        }
        if (stopsAtPending(rows, pending, next)) {
            return next;
        }
        const std::optional<Numbers>& numbers = row.numbers;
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
