/*
 * Runs made-up archive pages through the update and compares the stored draws with what a browser
 * shows of the same markup. Each case supplies a fragment and the text it shows; pageWith puts the
 * fragment into one cell of a newer row, above a plain older row, and drawShowing works out from
 * that text the draw to expect, or none. Comparing the stored list and the log together tells a
 * draw read wrongly from an update that stopped. The older draw is the control: where it alone is
 * stored, the page was read and only the newer row held the update back.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

#include "PageRun.h"
#include "sync/PageTree.h"

namespace {

// What a browser shows of some markup inside a cell.
struct Shown {
    // Used only to label failures; the page never holds it.
    const char* name;
    QString markup;
    // What the cell shows: a number, nothing (""), or a list of options (none): which one it stands for is unknown.
    std::optional<QString> text;
    // Attributes of the cell and of its row, and what the page holds the table in.
    QString cellAttributes = {};
    // Pasted straight after the tag's name, so a value that is not empty has to begin with a
    // blank. The cases that hide the row, or what stands around the table, still expect "4": only
    // hiding at the cell or inside it takes text away from the number.
    QString rowAttributes = {};
    // Has to keep one %1, where pageWith puts the finished table. The default is the marker alone,
    // which leaves the table directly in the body.
    QString around = QStringLiteral("%1");
};

// Each row shows "4", "49" or "4 9" where a browser (Chromium's innerText, or the option a select shows) shows it,
// each of its line breaks and tabs read as a blank.
const Shown kShown[] = {
    {"a hidden span after the digit", "4<span hidden>9</span>", "4"},
    {"a hidden sort key before the number", "<span hidden>04</span>4", "4"},
    {"hidden in capitals with a value", "4<SPAN HIDDEN=\"hidden\">9</SPAN>", "4"},
    {"a span hidden until found, whose box stays in the line", "4<span hidden=\"Until-Found\">9</span>", "49"},
    {"a span hidden until found in a box of its own",
     "4<span hidden=until-found style=\"display:inline-block\">9"
     "</span>",
     "4"},
    {"hidden but displayed by its own style", "4<span hidden style=\"display: inline\">9</span>", "49"},
    {"hidden and displayed as the browser's sheet says", "4<span hidden style=\"display:revert\">9</span>", "49"},
    {"hidden with an invalid display", "4<span hidden style=\"display:nonsense\">9</span>", "4"},
    {"hidden with a display from a variable", "4<span hidden style=\"display:var(--x)\">9</span>", "49"},
    {"hidden with a display from a colour named var", "4<span hidden style=\"display:#var(--x)\">9</span>", "4"},
    {"hidden with a display from a length whose unit is var", "4<span hidden style=\"display:5var(--x)\">9</span>",
     "4"},
    {"display none", "4<span style=\"display:none\">9</span>", "4"},
    {"display none in capitals with spaces", "4<span style=\"  DISPLAY : None ; color:red\">9</span>", "4"},
    {"display none then inline", "4<span style=\"display:none;display:inline\">9</span>", "49"},
    {"display none important then inline", "4<span style=\"display:none !important;display:inline\">9</span>", "4"},
    {"display inline important then none", "4<span style=\"display:inline ! IMPORTANT;display:none\">9</span>", "49"},
    {"display none then an invalid value", "4<span style=\"display:none;display:bogus\">9</span>", "4"},
    {"display none with a value after it", "4<span style=\"display:none foo\">9</span>", "49"},
    {"display none written with escapes", "4<span style=\"dis\\play:no\\6e e\">9</span>", "4"},
    {"display inline inside a comment", "4<span style=\"/*display:none;*/display:inline\">9</span>", "49"},
    {"display inline inside a string", "4<span style=\"content:'a;display:inline';display:none\">9</span>", "4"},
    {"display none after a url with a quote inside", "4<span style='background:url(a\"b);display:none'>9</span>", "4"},
    {"display inline after a url holding the start of a comment",
     "4<span style=\"display:none;background:url(a/*b);display:inline\">9</span>", "49"},
    {"display none after a string that a form feed ends", "4<span style=\"content:'a&#12;b;display:none\">9</span>",
     "4"},
    {"hidden with a display from a variable after a comment opening",
     "4<span hidden style=\"display:<!--var(--x)\">9</span>", "49"},
    {"display as a table column", "4<span style=\"display:table-column\">9</span>", "4"},
    {"display none before a value of a million open brackets",
     "4<span style=\"display:none;x:" + QString(1'000'000, '(') + "\">9</span>", "4"},
    {"display none inside a displayed span", "4<b style=\"display:none\"><span style=\"display:inline\">9</span></b>",
     "4"},
    {"visibility hidden", "4<span style=\"visibility:hidden\">9</span>", "4"},
    {"visibility collapse", "4<span style=\"visibility:Collapse\">9</span>", "4"},
    {"visibility hidden then visible", "4<span style=\"visibility:hidden;visibility:visible\">9</span>", "49"},
    {"a visible digit inside a hidden span",
     "<span style=\"visibility:hidden\">1<b style=\"visibility:visible\">4</b>"
     "</span>",
     "4"},
    {"an inheriting digit inside a hidden span",
     "4<span style=\"visibility:hidden\"><b style=\"visibility:inherit\">9"
     "</b></span>",
     "4"},
    {"a hidden block between digits", "4<div style=\"visibility:hidden\">x</div>9", "49"},
    {"a dialog", "4<dialog>9</dialog>", "4"},
    {"an open dialog", "<dialog open>4</dialog>", "4"},
    {"a dialog displayed by its own style", "<dialog style=\"display:block\">4</dialog>", "4"},
    {"a closed details before its summary", "<details>9<summary>4</summary><summary>5</summary></details>", "4"},
    {"a closed details without a summary", "<details>4</details>", ""},
    {"an open details", "<details open>4</details>", "4"},
    {"a select", "<select><option>4<option>9</select>", "4"},
    {"a select with an option selected", "<select><option>9<option selected>4<option>8</select>", "4"},
    {"a select with two options selected", "<select><option selected>9<option selected>4</select>", "4"},
    {"a select with the first option disabled", "<select><option disabled>9<optgroup><option>4</optgroup></select>",
     "4"},
    {"a select with a disabled group", "<select><optgroup disabled><option>9</optgroup><option>4</select>", "4"},
    {"a select whose option has a label", "<select><option label=\"4\">9<option>8</select>", "4"},
    {"a select of two lines", "<select size=\"2\"><option>4<option>9</select>", std::nullopt},
    {"a select of several choices", "<select multiple><option>4<option>9</select>", std::nullopt},
    {"a canvas", "4<canvas>9</canvas>", "4"},
    {"a video", "4<video>9</video>", "4"},
    {"an audio", "4<audio>9</audio>", "4"},
    {"an iframe", "4<iframe>9</iframe>", "4"},
    {"a progress bar", "4<progress>9</progress>", "4"},
    {"a meter", "4<meter>9</meter>", "4"},
    {"svg text hidden by its attribute", "<svg><text>4</text><text visibility=\"hidden\">9</text></svg>", "4"},
    {"the cell hidden", "4", "", " hidden"},
    {"the cell not displayed", "4", "", " style=\"display:none\""},
    {"the cell not visible", "4", "", " style=\"visibility:hidden\""},
    {"the row hidden", "4", "4", {}, " hidden"},
    {"the row not displayed", "4", "4", {}, " style=\"display:none\""},
    {"the table in a closed details", "4", "4", {}, {}, "<details><summary>Archivio</summary>%1</details>"},
    {"the table in a hidden division", "4", "4", {}, {}, "<div hidden>%1</div>"},
    // Where the element's display puts it on lines of its own, or side by side with a separator, a browser breaks the
    // text there, whatever the tag: each break reads as a blank.
    {"a block after the digit", "4<span style=\"display:block\">9</span>", "4 9"},
    {"a block before the digit", "<span style=\"display:block\">4</span>9", "4 9"},
    {"a list item", "4<span style=\"display:list-item\">9</span>", "4 9"},
    {"a block inside the extras' colour",
     "<span style=\"color:#088796\">4<span style=\"display:block\">9</span></span>", "4 9"},
    {"a table", "4<span style=\"display:table\">9</span>", "4 9"},
    {"a flow root", "4<span style=\"display:flow-root\">9</span>", "4 9"},
    {"a flex container", "4<span style=\"display:flex\">9</span>", "4 9"},
    {"a grid container", "4<span style=\"display:grid\">9</span>", "4 9"},
    {"a caption", "4<span style=\"display:table-caption\">9</span>", "4 9"},
    {"a block flex container in two keywords", "4<span style=\"display:block flex\">9</span>", "4 9"},
    {"a block displayed as the browser's sheet says", "4<div style=\"display:revert\">9</div>", "4 9"},
    {"a block displayed as the layer below says", "4<div style=\"display:revert-layer\">9</div>", "4 9"},
    {"a block inherited from a division", "<div>4<span style=\"display:inherit\">9</span></div>", "4 9"},
    {"an empty block", "4<span style=\"display:block\"></span>9", "4 9"},
    {"a float", "4<span style=\"float:left\">9</span>", "4 9"},
    {"a float in capitals after one that is none", "4<span style=\"float:none;FLOAT: Right\">9</span>", "4 9"},
    {"a float inherited from a float", "<div style=\"float:left\">4<span style=\"float:inherit\">9</span></div>",
     "4 9"},
    {"an absolute position", "4<span style=\"position:absolute\">9</span>", "4 9"},
    {"a fixed position", "4<span style=\"position:fixed\">9</span>", "4 9"},
    {"an absolute position after a sticky one", "4<span style=\"position:sticky;position:absolute\">9</span>", "4 9"},
    {"an absolute position before a prefixed sticky one, which is not valid",
     "4<span style=\"position:absolute;position:-webkit-sticky\">9</span>", "4 9"},
    {"an absolute position before a sticky one", "4<span style=\"position:absolute;position:sticky\">9</span>", "49"},
    {"a flex item", "<div style=\"display:flex\">4<span>9</span></div>", "4 9"},
    {"two grid items", "<div style=\"display:grid\"><span>4</span><span>9</span></div>", "4 9"},
    {"two items of an inline flex container", "<span style=\"display:inline-flex\"><span>4</span><span>9</span></span>",
     "4 9"},
    {"a blank at the start of an inline block's line", "4<span style=\"display:inline-block\"> 9</span>", "49"},
    {"a blank at the end of an inline block's line", "<span style=\"display:inline-block\">4 </span>9", "49"},
    {"an inline block of a blank alone", "4<span style=\"display:inline-block\"> </span>9", "49"},
    {"a blank in a span at the start of an inline block", "4<span style=\"display:inline-block\"><b> 9</b></span>",
     "49"},
    {"blanks at both edges of nested inline blocks",
     "4<span style=\"display:inline-block\"><span style=\"display:inline-block\"> 9 </span></span>", "49"},
    {"a blank at the start of an inline table", "4<span style=\"display:inline-table\"> 9</span>", "49"},
    {"a blank at the start of an inline flex container", "4<span style=\"display:inline-flex\"> 9</span>", "49"},
    {"a blank at the start of a button", "4<button> 9</button>", "49"},
    {"a blank at the start of a button displayed inline", "4<button style=\"display:inline\"> 9</button>", "49"},
    {"a line break at the start of an inline block", "4<span style=\"display:inline-block\"><br>9</span>", "4 9"},
    {"a blank before an inline block", "4 <span style=\"display:inline-block\">9</span>", "4 9"},
    {"a blank after an inline block", "<span style=\"display:inline-block\">4</span> 9", "4 9"},
    {"two flex items inside display contents",
     "<div style=\"display:flex\"><span style=\"display:contents\"><span>4</span><span>9</span></span></div>", "4 9"},
    {"table cells side by side",
     "<span style=\"display:table-cell\">4</span> <span style=\"display:table-cell\">9</span>", "4 9"},
    {"table cells with nothing shown between",
     "<span style=\"display:table-cell\">4</span><b hidden>1</b><!-- --><span style=\"display:table-cell\">9</span>",
     "4 9"},
    {"table rows one after the other",
     "<span style=\"display:table-row\">4</span><span style=\"display:table-row\">9</span>", "4 9"},
    {"svg text in two elements", "<svg><text>4</text><text>9</text></svg>", "4 9"},
    {"MathML numbers", "<math><mn>4</mn><mn>9</mn></math>", "4 9"},
    {"an option outside a select", "4<option>9</option>", "4 9"},
    {"a paragraph displayed inline", "4<p style=\"display:inline\">9</p>", "4 9"},
    {"a paragraph displayed as its contents", "4<p style=\"display:contents\">9</p>", "49"},
    {"a block inside a ruby", "<ruby>4<div>9</div></ruby>", "49"},
    {"a flex container inside a ruby display",
     "<span style=\"display:ruby\">4<span style=\"display:flex\">9</span></span>", "49"},
    {"a table hidden until found", "4<span hidden=\"until-found\" style=\"display:table\">9</span>", "4 9"},
    {"divisions displayed inline", "<div style=\"display:inline\">4</div><div style=\"display:inline\">9</div>", "49"},
    {"a division displayed as its contents", "<div style=\"display:contents\">4</div>9", "49"},
    {"a division whose display is initial", "4<div style=\"display:initial\">9</div>", "49"},
    {"a division whose display is unset", "4<div style=\"display:unset\">9</div>", "49"},
    {"a division whose display is a variable", "4<div style=\"display:var(--x)\">9</div>", "49"},
    {"a display inherited from the cell", "4<span style=\"display:inherit\">9</span>", "49"},
    {"an inline block", "4<div style=\"display:inline-block\">9</div>", "49"},
    {"an inline flex container", "4<div style=\"display:inline-flex\">9</div>", "49"},
    {"an inline grid container", "4<div style=\"display:inline-grid\">9</div>", "49"},
    {"an inline table", "4<div style=\"display:inline-table\">9</div>", "49"},
    {"an inline flow root in two keywords", "4<div style=\"display:inline flow-root\">9</div>", "49"},
    {"an inline list item", "4<div style=\"display:inline list-item\">9</div>", "49"},
    {"a ruby", "4<div style=\"display:ruby\">9</div>", "49"},
    {"a box of the old inline flex", "4<div style=\"display:-webkit-inline-box\">9</div>", "49"},
    {"a row group", "4<div style=\"display:table-row-group\">9</div>", "49"},
    {"a table cell before the digit", "<span style=\"display:table-cell\">4</span>9", "49"},
    {"a table cell after the digit", "4<span style=\"display:table-cell\">9</span>", "49"},
    {"a block that is not visible", "4<span style=\"visibility:hidden;display:block\">1</span>9", "49"},
    {"a float that is none", "4<span style=\"float:left;float:none\">9</span>", "49"},
    {"a relative position", "4<span style=\"position:relative\">9</span>", "49"},
    {"svg text with a span of text", "<svg><text>4<tspan style=\"display:block\">9</tspan></text></svg>", "49"},
};

// Number and Extra give the markup the whole first cell of their group of five. Date gives it only
// the day, between the weekday and the month, so the same shown text can be a draw in one place
// and none in another: "49" is a possible number but no day of December.
enum class Place { Number, Extra, Date };

const char* placeName(Place place) {
    return place == Place::Number ? "a number cell" : place == Place::Extra ? "an extra cell" : "the date cell";
}

// Only the first cell takes the attributes, because pageWith puts the markup under test first in
// its group. They are joined to the tag as they stand, so they bring their own leading blank. The
// texts are not escaped either, which is what lets a case pass markup as a cell's content.
QString cells(const QStringList& texts, const QString& attributesOfFirst = {}) {
    QString row;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        row += "<td" + (i == 0 ? attributesOfFirst : QString()) + ">" + texts[i] + "</td>";
    }
    return row;
}

// Ten plain cells after the date: the first five are the draw's numbers, the last five its extras.
// The date comes before every date the newer row can show in the table of cases, so this draw
// stays the first one stored. The accented letter in the weekday takes two bytes in UTF-8, which
// matters where a test compares offsets.
const QString kOlderRow = "<tr><td class=\"testo_arancione\">Mercoledì 1 dicembre 2021 ore 20:30</td>" +
                          cells({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) + "</tr>\n";
// The stored form of the row above, and it has to change together with it: date and time, then the
// five numbers, then the five extras, parted by bars.
const QString kOlderDraw = "2021-12-01 20:30|1|2|3|4|5|6|7|8|9|10";

// The page of an older plain row and a newer one that holds the markup in the place given.
QString pageWith(const Shown& shown, Place place) {
    // Both 4 and 18 December 2021 are Saturdays, so the weekday written here stays true when the
    // day reads as 4.
    const QString date = place == Place::Date ? "Sabato " + shown.markup + " dicembre 2021 ore 20:30"
                                              : QStringLiteral("Sabato 18 dicembre 2021 ore 20:30");
    // The cell's own attributes go on whichever cell holds the markup, here the date cell. A case
    // such as the hidden cell therefore hides the text under test and not a neighbour.
    const QString dateCell =
        "<td class=\"testo_arancione\"" + (place == Place::Date ? shown.cellAttributes : "") + ">" + date + "</td>";
    // The other four numbers are chosen so that 4 and 49 are both new among them. Each reading
    // then gives a valid draw with a different stored text, "4|12|23|34|45" or "12|23|34|45|49",
    // and a wrong reading cannot pass for the right one. drawShowing repeats these values and
    // those of the extras below, so change them in both places.
    const QString numbers = place == Place::Number
                                ? cells({shown.markup}, shown.cellAttributes) + cells({"12", "23", "34", "45"})
                                : cells({"11", "22", "33", "44", "55"});
    // Here too 4 and 49 are not among the other four, and they sort to opposite ends:
    // "4|10|20|30|40" or "10|20|30|40|49".
    const QString extras = place == Place::Extra
                               ? cells({shown.markup}, shown.cellAttributes) + cells({"10", "20", "30", "40"})
                               : cells({"1", "2", "3", "5", "6"});
    // The newer row stands first in the page, while the expected lists hold the older draw first.
    // That order is what lets a test see the older draw stored although the row above it cannot be
    // read.
    const QString table =
        "<table>\n<tr" + shown.rowAttributes + ">" + dateCell + numbers + extras + "</tr>\n" + kOlderRow + "</table>";
    // The closing html tag is the page's own end, which a reply that the connection ended needs to
    // count as whole; the reference test below runs this page that way too. The arg call looks for
    // markers only in the surrounding markup, so a percent sign in a case's own markup would stay
    // as written.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + shown.around.arg(table) +
           "</body></html>";
}

// Stored numbers are compared in ascending order, wherever the cell stands in its row: 49 put
// before 12, 23, 34 and 45 comes out last. The list is taken by value, so sorting leaves the
// caller's numbers alone.
QString joined(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    QStringList texts;
    for (const int n : numbers)
        texts << QString::number(n);
    return texts.join('|');
}

// What storing gives when the cell shows text: the draw with its leading number (the whole text in the date, where a
// blank parts the day's words), or nothing from it on when that is no number that a draw can hold there.
std::optional<QString> drawShowing(const QString& text, Place place) {
    // A number or extra cell counts up to its first blank, so "4 9" gives 4. The date takes the
    // whole text, where "4 9" is no number, because the second word would stand between the day
    // and the month. Empty text fails the conversion in all three places.
    bool isNumber = false;
    const int n = (place == Place::Date ? text : text.section(u' ', 0, 0)).toInt(&isNumber);
    // Padding to two digits turns day 4 into "2021-12-04". When the conversion failed this holds
    // day 0, but the check below returns before it is used.
    const QString when = QStringLiteral("2021-12-%1 20:30|").arg(place == Place::Date ? n : 18, 2, 10, QChar('0'));
    // What each place can hold: up to 55 everywhere, from 1 for a number or a day, up to 31 for a
    // day, and no repeat of the four numbers beside it. So "49" is a draw in a number cell or an
    // extra cell, and none in the date.
    if (!isNumber || n > 55 || (place != Place::Extra && n < 1) || (place == Place::Date && n > 31) ||
        (place == Place::Number && (n == 12 || n == 23 || n == 34 || n == 45))) {
        return std::nullopt;
    }
    // With 49 the number cell gives "2021-12-18 20:30|12|23|34|45|49|1|2|3|5|6", and the extra
    // cell gives "2021-12-18 20:30|11|22|33|44|55|10|20|30|40|49".
    switch (place) {
    case Place::Number:
        return when + joined({n, 12, 23, 34, 45}) + "|1|2|3|5|6";
    case Place::Extra:
        return when + "11|22|33|44|55|" + joined({n, 10, 20, 30, 40});
    // The day is already in the date text, so only the fixed numbers and extras are left to add
    // after the switch.
    case Place::Date:
        break;
    }
    return when + "11|22|33|44|55|1|2|3|5|6";
}

// The update stopped before the draw and said so, in its one line; a failure here leaves the other cases of a table
// to run.
void expectStoppedBeforeTheDraw(const QStringList& logged) {
    // ASSERT returns from this helper alone, and it does so before the first line is taken from a
    // log that may be empty.
    ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
    // Only the end of the line is compared, so what it says before the colon can differ from case
    // to case.
    EXPECT_TRUE(logged.front().endsWith(": l'archivio si ferma prima di questa estrazione."))
        << logged.front().toStdString();
}

// Text a browser does not render is no part of the number beside it: each way a page hides it, in a number cell, an
// extra cell and the date cell, stores the draw a browser shows, or stops the update before that draw and says so.
TEST(DrawPageShownTextTest, ACellReadsWhatABrowserRendersOfIt) {
    // The older draw is of this same day, at 20:30, and is still expected among the stored ones.
    // The last sync has to stay before it, or the control draw would drop out of every case.
    const DateTime lastSync(2021, 12, 1);
    for (const Shown& shown : kShown) {
        for (const Place place : {Place::Number, Place::Extra, Place::Date}) {
            SCOPED_TRACE(std::string(shown.name) + " in " + placeName(place));
            const PageRun run = runOver(pageWith(shown, place), lastSync, DrawPage::Transfer::Delimited);
            // Two ways lead to no draw: the case does not know which option is shown, or the shown
            // text is nothing that this place can hold. Both expect the same stop.
            const std::optional<QString> draw = shown.text ? drawShowing(*shown.text, place) : std::nullopt;
            if (draw) {
                // The whole list is compared, in order, so a draw stored twice or stored too early
                // fails as well as one misread.
                EXPECT_EQ(run.stored, (QStringList{kOlderDraw, *draw}));
                EXPECT_TRUE(run.logged.isEmpty()) << run.logged.join('\n').toStdString();
            } else {
                EXPECT_EQ(run.stored, QStringList{kOlderDraw});
                expectStoppedBeforeTheDraw(run.logged);
            }
        }
    }
}

// A date cell whose parts their own style puts on lines of their own reads as a browser shows it, each break a blank:
// the date reads where the words stand apart, and the update stops before the draw where they run together.
TEST(DrawPageShownTextTest, ADateCellReadsWithTheBreaksItsPartsMake) {
    // All the cases that read give this same draw, because they differ only in how the words of
    // the date are kept apart.
    const QString newer = "2021-12-18 20:30|11|22|33|44|55|1|2|3|5|6";
    // In the markup at least two words of each date touch with no blank between them, such as
    // "2021" and "ore", or "Sabato" and "18". Only the break made by a block, a flex item or a
    // float parts them. The last case takes the division's own break away with an inline display,
    // which leaves "Sabato18" and no date to read.
    const struct {
        const char* name;
        QString dateCell;
        bool reads;
    } cases[] = {
        {"the time in a block",
         "<span class=\"testo_arancione\">Sabato 18 dicembre 2021</span><span style=\"display:block\">ore 20:30</span>",
         true},
        {"the weekday in a block", "<small style=\"display:block\">Sabato</small>18 dicembre 2021 ore 20:30", true},
        {"the weekday and the rest in two flex items",
         "<span style=\"display:flex\"><span>Sabato 18 dicembre 2021</span><span>ore 20:30</span></span>", true},
        {"the day in a float", "Sabato<span style=\"float:left\">18</span> dicembre 2021 ore 20:30", true},
        {"the weekday in a division displayed inline",
         "<div style=\"display:inline\">Sabato</div>18 dicembre 2021 ore 20:30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This page never closes an html element, so it is run as Delimited: a reply that the
        // connection ended has to hold the page's own end before anything is stored from it.
        const QString page = "<table><tr><td class=\"testo_arancione\">" + c.dateCell + "</td>" +
                             cells({"11", "22", "33", "44", "55", "1", "2", "3", "5", "6"}) + "</tr>\n" + kOlderRow +
                             "</table>";
        const PageRun run = runOver(page, DateTime(2021, 12, 1), DrawPage::Transfer::Delimited);
        if (c.reads) {
            EXPECT_EQ(run.stored, (QStringList{kOlderDraw, newer}));
            EXPECT_TRUE(run.logged.isEmpty()) << run.logged.join('\n').toStdString();
        } else {
            EXPECT_EQ(run.stored, QStringList{kOlderDraw});
            expectStoppedBeforeTheDraw(run.logged);
        }
    }
}

// A numeric reference past U+10FFFF shows U+FFFD, however its digits would wrap around in 32 bits ("&#4294967345;"
// is 2^32 + 49, "1" if wrapped): the cell shows no number and the update stops before that draw. The reference keeps
// its length, so the page's own end is found where it stands: the page read as the connection ended it is whole.
TEST(DrawPageShownTextTest, AReferencePastTheLastCodePointIsNoDigit) {
    // Decimal and hexadecimal forms, with either case of the x, with and without the semicolon,
    // and with leading zeros. Cut to 32 bits, 4294967345 leaves 49, the code of "1", and
    // hexadecimal 100000035 leaves 35, the code of "5"; both would pass as numbers in a cell.
    // 1114112 is hexadecimal 110000, the first value past the last code point.
    const char* const references[] = {"&#4294967345;",      "&#x100000035;", "&#X100000035",         "&#0004294967345;",
                                      "&#x000000100000035", "&#1114112;",    "&#99999999999999999;", "&#xFFFFFFFF;"};
    for (const char* reference : references) {
        for (const Place place : {Place::Number, Place::Extra, Place::Date}) {
            SCOPED_TRACE(std::string(reference) + " in " + placeName(place));
            // Only the markup matters here: pageWith reads neither the name nor the shown text,
            // and the remaining members keep their defaults.
            const QString page = pageWith({"", reference, std::nullopt}, place);
            // The page holds its own end, so both transfers have to give the same result: the
            // older draw stored, then the stop. A reference that upset the search for that end
            // would show in the second one, with nothing stored.
            for (const DrawPage::Transfer transfer :
                 {DrawPage::Transfer::Delimited, DrawPage::Transfer::EndedByConnection}) {
                const PageRun run = runOver(page, DateTime(2021, 12, 1), transfer);
                EXPECT_EQ(run.stored, QStringList{kOlderDraw});
                expectStoppedBeforeTheDraw(run.logged);
            }
            // Row 1 is the newer row, although it stands first in the page: the older row never
            // holds the reference, so only the newer one can show the replacement character in its
            // date.
            EXPECT_EQ(DrawPage::ReadRows(page)[1].date.contains(QChar(0xFFFD)), place == Place::Date);
            // Offsets here count bytes of UTF-8, not characters. The accented letter in the older
            // row's weekday puts the closing tag one byte further on than its index in the
            // QString, so the search has to run on the encoded page too.
            const std::optional<PageTree> tree = PageTree::Parse(page.toUtf8());
            ASSERT_TRUE(tree);
            EXPECT_EQ(tree->endOffset(), page.toUtf8().lastIndexOf("</html>"));
        }
        // The page ends with the reference, in the last number cell of its older row: its digits wrapped around, that
        // row would read as a draw.
        SCOPED_TRACE(std::string(reference) + " at the end of the page");
        // Nothing follows the reference, so the end of the input has to finish it, even in the
        // forms without a semicolon. Wrapped around, the first one would complete the row as 11,
        // 22, 33, 44 and 1. The page has no end of its own and is therefore run as Delimited.
        const QString endsWithIt = "<table><tr><td class=\"testo_arancione\">Domenica 19 dicembre 2021 ore 20:30</td>" +
                                   cells({"1", "2", "3", "4", "5"}) +
                                   "</tr><tr><td class=\"testo_arancione\">Sabato 18 dicembre 2021 ore 20:30</td>" +
                                   cells({"11", "22", "33", "44"}) + "<td>" + reference;
        const PageRun run = runOver(endsWithIt, DateTime(2021, 12, 1), DrawPage::Transfer::Delimited);
        // The 19 December row has five good numbers, yet it is not stored either: the older row
        // comes first in the update, and a stop there holds back everything newer.
        EXPECT_TRUE(run.stored.isEmpty()) << run.stored.join('\n').toStdString();
        expectStoppedBeforeTheDraw(run.logged);
    }
}

} // namespace
