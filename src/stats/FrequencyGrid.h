#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

class Graphics;
class ListGrid;
class RecordSet;

// The result grids of the frequency windows (pairs, triples, twins): a position column ("1°", "2°", ...), one
// column per number of the key (two digits, "07"), and a count column in bold green. Rows are striped by column
// role; the selected row keeps its own colours. Main thread only.
namespace FrequencyGrid {

// Colours 0x00RRGGBB by column role: background of even, odd and selected rows, text, text of the selected row.
struct Colors {
    std::uint32_t positionBack = 0xEEEEEE;
    std::uint32_t positionBackAlt = 0xDDDDDD;
    std::uint32_t positionBackSel = 0x808080;
    std::uint32_t positionText = 0x808080;
    std::uint32_t positionTextSel = 0xFDC301;
    std::uint32_t numberBack = 0xFFFFFF;
    std::uint32_t numberBackAlt = 0xFFFBEC;
    std::uint32_t numberBackSel = 0x0F7FFE;
    std::uint32_t numberText = 0x222222;
    std::uint32_t numberTextSel = 0xFFFFFF;
    std::uint32_t countBack = 0xFEFEFE;
    std::uint32_t countBackAlt = 0xEDEDED;
    std::uint32_t countBackSel = 0xCCCCCC;
    std::uint32_t countText = 0x107F01;
};

// Sets the column count from the headings, the headings, and the alignments: position and count right, numbers
// centred. Rows are left alone.
void setUp(ListGrid& grid, const QStringList& headings);
// The cell painting: the background by the column's role and the row (the selected row in the role's selected
// colour), and the text colour and weight (bold in the count column). Both answer as the grid's hooks do.
bool paintBackground(const ListGrid& grid, Graphics& g, int row, int column, const Colors& colors = {});
bool paintText(const ListGrid& grid, Graphics& g, int row, int column, const Colors& colors = {});
// Makes the two functions above the grid's painting.
void attachPainting(ListGrid& grid, const Colors& colors = {});

// The part of a key as the number columns show it: two zeros in front, the last two characters kept ("7" gives
// "07", "23" stays "23").
QString twoDigits(const QString& part);
// The row of the key at that position (from 1): "<position>°", the first numberColumns parts of the key split at
// "-" as two digits (an empty text where the key has fewer parts), and the count.
QStringList row(qint64 position, const QString& key, const QString& count, int numberColumns);

// Adds one row per record (fields Assieme and TotVolte, trimmed), from the current record on, until limit rows
// were added (no limit when 0 or less) or the records end; then selects row 0 when the grid has rows.
void fill(ListGrid& grid, RecordSet& rs, qint64 limit);

// A cell's number as the imports read it: the whole part of its leading number ("07" gives 7, "" gives 0).
qint64 cellNumber(const QString& text);
// The numbers of a row's number columns, left to right.
std::vector<int> numbersOfRow(const ListGrid& grid, int row);
// The count of a row, from its last column.
qint64 countOfRow(const ListGrid& grid, int row);

} // namespace FrequencyGrid
