#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringList>

class DbSQLite;

// The companion numbers of a draw, as the spy numbers window shows them: for each of the draw's five numbers, the
// five numbers most often found in the draw stored just before a draw that holds it, and their companion score,
// which the window shows as a rating of 0 to 5 stars. Runs on the calling thread, on the given connection.
namespace CompanionNumbers {

constexpr int kDrawSize = 5;
using Numbers = std::array<qint64, kDrawSize>;

// One row of the companion grid: a number of the draw, its companions (highest count first, 0 where there is
// none) and the sum of their counts.
struct Row {
    qint64 number = 0;
    Numbers companions{};
    qint64 score = 0;
};
using Rows = std::array<Row, kDrawSize>;

// The rows of the draw's numbers, in the draw's order; nothing when a query fails (logged by the query).
std::optional<Rows> ofDraw(DbSQLite& db, const Numbers& draw);

// The grid's cells of the row at position 1 to 5: "N.<position>", the number, the five companions and the score.
QStringList cells(int position, const Row& row);

// The rating of a score cell: the whole part of its leading number (0 when it has none) by bands of ten from 90,
// so 90 to 99 earn 1 star and 130 or more all 5; below 90, none.
int ratingOfScore(const QString& scoreText);

// For each number of a draw, whether it is among the companions of the rows, which are searched row by row, each
// row's companions in order, until the first match. Each comparison writes "Check: <number> -> <companion>" to
// the debug log.
std::array<bool, kDrawSize> amongCompanions(const Numbers& draw, const Rows& rows);

} // namespace CompanionNumbers
