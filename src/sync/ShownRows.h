#pragma once

#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <vector>

#include "sync/PageTree.h"

// The text a browser shows in a table cell, as the rows of a page read it.
struct ShownCell {
    // How many characters of a cell's text are kept: more than a draw's cell shows.
    static constexpr qsizetype kKept = 128;

    // The text, any run of white space read as one blank and none at either end: its first kKept characters only
    // when it is longer (whole is then false).
    QString text;
    bool whole = true;
    // Whether the text holds the word looked for; whether the cell, or an element the page shows inside it, carries
    // that word in an attribute.
    bool wordInText = false;
    bool wordInAttribute = false;
    // Whether it shows a list of options (a select of several lines): which of them it stands for cannot be told.
    bool unreadable = false;
};

// How a reading of the shown rows ended.
enum class RowsReading {
    // Every row of the page was read.
    Whole,
    // A declarative shadow root of the page holds a <slot>, which places its host's own children among what it shows:
    // what the page shows there is not read.
    Slotted,
    // The walk would have held more memory than the page's budget leaves beside its tree (PageTree::budgetLeft): a
    // page that nests its elements that deep is not read.
    PastMemory,
};

// Reads the table rows (<tr>) that the page shows and hands on the rows wanted, each to read, in page order. wanted is
// asked of a row's cells (<td>, <th>) in turn, each with its text, until one says the row is wanted: that cell and the
// cells after it, cellsRead in all, are handed on with the row; the cells before it are read one at a time, only to be
// asked. A row whose cells all say no is not handed on. The word looked for in the cells has 1 to 32 characters. Every
// node's text is taken once, however deeply the rows nest in one another's cells, and a row is handed on once it and
// the rows around it are read. The walk's memory (one small frame per element open, the texts being read, the rows
// open) counts against the page's budget.
//
// What the page shows is its tree without comments, scripts, styles, template contents, noscript and the like
// (nothing of them is read), and with each declarative shadow root (a <template shadowrootmode="open"> or "closed",
// the first such child of an element that can host one: a custom element, whose name has a hyphen, a <div>, a <span>,
// a <p>, the <body>, the section and heading elements) in its host's place, instead of the host's own children.
//
// A cell's text is what a browser renders of it, judged from the cell down (what lies outside the cells hides
// nothing: a row in a hidden table is read as any other). Left out, with all they hold: an element with the hidden
// attribute unless its own style sets a display other than none (hidden="until-found" hides only what a box of its
// own holds, not an inline box's text nor a table's), one whose style sets display: none, a <dialog> without open,
// what a <details> without open holds but its first <summary>, the content of <canvas>, <video>, <audio>, <iframe>,
// <progress> and <meter>, and in a <select> of one line all but the option it shows (the last one marked selected,
// else the first not disabled). An element whose style sets visibility: hidden or collapse draws no text of its own,
// but one inside it that sets visibility: visible does. Svg draws text only in <text>, and HTML again in
// <foreignObject>. Where a browser's innerText breaks the text the rows read a blank: at either side of a <br> and of
// every box on lines of its own, as the element's display makes it (ShownElements::DisplayOf: a block, a list item, a
// table, a flex or grid container, a caption; an item of a flex or grid container, a float, an absolutely positioned
// box, an element inside MathML; <text> and <foreignObject> in svg), after a table cell that another cell follows in
// its row and after a table row that another row follows; an inline box, inline-block and the other inline displays,
// display: contents and the row groups break nothing, whatever the tag. A cell hidden itself shows nothing. Only the
// elements' own style attributes are read (InlineStyle), never a style sheet.
RowsReading ReadShownRows(const PageTree& tree, int cellsRead, QLatin1StringView word,
                          const std::function<bool(const GumboInternalNode& row, const ShownCell& cell)>& wanted,
                          const std::function<void(const GumboInternalNode& row, std::vector<ShownCell>& cells)>& read);
