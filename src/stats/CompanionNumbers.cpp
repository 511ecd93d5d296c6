/*
 * Fetches the companions of each number of a draw and turns them into grid texts, a star rating
 * and a check of the draw against them. ofDraw makes the rows that cells and amongCompanions read,
 * while ratingOfScore works from the text of a score cell and needs no rows.
 */
#include "stats/CompanionNumbers.h"

#include <algorithm>

#include "data/mDBStatistics.h"
#include "platform/Log.h"
#include "stats/FrequencyGrid.h"

namespace CompanionNumbers {

namespace {

// The score that earns the first star; each further ten earn one more.
constexpr qint64 kFirstStar = 90;
constexpr qint64 kBand = 10;
constexpr int kMaxRating = 5;

} // namespace

std::optional<Rows> ofDraw(DbSQLite& db, const Numbers& draw) {
    Rows rows;
    for (size_t k = 0; k < rows.size(); ++k) {
        const std::optional<std::array<qint64, 7>> result = mDB::TryGetNumeriSimpatici(draw[k], db);
        if (!result) {
            // One failed query drops the rows already read, so a caller never gets a partly filled
            // set.
            return std::nullopt;
        }
        rows[k].number = draw[k];
        // Elements 1 to 5 of the result are the companions and element 6 is the score; element 0
        // is not read, as the number comes from the draw.
        std::copy(result->begin() + 1, result->begin() + 1 + kDrawSize, rows[k].companions.begin());
        rows[k].score = (*result)[6];
    }
    return rows;
}

QStringList cells(int position, const Row& row) {
    QStringList texts{QStringLiteral("N.%1").arg(position), QString::number(row.number)};
    for (qint64 companion : row.companions) {
        texts.append(QString::number(companion));
    }
    texts.append(QString::number(row.score));
    return texts;
}

int ratingOfScore(const QString& scoreText) {
    const qint64 score = FrequencyGrid::cellNumber(scoreText);
    if (score < kFirstStar) {
        return 0;
    }
    // The cap comes after the bands: 117 gives 1 + 27 / 10 = 3 stars, while 500 gives 42, cut to
    // 5.
    return static_cast<int>(std::min<qint64>(kMaxRating, 1 + (score - kFirstStar) / kBand));
}

std::array<bool, kDrawSize> amongCompanions(const Numbers& draw, const Rows& rows) {
    const auto isCompanion = [&rows](qint64 number) {
        for (const Row& row : rows) {
            for (qint64 companion : row.companions) {
                Log::write(QStringLiteral("Check: %1 -> %2").arg(number).arg(companion));
                if (companion == number) {
                    return true;
                }
            }
        }
        return false;
    };
    std::array<bool, kDrawSize> found{};
    std::transform(draw.begin(), draw.end(), found.begin(), isCompanion);
    return found;
}

} // namespace CompanionNumbers
