#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

#include "platform/DateTime.h"

class Database;

// One draw as the archive page shows it: numbers in the order drawn, not sorted.
struct PageDraw {
    DateTime when;
    std::array<int, 5> numeri{};
    std::array<int, 5> numeriExt{};
    // False for a row that shows no extra numbers.
    bool withExtras = true;
};

// Writes the archive page of draws in the layout the sync reads: one table row per draw, the date cell opened by
// the row marker's span, five number cells and five coloured extra-number cells.
namespace ArchivePageWriter {

// The table row of one draw.
QString Row(const PageDraw& draw);
// A whole page: head, the rows in the order given (the page lists the newest draw first), foot.
QByteArray Page(const std::vector<PageDraw>& draws);

// The draws of an archive, oldest first, each with its numbers and extra numbers turned out of their stored
// ascending order, as a page shows them. Empty when the archive cannot be read.
std::vector<PageDraw> DrawsOf(Database& archive);

} // namespace ArchivePageWriter
