#include "RandomPages.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

namespace RandomPages {

namespace {

// How a row writes its extra numbers; all but the first show none, which a browser reads as five zeros.
enum class Extras { Numbers, SixCells, NotAvailable, EmptySpans };

// Which rows open with a cell before the date cell: a contest number or a row counter.
enum class Counters { None, EveryRow, Newest, SomeRows };

struct Draw {
    QDate day;
    QString time;
    std::array<int, 5> numeri{};
    Extras kind = Extras::SixCells;
    std::vector<int> extras;
    // The number of the cell before the date cell; 0 when the row has none.
    int counter = 0;
};

// Displays that put an element on a line of its own, and displays that keep it in the line, whatever its tag. A
// paragraph stands on lines of its own whatever its display.
const QStringList breakingDisplays = {"block", "list-item",     "table",      "flow-root",  "flex",
                                      "grid",  "table-caption", "block flow", "-webkit-box"};
const QStringList inlineDisplays = {"contents",     "inline", "inline-block", "inline-flex", "inline-grid",
                                    "inline-table", "ruby",   "initial",      "unset",       "inline flow-root"};

const QStringList weekdays = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
const QStringList months = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                            "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// What a page may hold between its rows, none of which a browser shows as a row nor takes for the page's end. A
// fake row (a draw later than any of the page's) stands in content a browser never builds into rows: CDATA in
// foreign content, a template's contents, noscript's raw text with scripting on. An unclosed row before it takes it
// into its last cell, where it shows no number.
QStringList betweenRows(const QString& fake) {
    return {"",
            "<!-- riga -->\n",
            "<!-- nota --!>\n",
            "<!-->\n",
            "<script><!-- document.write('<script></script></body></html>'); --></script>\n",
            "<script>document.write(\"</td></tr></table></body></html>\");</script>\n",
            "<script><!-- if (a --> b) document.write('</body></html>') --></script>\n",
            "<svg><![CDATA[ </td></tr></table></body></html> ]]></svg>\n",
            "<style>.testo_arancione { color: orange } /* </body></html> */</style>\n",
            "<svg></body></html></svg>\n",
            "<svg class=\"testo_arancione\"><style>.testo_arancione { fill: #f80 }</style></svg>\n",
            "<svg><![CDATA[" + fake + "]]></svg>\n",
            "<math><![CDATA[ testo_arancione ]]></math>\n",
            "<math><![CDATA[" + fake + "]]></math>\n",
            "<template>" + fake + "</body></html></template>\n",
            "<noscript>" + fake + "</body></html></noscript>\n"};
}

class Writer {
public:
    explicit Writer(std::mt19937& random) : m_random(random) {
        m_markerPlace = pick(8);
        m_upperTags = pick(4) == 0;
        m_cellAttributes = pick(4);
        m_cellEnds = pick(5) != 0;
        m_rowEnds = pick(5) != 0;
        m_spacing = pick(3);
        m_dateIcon = pick(3);
        m_extrasMarked = pick(4) == 0;
        m_firstNumberMarked = pick(4) == 0;
        static const std::array<Counters, 6> counters = {Counters::None,     Counters::None,   Counters::None,
                                                         Counters::EveryRow, Counters::Newest, Counters::SomeRows};
        m_counters = counters[pick(int(counters.size()))];
        // A marker on the row makes its first cell the date cell: a row that opens with a counter is marked in its
        // date cell.
        if (m_counters != Counters::None && m_markerPlace == 2) {
            m_markerPlace = 4;
        }
    }

    Written page() {
        std::vector<Draw> draws = drawsNewestFirst(2 + pick(5));
        numberRows(draws);
        const QString fake = row(later(draws.front()), true);
        QString page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">";
        const QStringList head = {"<title>Archivio </body></html></title>",
                                  "<style>.testo_arancione { color: #f80 } /* </body></html> */</style>",
                                  "<script>var fine = \"</body></html>\";</script>", "<!-- " + fake + " -->"};
        for (const QString& piece : head) {
            page += pick(2) == 0 ? piece + "\n" : QString();
        }
        page += "</head>\n<body>\n";
        page += pick(2) == 0 ? "<p title=\"</body></html>\">Ultime estrazioni</p>\n" : "";
        // Outside a table a select ignores the tags of a row, and its end tags.
        page += pick(4) == 0 ? "<select name=\"anno\"><option>2024</option>" + fake + "</select>\n" : "";
        page += shadowDecoy(fake);
        // The newest draws may stand in a declarative shadow root, which a browser shows in its host's place.
        const size_t inRoot = pick(3) == 0 ? size_t(1 + pick(int(draws.size()) - 1)) : 0;
        if (inRoot > 0) {
            static const QStringList hosts = {"x-archivio", "div", "section", "archivio-estrazioni"};
            static const QStringList modes = {"open", "closed", "OPEN", "Closed"};
            const QString host = hosts[pick(int(hosts.size()))];
            page += "<" + host + "><template " + (pick(2) == 0 ? "shadowrootmode" : "ShadowRootMode") + "=\"" +
                    modes[pick(int(modes.size()))] + "\"><table>\n";
            for (size_t i = 0; i < inRoot; ++i) {
                page += row(draws[i], false);
            }
            // The host's own children, and a second root of the same host, show nowhere.
            const QStringList unshown = {"", "<table>" + fake + "</table>",
                                         "<template shadowrootmode=\"open\"><table>" + fake + "</table></template>"};
            page += "</table></template>" + unshown[pick(int(unshown.size()))] + "</" + host + ">\n";
        }
        page += "<table>\n" + QString(pick(2) == 0 ? "<tbody>\n" : "") +
                "<tr><th>Data</th><th colspan=\"5\">Numeri</th><th colspan=\"5\">Extra</th></tr>\n";
        const QStringList between = betweenRows(fake);
        for (const Draw& draw : std::span(draws).subspan(inRoot)) {
            page += row(draw, false) + between[pick(int(between.size()))];
            if (pick(6) == 0) {
                page += "<!-- " + fake + " -->\n";
            }
        }
        page += "</table>\n" + foot() + end();
        if (pick(3) == 0) {
            page += pick(2) == 0 ? "<!-- " + fake + " -->\n" : QString("<script>contatore('</html>');</script>\n");
        }
        // Plain text to the end of the input: whatever follows, a row or the page's end, is text.
        if (pick(5) == 0) {
            page += "<" + tag("plaintext") + ">\n<table>" + fake + "</table></body></html>\n";
        }
        return {page, int(draws.size())};
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    std::vector<Draw> drawsNewestFirst(int count) {
        static const QStringList times = {"13:00", "20:30", "19:30", "09:05"};
        static const std::array<Extras, 6> kinds = {Extras::Numbers,  Extras::Numbers,      Extras::Numbers,
                                                    Extras::SixCells, Extras::NotAvailable, Extras::EmptySpans};
        std::vector<Draw> draws;
        QDate day = QDate(2021, 1, 1).addDays(pick(1000));
        for (int i = 0; i < count; ++i) {
            day = day.addDays(1 + pick(3));
            Draw draw{day, times[pick(int(times.size()))], {}, kinds[pick(int(kinds.size()))], {}};
            const std::vector<int> numbers = fiveOf55();
            std::copy(numbers.begin(), numbers.end(), draw.numeri.begin());
            if (draw.kind == Extras::Numbers) {
                draw.extras = fiveOf55();
            }
            draws.push_back(draw);
        }
        std::reverse(draws.begin(), draws.end());
        return draws;
    }

    std::vector<int> fiveOf55() {
        std::vector<int> all(55);
        std::iota(all.begin(), all.end(), 1);
        std::shuffle(all.begin(), all.end(), m_random);
        return {all.begin(), all.begin() + 5};
    }

    // A draw later than any of the page's: read as a row, it would be stored first.
    Draw later(const Draw& newest) {
        Draw draw = newest;
        draw.day = newest.day.addDays(30);
        return draw;
    }

    // Contest numbers count down from the newest draw; row counters count the rows from the top.
    void numberRows(std::vector<Draw>& draws) {
        const bool contests = pick(2) == 0;
        const int newest = 1000 + pick(8000);
        for (size_t i = 0; i < draws.size(); ++i) {
            const bool written = m_counters == Counters::EveryRow || (m_counters == Counters::Newest && i == 0) ||
                                 (m_counters == Counters::SomeRows && pick(2) == 0);
            draws[i].counter = !written ? 0 : contests ? newest - int(i) : int(i) + 1;
        }
    }

    QString counterCell(const Draw& draw) {
        static const QStringList ways = {"%1", " %1 ", "<b>%1</b>", "N. %1", "#%1", "<span class=\"numero\">%1</span>"};
        const QString name = tag(pick(3) == 0 ? "th" : "td");
        return "<" + name + (pick(2) == 0 ? " scope=\"row\"" : "") + ">" +
               ways[pick(int(ways.size()))].arg(draw.counter) + (m_cellEnds ? "</" + name + ">" : QString()) + space();
    }

    // An element whose style attribute sets its display, as pages write them.
    QString displayed(const QString& name, const QString& display, const QString& content) {
        return "<" + tag(name) + " style=\"" + declaration("display", display) + "\">" + content + "</" + tag(name) +
               ">";
    }

    QString breaking() { return breakingDisplays[pick(int(breakingDisplays.size()))]; }

    QString keptInLine() { return inlineDisplays[pick(int(inlineDisplays.size()))]; }

    QString inlineTag() {
        static const QStringList names = {"span", "b", "small", "em", "font"};
        return names[pick(int(names.size()))];
    }

    QString blockTag() {
        static const QStringList names = {"div", "section", "li", "h3", "address", "center"};
        return names[pick(int(names.size()))];
    }

    // A number beside what its style puts on a line of its own, or split by what its style keeps in the line. What
    // follows the number after a break is a stray digit.
    QString displayedNumber(const QString& digits) {
        const QString head = digits.left(digits.size() - 1);
        const QString last = digits.right(1);
        const QString stray = QString::number(1 + pick(9));
        const QString item = tag(inlineTag());
        const QStringList ways = {
            digits + displayed(inlineTag(), breaking(), stray), displayed(inlineTag(), breaking(), digits) + stray,
            digits + "<" + item + " style=\"" + (pick(2) == 0 ? "float:left" : "position:absolute") + "\">" + stray +
                "</" + item + ">",
            digits + displayed("div", "revert", stray),
            // A paragraph with a box of its own breaks, whatever its display; one of display contents (listed first)
            // has none.
            digits + displayed("p", inlineDisplays[1 + pick(int(inlineDisplays.size()) - 1)], stray),
            head + displayed(blockTag(), keptInLine(), last),
            displayed("div", "inline", head) + displayed("div", "inline", last),
            head + displayed(inlineTag(), "revert", last),
            displayed(blockTag(), pick(2) == 0 ? "flex" : "grid",
                      "<" + item + ">" + digits + "</" + item + "><" + item + ">" + stray + "</" + item + ">"),
            displayed(inlineTag(), pick(2) == 0 ? "inline-flex" : "inline-grid",
                      "<" + item + ">" + digits + "</" + item + "><" + item + ">" + stray + "</" + item + ">"),
            displayed(inlineTag(), "inline-flex", digits),
            displayed(inlineTag(), "table-cell", digits) + displayed(inlineTag(), "table-cell", stray)};
        return ways[pick(int(ways.size()))];
    }

    QString tag(const QString& name) const { return m_upperTags ? name.toUpper() : name; }

    QString space() {
        static const QStringList spaces = {"", "\n    ", "\t"};
        return spaces[m_spacing];
    }

    QString cellEnd() const { return m_cellEnds ? "</" + tag("td") + ">" : QString(); }

    QString cellStart(bool marked = false) {
        static const QStringList attributes = {"", " align=\"center\"", " data-x='a>b'", " class=\"numero\""};
        const QString marker = m_markerPlace == 6 ? " class=testo_arancione" : " class=\"testo_arancione\"";
        return "<" + tag("td") + (marked ? marker : attributes[m_cellAttributes]) + ">";
    }

    QString wordSpace() {
        static const QStringList spaces = {" ", " ", "  ", "\n  ", "&nbsp;", "<br>"};
        return spaces[pick(int(spaces.size()))];
    }

    // An icon before the date: an svg draws no text of its own, and the marker on it or in its style marks the row
    // it stands in, which is marked already. A plain row has none: its CDATA would end the CDATA that holds the row.
    QString dateIcon(bool plain) const {
        static const QStringList icons = {
            "", "<svg class=\"testo_arancione\" width=\"8\" height=\"8\"><circle r=\"4\"/></svg>",
            "<svg width=\"8\" height=\"8\"><style><![CDATA[.testo_arancione{fill:#f80}]]></style>"
            "<circle class=\"testo_arancione\" r=\"4\"/></svg>"};
        return plain ? QString() : icons[m_dateIcon];
    }

    // A word of the date, now and then in an element whose style keeps it in the line.
    QString dateWord(const QString& word, bool plain) {
        return !plain && pick(6) == 0 ? displayed(blockTag(), keptInLine(), word) : word;
    }

    // What parts two words of the date: a blank or a break, or an empty element on a line of its own.
    QString dateGap(bool plain) {
        return !plain && pick(8) == 0 ? displayed(inlineTag(), breaking(), "") : wordSpace();
    }

    QString dateCell(const Draw& draw, bool plain) {
        // A sort key or a stray digit a browser does not render may stand before the day.
        const QString dayKey = !plain && pick(5) == 0 ? "<span hidden>" + QString::number(1 + pick(9)) + "</span>" : "";
        const QString weekday = weekdays[draw.day.dayOfWeek() - 1];
        const QString date =
            (!plain && pick(6) == 0 ? displayed(inlineTag(), breaking(), weekday) : weekday + wordSpace()) + dayKey +
            dateWord(QString::number(draw.day.day()), plain) + dateGap(plain) +
            dateWord(months[draw.day.month() - 1], plain) + dateGap(plain) +
            dateWord(QString::number(draw.day.year()), plain);
        const QString clock = "ore" + wordSpace() + draw.time;
        const QString time = !plain && pick(5) == 0 ? displayed(inlineTag(), breaking(), clock) : wordSpace() + clock;
        const QString span = tag("span");
        const QString cell = m_markerPlace == 1 || m_markerPlace == 6 ? cellStart(true) : cellStart();
        static const QStringList spanMarkers = {" class=\"testo_arancione\"",
                                                "",
                                                "",
                                                " class=\"testo_arancione\" title=\"ore > 20 del giorno\"",
                                                " class=\"data testo_arancione grande\"",
                                                " class='testo_arancione'",
                                                "",
                                                " class=\"testo&#95;arancione\""};
        const QString marker = spanMarkers[m_markerPlace];
        const QString text = marker.isEmpty() ? date : "<" + span + marker + ">" + date + "</" + span + ">";
        return cell + dateIcon(plain) + text + time + cellEnd();
    }

    // A number as the cell writes it; plain in a row that a comment or CDATA holds, which may hold neither of its
    // own. Whatever follows the number shows no digit next to it: a break, content a browser never shows, letters.
    QString number(int n, bool plain) {
        const QString digits = QString::number(n);
        if (plain) {
            return digits;
        }
        QString references;
        for (const QChar digit : digits) {
            references += pick(2) == 0
                              ? "&#" + QString(1 + pick(12), '0') + QString::number(digit.unicode()) + ";"
                              : "&#x" + QString(1 + pick(12), '0') + QString::number(digit.unicode(), 16) + ";";
        }
        const QString head = digits.left(digits.size() - 1);
        const QString last = digits.right(1);
        const QStringList ways = {digits,
                                  " " + digits + " ",
                                  "&nbsp;" + digits,
                                  "&nbsp" + digits,
                                  references,
                                  "<b>" + digits + "</b>",
                                  "&#32;" + digits + "&#xA0;",
                                  digits + "<!-- x -->",
                                  "<!-- 99 -->" + digits,
                                  head + QChar(0) + last,
                                  head + "<span title=testo_arancione>" + last + "</span>",
                                  digits + "<br>" + QString::number(1 + pick(9)),
                                  "<div>" + digits + "</div>" + QString::number(1 + pick(9)),
                                  digits + "<template>9</template>",
                                  digits + "<noscript>9</noscript>",
                                  digits + "<script>var n = 9;</script>",
                                  digits + "<svg><![CDATA[testo_arancione 9]]></svg>",
                                  digits + "<svg class=\"testo_arancione\"><text>a</text></svg>",
                                  head + "<span style=\"display:inline-block\"> " + last + " </span>",
                                  "<button> " + digits + "</button>",
                                  digits + "<svg><text>9</text></svg>",
                                  digits + "<math><mn>9</mn></math>"};
        // Or beside what a browser does not render, or written so that it does render it.
        const QStringList hidden = {
            digits + "<span hidden>9</span>",
            "<span hidden>0" + digits + "</span>" + digits,
            digits + "<" + tag("span") + " " + tag("hidden") + "=\"hidden\">9</span>",
            digits + "<span style=\"" + declaration("display", "none") + "\">9</span>",
            digits + "<span style=\"display:none !important;display:inline\">9</span>",
            digits + "<span style=\"display:none;display:nonsense\">9</span>",
            head + "<span hidden style=\"display:inline\">" + last + "</span>",
            head + "<span style=\"display:none;" + declaration("display", "inline") + "\">" + last + "</span>",
            head + "<span hidden=\"until-found\">" + last + "</span>",
            digits + "<span hidden=\"until-found\" style=\"display:block\">9</span>",
            digits + "<span style=\"" + declaration("visibility", "hidden") + "\">9</span>",
            "<span style=\"visibility:hidden\">9<b style=\"visibility:visible\">" + digits + "</b></span>",
            digits + "<dialog>9</dialog>",
            "<details><summary>" + digits + "</summary>9</details>",
            "<select><option>" + digits + "<option>9</select>",
            "<select><option>9<option selected>" + digits + "</select>",
            "<select><option disabled>9<optgroup><option>" + digits + "</optgroup></select>",
            "<select><option label=\"" + digits + "\">9</select>",
            digits + "<canvas>9</canvas>",
            digits + "<video>9</video>",
            digits + "<audio>9</audio>",
            digits + "<iframe>9</iframe>",
            digits + "<progress>9</progress>",
            digits + "<meter>9</meter>",
            digits + "<span hidden>&#4294967345;</span>",
            "<svg><text>" + digits + "</text><text visibility=\"hidden\">9</text></svg>"};
        const int way = pick(3);
        return way == 0                   ? hidden[pick(int(hidden.size()))]
               : way == 1 && pick(2) == 0 ? displayedNumber(digits)
                                          : ways[pick(int(ways.size()))];
    }

    // A declaration as pages write it: the name in any letter case, blanks around the colon, among others.
    QString declaration(const QString& name, const QString& value) {
        static const QStringList before = {"", "color:#088796; ", "  ", "font-weight:bold;"};
        static const QStringList colons = {":", " : ", ":  "};
        return before[pick(int(before.size()))] + (pick(2) == 0 ? name : name.toUpper()) +
               colons[pick(int(colons.size()))] + (pick(2) == 0 ? value : value.toUpper()) + (pick(2) == 0 ? ";" : "");
    }

    QString extraCells(const Draw& draw, bool plain) {
        const QString span = tag("span");
        const QString cell = m_extrasMarked ? cellStart(true) : cellStart();
        QString cells;
        switch (draw.kind) {
        case Extras::Numbers:
            for (const int n : draw.extras) {
                cells += space() + cell + "<" + span + " style=\"color:#088796\">" + number(n, plain) + "</" + span +
                         ">" + cellEnd();
            }
            return cells;
        case Extras::NotAvailable:
            return space() + "<" + tag("td") + " colspan=\"5\">non disponibili" + cellEnd();
        case Extras::EmptySpans:
            for (int i = 0; i < 5; ++i) {
                cells += space() + cell + "<" + span + " style=\"color:#088796\"></" + span + ">" + cellEnd();
            }
            return cells;
        case Extras::SixCells:
            break;
        }
        return cells;
    }

    QString row(const Draw& draw, bool plain) {
        // Hiding a row hides none of its draw: a browser's reading of its cells is judged from the cell down.
        static const QStringList hidings = {"", "", "", "", " hidden", " style=\"display:none\""};
        const QString hiding = plain ? QString() : hidings[pick(int(hidings.size()))];
        QString row = "<" + tag("tr") + (m_markerPlace == 2 ? " class=\"testo_arancione\"" : "") + hiding + ">" +
                      space() + (draw.counter > 0 && !plain ? counterCell(draw) : QString()) + dateCell(draw, plain);
        for (size_t i = 0; i < draw.numeri.size(); ++i) {
            row += space() + cellStart(i == 0 && m_firstNumberMarked) + number(draw.numeri[i], plain) + cellEnd();
        }
        return row + extraCells(draw, plain) + (m_rowEnds ? "</" + tag("tr") + ">" : QString()) + "\n";
    }

    // Before the draws, a template a browser does not take for a shadow root: its host cannot have one, its mode is
    // neither open nor closed, or it stands inside an ordinary template.
    QString shadowDecoy(const QString& fake) {
        const QString rows = "<table>" + fake + "</table>";
        const QStringList decoys = {"",
                                    "",
                                    "<b><template shadowrootmode=\"open\">" + rows + "</template></b>\n",
                                    "<x-y><template shadowrootmode=\"nessuno\">" + rows + "</template></x-y>\n",
                                    "<archivio><template shadowrootmode=\"open\">" + rows + "</template></archivio>\n",
                                    "<template><div><template shadowrootmode=\"open\">" + rows +
                                        "</template></div></template>\n"};
        return decoys[pick(int(decoys.size()))];
    }

    // Below the draws, a note or a table in the marker's colour: no draw, and so passed by.
    QString foot() {
        const QStringList feet = {"", "<p class=\"nota testo_arancione\">I dati hanno valore informativo.</p>\n",
                                  "<table><tr><td class=\"testo_arancione\">Copyright 2021</td></tr></table>\n",
                                  "<table><tr><td>Legenda: testo_arancione</td><td>1</td></tr></table>\n"};
        return feet[pick(int(feet.size()))];
    }

    // The page's own end, left out now and then, or written where the tree builder ignores it: such a page is never
    // whole when the connection ends it.
    QString end() {
        const QStringList ends = {"</body></html>\n",
                                  "</body></html>\n",
                                  "</body>\n",
                                  "</html>\n",
                                  "</BODY>\n</HTML>\n",
                                  "",
                                  "<template></body></html></template>\n",
                                  "<template></body></html></template></body></html>\n",
                                  "<noscript></body></html></noscript>\n",
                                  "<select></body></html></select>\n",
                                  "<object></body></html></object>\n"};
        return ends[pick(int(ends.size()))];
    }

    std::mt19937& m_random;
    int m_markerPlace = 0;
    bool m_upperTags = false;
    int m_cellAttributes = 0;
    bool m_cellEnds = true;
    bool m_rowEnds = true;
    int m_spacing = 0;
    int m_dateIcon = 0;
    bool m_extrasMarked = false;
    bool m_firstNumberMarked = false;
    Counters m_counters = Counters::None;
};

} // namespace

Written Page(std::mt19937& random) {
    return Writer(random).page();
}

} // namespace RandomPages
