#pragma once

#include <QString>

#include <random>

// Valid pages of draws written in the many ways HTML allows, drawn at random: where the row marker stands (on the
// date cell's span, on the cell, on the row, with other classes or a '>' in another attribute, unquoted, written with
// a reference), the marker also on later cells and on svg icons, a contest number or row counter cell before the date
// cell (on every row, on the newest only, on some rows), parts of the numbers and the date in elements whose style
// attribute puts them on a line of their own (block, list-item, table, flex, grid..., floats, positioned out of the
// flow, flex and grid items, table cells side by side, paragraphs of any display) or keeps them in the line (inline,
// contents, inline-block, inline-flex, inline-table, ruby, initial, unset, revert on a span) whatever the tag, tags in
// any letter case and with attributes, white space and line breaks, numbers written with references (also "&nbsp5" and
// leading zeros), U+0000, inline tags, comments, breaks and content a browser never shows or does not render (hidden,
// display and visibility in inline styles written in any case, closed dialogs and details, selects showing one option,
// canvas, media, frames and meters, a reference past U+10FFFF) or renders after all (a display of its own, hidden until
// found inline, a visible child), a hidden sort key before the day, hidden rows, the newest rows in a declarative
// shadow root (its host's own children and a second root holding a row, besides templates that are no shadow root),
// cell and row ends left out, rows without extra numbers or with a placeholder for them, and between the rows, in the
// head and after the end: comments (also "--!>" and commented-out rows), scripts that write the page's end (also
// escaped and double-escaped), styles and titles holding the marker, svg and MathML with the marker or a whole row in
// CDATA, templates and noscript holding rows and the page's end, a select holding a row, an end written where the tree
// builder ignores it, and plain text to the end of the input. Every row written is a draw a browser reads; no other row
// a browser builds carries the marker after the page's end. For the fuzz test of the page reader against a browser's
// reading.
namespace RandomPages {

struct Written {
    QString page;
    // How many draws the page shows.
    int draws = 0;
};

Written Page(std::mt19937& random);

} // namespace RandomPages
