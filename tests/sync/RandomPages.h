#pragma once

#include <QString>

#include <random>

// Valid pages of draws written in the many ways HTML allows, drawn at random: where the row marker stands (on the
// date cell's span, on the cell, on the row, with other classes or a '>' in another attribute, unquoted), tags in
// any letter case and with attributes, white space, numbers written with references (also "&nbsp5" and leading
// zeros) or inside inline tags and comments, cell and row ends left out, rows without extra numbers, and between the
// rows, in the head and after the end: comments (also "--!>" and commented-out rows), scripts that write the page's
// end (also escaped and double-escaped), styles and titles holding the marker, CDATA in <svg>. Every row written is
// a draw a browser reads. For the fuzz test of the page reader against a browser's reading.
namespace RandomPages {

struct Written {
    QString page;
    // How many draws the page shows.
    int draws = 0;
};

Written Page(std::mt19937& random);

} // namespace RandomPages
