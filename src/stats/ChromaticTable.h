#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

class Graphics;
class RecordSet;

// The chromatic table of the 55 numbers: 5 rows of 11 cells of 40 pixels, 1 to 11 in the top row, each cell
// coloured by its number's rank in a ranking (green for rank 1, turning to red, pure red from rank 85), with the
// number in the middle and a value of the ranking (a count, a date) in its lower right corner. Main thread only.
namespace ChromaticTable {

constexpr int kColumns = 11;
constexpr int kRows = 5;
constexpr int kCell = 40;
constexpr int kNumbers = kColumns * kRows;

// A number's place in the ranking (1 for the first row) and the text written in its cell.
struct Entry {
    qint64 rank = 0;
    QString value;

    bool operator==(const Entry&) const = default;
};

// Element n for the number n; numbers the ranking does not hold have none.
using Entries = std::array<std::optional<Entry>, kNumbers + 1>;

// How a table is drawn. Colours 0x00RRGGBB.
struct Look {
    std::uint32_t border = 0xCCCCCC;
    std::uint32_t text = 0x222222;
    // The fill of a number the ranking does not hold.
    std::uint32_t unranked = 0xFFFFFE;
    double valueSize = 10;
    // Room between the value's right end and the cell's right edge.
    double valueMargin = 4;
};

// The fill of a rank: red 3 x rank (at most 255), green 255 less that red, no blue.
std::uint32_t rankColor(qint64 rank);

// The entries of a ranking's rows (ST03_NUMBER and what `value` reads of the row), each number ranked by the place
// of its row. A row whose number is not 1 to 55 keeps its place but is skipped with a log line. Empty without rows.
Entries read(RecordSet* rs, const std::function<QString(RecordSet&)>& value);

// Paints all 55 cells row by row. A number without an entry gets a plain cell with its number and no value.
void paint(Graphics& g, const Entries& entries, const Look& look);

} // namespace ChromaticTable
