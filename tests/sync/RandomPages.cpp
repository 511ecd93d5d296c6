#include "RandomPages.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>
#include <numeric>

namespace RandomPages {

namespace {

struct Draw {
    QDate day;
    QString time;
    std::array<int, 5> numeri{};
    // Empty for a row of six cells.
    std::vector<int> extras;
};

const QStringList weekdays = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
const QStringList months = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                            "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// What a page may hold between its rows, in its head and after its end, none of which a browser shows as a row
// nor takes for the page's end.
const QStringList betweenRows = {
    "",
    "<!-- riga -->\n",
    "<!-- nota --!>\n",
    "<!-->\n",
    "<script><!-- document.write('<script></script></body></html>'); --></script>\n",
    "<script>document.write(\"</td></tr></table></body></html>\");</script>\n",
    "<script><!-- if (a --> b) document.write('</body></html>') --></script>\n",
    "<svg><![CDATA[ </td></tr></table></body></html> ]]></svg>\n",
    "<style>.testo_arancione { color: orange } /* </body></html> */</style>\n",
};

class Writer {
public:
    explicit Writer(std::mt19937& random) : m_random(random) {
        m_markerPlace = pick(7);
        m_upperTags = pick(4) == 0;
        m_cellAttributes = pick(4);
        m_cellEnds = pick(5) != 0;
        m_rowEnds = pick(5) != 0;
        m_spacing = pick(3);
    }

    Written page() {
        const std::vector<Draw> draws = drawsNewestFirst(2 + pick(5));
        QString page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">";
        const QStringList head = {"<title>Archivio </body></html></title>",
                                  "<style>.testo_arancione { color: #f80 } /* </body></html> */</style>",
                                  "<script>var fine = \"</body></html>\";</script>",
                                  "<!-- " + row(later(draws.front()), true) + " -->"};
        for (const QString& piece : head) {
            page += pick(2) == 0 ? piece + "\n" : QString();
        }
        page += "</head>\n<body>\n";
        page += pick(2) == 0 ? "<p title=\"</body></html>\">Ultime estrazioni</p>\n" : "";
        page += "<table>\n" + QString(pick(2) == 0 ? "<tbody>\n" : "") +
                "<tr><th>Data</th><th colspan=\"5\">Numeri</th><th colspan=\"5\">Extra</th></tr>\n";
        for (const Draw& draw : draws) {
            page += row(draw, false) + betweenRows[pick(int(betweenRows.size()))];
            if (pick(6) == 0) {
                page += "<!-- " + row(later(draws.front()), true) + " -->\n";
            }
        }
        page += "</table>\n" + foot() + end();
        if (pick(3) == 0) {
            page += pick(2) == 0 ? "<!-- " + row(later(draws.front()), true) + " -->\n"
                                 : QString("<script>contatore('</html>');</script>\n");
        }
        return {page, int(draws.size())};
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    std::vector<Draw> drawsNewestFirst(int count) {
        static const QStringList times = {"13:00", "20:30", "19:30", "09:05"};
        std::vector<Draw> draws;
        QDate day = QDate(2021, 1, 1).addDays(pick(1000));
        for (int i = 0; i < count; ++i) {
            day = day.addDays(1 + pick(3));
            Draw draw{day, times[pick(int(times.size()))], {}, {}};
            const std::vector<int> numbers = fiveOf55();
            std::copy(numbers.begin(), numbers.end(), draw.numeri.begin());
            if (pick(4) != 0) {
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
        static const QStringList spaces = {" ", " ", "  ", "\n  ", "&nbsp;"};
        return spaces[pick(int(spaces.size()))];
    }

    QString dateCell(const Draw& draw) {
        const QString date = weekdays[draw.day.dayOfWeek() - 1] + wordSpace() + QString::number(draw.day.day()) +
                             wordSpace() + months[draw.day.month() - 1] + wordSpace() +
                             QString::number(draw.day.year());
        const QString time = wordSpace() + "ore" + wordSpace() + draw.time;
        const QString span = tag("span");
        switch (m_markerPlace) {
        case 1:
        case 6:
            return cellStart(true) + date + time + cellEnd();
        case 2:
            return cellStart() + date + time + cellEnd();
        case 3:
            return cellStart() + "<" + span + " class=\"testo_arancione\" title=\"ore > 20 del giorno\">" + date +
                   "</" + span + ">" + time + cellEnd();
        case 4:
            return cellStart() + "<" + span + " class=\"data testo_arancione grande\">" + date + "</" + span + ">" +
                   time + cellEnd();
        case 5:
            return cellStart() + "<" + span + " class='testo_arancione'>" + date + "</" + span + ">" + time + cellEnd();
        default:
            return cellStart() + "<" + span + " class=\"testo_arancione\">" + date + "</" + span + ">" + time +
                   cellEnd();
        }
    }

    // A number as the cell writes it; plain in a row that a comment holds, which may hold no comment of its own.
    QString number(int n, bool plain) {
        const QString digits = QString::number(n);
        QString references;
        for (const QChar digit : digits) {
            references += pick(2) == 0
                              ? "&#" + QString(1 + pick(12), '0') + QString::number(digit.unicode()) + ";"
                              : "&#x" + QString(1 + pick(12), '0') + QString::number(digit.unicode(), 16) + ";";
        }
        const QStringList ways = {digits,
                                  " " + digits + " ",
                                  "&nbsp;" + digits,
                                  "&nbsp" + digits,
                                  references,
                                  "<b>" + digits + "</b>",
                                  "&#32;" + digits + "&#xA0;",
                                  digits + "<!-- x -->",
                                  "<!-- 99 -->" + digits};
        return plain ? digits : ways[pick(int(ways.size()))];
    }

    QString row(const Draw& draw, bool plain) {
        QString row =
            "<" + tag("tr") + (m_markerPlace == 2 ? " class=\"testo_arancione\"" : "") + ">" + space() + dateCell(draw);
        for (const int n : draw.numeri) {
            row += space() + cellStart() + number(n, plain) + cellEnd();
        }
        for (const int n : draw.extras) {
            row += space() + cellStart() + "<" + tag("span") + " style=\"color:#088796\">" + number(n, plain) + "</" +
                   tag("span") + ">" + cellEnd();
        }
        return row + (m_rowEnds ? "</" + tag("tr") + ">" : QString()) + "\n";
    }

    QString foot() {
        const QStringList feet = {"", "<p class=\"nota testo_arancione\">I dati hanno valore informativo.</p>\n",
                                  "<table><tr><td class=\"testo_arancione\">Copyright 2021</td></tr></table>\n"};
        return feet[pick(int(feet.size()))];
    }

    // The page's own end, left out now and then: such a page is never whole when the connection ends it.
    QString end() {
        const QStringList ends = {"</body></html>\n", "</body></html>\n",   "</body>\n",
                                  "</html>\n",        "</BODY>\n</HTML>\n", ""};
        return ends[pick(int(ends.size()))];
    }

    std::mt19937& m_random;
    int m_markerPlace = 0;
    bool m_upperTags = false;
    int m_cellAttributes = 0;
    bool m_cellEnds = true;
    bool m_rowEnds = true;
    int m_spacing = 0;
};

} // namespace

Written Page(std::mt19937& random) {
    return Writer(random).page();
}

} // namespace RandomPages
