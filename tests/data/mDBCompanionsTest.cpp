/*
 * Checks the lookup that, for a given number, takes the draw just before each draw holding it and
 * returns the five commonest numbers of those earlier draws. In the result, slot 0 stays 0, slots
 * 1 to 5 hold the picks, and slot 6 holds the sum of their counts. Small archives pin ties, gaps
 * and failures, and a random archive is compared with DefiningCompanions, which fetches the
 * earlier draws by SQL and counts and picks here.
 */
#include "StatisticsFixture.h"

#include "data/mDB.h"
#include "data/mDBStatistics.h"

#include <random>

namespace {

using Result = std::array<qint64, 7>;
using mDBCompanionsTest = StatisticsTest;

TEST_F(mDBCompanionsTest, CompanionsAreTheCommonestNumbersOfTheDrawsBefore) {
    // For number 1, 8 and 9 occur twice and 7, 10 and 11 once, so the score is 2+2+1+1+1 = 7.
    addDraws({{1, 2, 3, 4, 5}, {7, 8, 9, 10, 11}, {1, 20, 30, 40, 50}, {8, 9, 12, 13, 14}, {1, 3, 33, 44, 55}});
    // The draws before those holding 1: none, 7-8-9-10-11, 8-9-12-13-14; among equal counts the lower first.
    EXPECT_EQ(mDB::GetNumeriSimpatici(1), (Result{0, 8, 9, 7, 10, 11, 7}));
    // A second call must give the same result, with no counts carried over from the first.
    EXPECT_EQ(mDB::GetNumeriSimpatici(1), (Result{0, 8, 9, 7, 10, 11, 7}));
    EXPECT_EQ(mDB::GetNumeriSimpatici(12), (Result{0, 1, 20, 30, 40, 50, 5}));
    // Held only by the first draw, which has none before it: no companion and no score.
    EXPECT_EQ(mDB::GetNumeriSimpatici(2), (Result{}));
    EXPECT_EQ(mDB::GetNumeriSimpatici(6), (Result{}));
    EXPECT_EQ(mDB::GetNumeriSimpatici(0), (Result{}));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBCompanionsTest, TheNumberItselfCanBeItsFirstCompanion) {
    // The second draw holds 5, and so does the one before it; the number asked for is not left out
    // of its own companions.
    addDraws({{5, 6, 7, 8, 9}, {5, 10, 11, 12, 13}});
    EXPECT_EQ(mDB::GetNumeriSimpatici(5), (Result{0, 5, 6, 7, 8, 9, 5}));
    const auto readOnly = archive.database().connect(Database::OpenMode::ReadOnly);
    EXPECT_EQ(mDB::GetNumeriSimpatici(5, *readOnly), (Result{0, 5, 6, 7, 8, 9, 5}));
}

TEST_F(mDBCompanionsTest, ADrawAfterAGapHasNoDrawBefore) {
    addDraws({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {5, 11, 12, 13, 14}});
    // The draw before is the one whose rowid is exactly one lower, not the nearest one still
    // stored, so 11 loses its companions here.
    run("delete from ES01_ESTRAZIONI where ES01_COUNTER = 2;");
    EXPECT_EQ(mDB::GetNumeriSimpatici(11), (Result{}));
    run("drop table ES01_ESTRAZIONI;");
    // The plain form gives zeros for a failed query and logs nothing, just as for a number without
    // companions.
    EXPECT_EQ(mDB::GetNumeriSimpatici(5), (Result{}));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBCompanionsTest, TheCheckedFormTellsAFailedQueryFromANumberWithoutCompanions) {
    addDraws({{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}});
    EXPECT_EQ(mDB::TryGetNumeriSimpatici(1, *mDB::DB), (Result{0, 1, 2, 3, 4, 5, 5}));
    // An optional holding zeros means the query ran and found nothing; nullopt below means it
    // failed.
    EXPECT_EQ(mDB::TryGetNumeriSimpatici(2, *mDB::DB), Result{});
    EXPECT_TRUE(log.lines().isEmpty());
    run("drop table ES01_ESTRAZIONI;");
    EXPECT_EQ(mDB::TryGetNumeriSimpatici(1, *mDB::DB), std::nullopt);
    EXPECT_TRUE(log.contains("mDB.GetNumeriSimpatici - "));
}

// The previous draws as the defining statement finds them, through "rowid + 1", counted and picked in the same
// way; the function must agree for every number on a random archive with gaps and odd values.
Result DefiningCompanions(qint64 n) {
    // One subquery per position fetches the earlier draw; where that draw is missing, it gives
    // NULL.
    QStringList columns;
    for (int k = 1; k <= 5; ++k) {
        columns.append(QStringLiteral("%1(select T1.ES01_NUM%2 from ES01_ESTRAZIONI as T1 where T1.rowid+1 = "
                                      "TMAIN.rowid limit 1) as NUM%2")
                           .arg(k == 1 ? QString() : QStringLiteral(", "))
                           .arg(k));
    }
    const QString sql = QStringLiteral("select %1 from ES01_ESTRAZIONI as TMAIN where TMAIN.ES01_NUM1 = %2 or "
                                       "TMAIN.ES01_NUM2 = %2 or TMAIN.ES01_NUM3 = %2 or TMAIN.ES01_NUM4 = %2 or "
                                       "TMAIN.ES01_NUM5 = %2")
                            .arg(columns.join(QString()))
                            .arg(n);
    std::array<qint64, 91> counts{};
    for (const QVariantList& row : Rows(mDB::DB->select(sql).get())) {
        for (const QVariant& value : row) {
            // NULL turns into 0 and lands in slot 0, which the picks below never look at because
            // they start at 1.
            const qint64 number = value.toLongLong();
            if (number >= 0 && number <= 90) {
                ++counts[static_cast<size_t>(number)];
            }
        }
    }
    Result result{};
    for (size_t pick = 1; pick <= 5; ++pick) {
        for (qint64 k = 1; k <= 55; ++k) {
            const bool taken = std::find(result.begin() + 1, result.begin() + pick, k) != result.begin() + pick;
            // The strict comparison keeps the lower of two numbers with equal counts. An empty
            // slot compares against 0, so a number that never occurred is not picked.
            if (!taken && counts[k] > (result[pick] == 0 ? 0 : counts[result[pick]])) {
                result[pick] = k;
            }
        }
        result[6] += result[pick] == 0 ? 0 : counts[result[pick]];
    }
    return result;
}

TEST_F(mDBCompanionsTest, SameCompanionsAsTheDefiningStatementOnARandomArchive) {
    std::mt19937 random(77);
    std::vector<std::array<qint64, 5>> draws;
    for (int i = 0; i < 600; ++i) {
        std::array<qint64, 5> numbers{};
        for (qint64& number : numbers) {
            // Each fiftieth draw may hold 56 to 60, which can be looked up but must not be picked.
            number = 1 + static_cast<qint64>(random() % (i % 50 == 0 ? 60 : 55));
        }
        draws.push_back(numbers);
    }
    addDraws(draws);
    // The missing pair and the single missing draw leave later draws without one before them.
    run("delete from ES01_ESTRAZIONI where ES01_COUNTER in (10, 11, 300);");
    for (qint64 n = 0; n <= 60; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(mDB::GetNumeriSimpatici(n), DefiningCompanions(n));
    }
}

} // namespace
