/*
 * Checks the delay forecast: the rating bands, the SQL clauses built from the filter and order
 * options, and the rows computed from an archive. The archive tests insert delays, draw counts and
 * draws, set the last counter, and let compute run its query on the shared database handle. Its
 * result has two outcomes to keep apart: no value when the query fails, and an empty list when
 * there is nothing to list. A larger synthetic archive compares the single query with the
 * per-number one.
 */
#include "stats/DelayForecast.h"
#include "SchemaDatabase.h"
#include "StatsTestSupport.h"
#include "data/mDB.h"
#include "data/mDBStatistics.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

using DelayForecast::Filter;
using DelayForecast::Order;

TEST(DelayForecastTest, RatingFallsByBandsOfTheGap) {
    // Both ends of each band are tested. The bands are not equally wide: the first holds gaps 0 to
    // 5, the next three hold five gaps each, 21 to 30 earns 1, and anything from 31 earns 0.
    const std::pair<qint64, int> cases[] = {{0, 5},  {5, 5},  {6, 4},  {10, 4}, {11, 3}, {15, 3},
                                            {16, 2}, {20, 2}, {21, 1}, {30, 1}, {31, 0}, {400, 0}};
    for (const auto& [gap, rating] : cases) {
        SCOPED_TRACE(gap);
        EXPECT_EQ(DelayForecast::ratingForGap(gap), rating);
    }
}

TEST(DelayForecastTest, ClausesOfTheOptions) {
    EXPECT_EQ(DelayForecast::orderClause(Order::Numero), "order by NUMERO asc");
    EXPECT_EQ(DelayForecast::orderClause(Order::NumUscite), "order by NUM_USCITE desc");
    EXPECT_EQ(DelayForecast::orderClause(Order::RitMassimo), "order by RIT_MASSIMO desc");
    EXPECT_EQ(DelayForecast::orderClause(Order::RitMedio), "order by RIT_MEDIO desc");
    EXPECT_EQ(DelayForecast::orderClause(Order::RitAttuale), "order by RIT_ATTUALE desc");
    EXPECT_EQ(DelayForecast::filterClause(Filter::Nessuno), "");
    EXPECT_EQ(DelayForecast::filterClause(Filter::Rottura), "where RIT_ATTUALE >= ROTTURA");
    EXPECT_EQ(DelayForecast::filterClause(Filter::Medio), "where RIT_ATTUALE >= RIT_MEDIO");
    EXPECT_EQ(DelayForecast::filterClause(Filter::Massimo), "where RIT_ATTUALE >= RIT_MASSIMO");
}

// Four numbers on a small archive whose last stored draw has counter 20:
//   7: delays 2, 4, 9 (average 5, break point 9), last drawn at counter 11: current delay 9, on its break point;
//   8: delays 3, 4 (average 3, break point 3), last drawn at counter 18: current delay 2, one below;
//   9: delays 40, 2 (average 21, break point 40), last drawn at counter 20: current delay 0, 40 below;
//   10: never drawn, no delay.
class DelayForecastArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(archive.database().isValid());
        ASSERT_TRUE(archive.database().run(R"sql(
            insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (7, 2), (8, 3), (7, 4), (8, 4), (7, 9),
                (9, 40), (9, 2);
            insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT) values (7, 3), (8, 2), (9, 2), (10, 0);
            insert into ES01_ESTRAZIONI (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5, ES01_COUNTER) values
                (1, 2, 3, 4, 7, 11), (8, 20, 30, 40, 50, 18), (9, 21, 31, 41, 51, 20);
            update UP01_SYNC set UP01_LAST_COUNTER = 20;
        )sql"));
    }

    // Returns a value, so it can't use ASSERT_TRUE, which needs a void function. A failed query is
    // reported here and goes on as an empty list instead of an access to a missing value.
    std::vector<DelayForecast::Row> rows(Filter filter, Order order) {
        std::optional<std::vector<DelayForecast::Row>> computed = DelayForecast::compute(*mDB::DB, filter, order);
        EXPECT_TRUE(computed.has_value());
        return computed.value_or(std::vector<DelayForecast::Row>());
    }

    ArchiveInUse archive;
    Log::Capture log;
};

TEST_F(DelayForecastArchiveTest, EveryNumberWithItsValuesBreakPointAndRating) {
    // The columns are number, times drawn, maximum, average, break point, current delay and
    // rating. For 8 the average 7 / 2 is cut to 3, so both delays reach it and the break point is
    // again 3; the gap to the current delay 2 is 1, which earns 5. Number 10 keeps empty texts
    // instead of zeros.
    const std::vector<DelayForecast::Row> expected = {
        {"7", "3", "9", "5", "9", "9", "5"},
        {"8", "2", "4", "3", "3", "2", "5"},
        {"9", "2", "40", "21", "40", "0", "0"},
        {"10", "0", "", "", "", "", "0"},
    };
    EXPECT_EQ(rows(Filter::Nessuno, Order::Numero), expected);
}

TEST_F(DelayForecastArchiveTest, BreakPointFilterKeepsACurrentDelayOnTheBreakPointAndDropsOneBelow) {
    std::vector<QString> numbers;
    for (const DelayForecast::Row& row : rows(Filter::Rottura, Order::Numero)) {
        numbers.push_back(row[0]);
    }
    EXPECT_EQ(numbers, (std::vector<QString>{"7"}));
}

TEST_F(DelayForecastArchiveTest, OrderAndFilterReachTheQuery) {
    std::vector<QString> numbers;
    // Only 7 has a current delay that reaches its average, 9 against 5; 8 has 2 against 3 and 9
    // has 0 against 21.
    for (const DelayForecast::Row& row : rows(Filter::Medio, Order::RitAttuale)) {
        numbers.push_back(row[0]);
    }
    EXPECT_EQ(numbers, (std::vector<QString>{"7"}));
    numbers.clear();
    for (const DelayForecast::Row& row : rows(Filter::Nessuno, Order::RitMassimo)) {
        numbers.push_back(row[0]);
    }
    // Number 9 has the highest maximum, 40. In number order 7 would come first, so this shows that
    // the order clause is used.
    EXPECT_EQ(numbers.front(), "9");
}

TEST_F(DelayForecastArchiveTest, FailedQueryGivesNothingInsteadOfZeros) {
    ASSERT_TRUE(archive.database().run("drop table ST05_NUM_RITARDI;"));
    // No value lets a caller tell an error from an archive with nothing to list.
    EXPECT_EQ(DelayForecast::compute(*mDB::DB, Filter::Nessuno, Order::Numero), std::nullopt);
    EXPECT_TRUE(log.contains("no such table: ST05_NUM_RITARDI"));
}

TEST(DelayForecastEmptyArchiveTest, NoDrawsGiveNoRows) {
    ArchiveInUse archive;
    ASSERT_TRUE(archive.database().isValid());
    // The comparison with a plain vector also requires that the optional holds a value, so a
    // failed query would not pass as an empty list.
    EXPECT_EQ(DelayForecast::compute(*mDB::DB, Filter::Nessuno, Order::NumUscite), std::vector<DelayForecast::Row>());
    EXPECT_EQ(DelayForecast::compute(*mDB::DB, Filter::Rottura, Order::NumUscite), std::vector<DelayForecast::Row>());
}

// The break points read in one query are those of the per-number query with the number's average delay.
TEST(DelayForecastSyntheticTest, BreakPointsAreThoseOfEachNumbersOwnQuery) {
    SyntheticArchiveInUse archive(1500);
    ASSERT_TRUE(archive.isValid());
    const std::optional<std::vector<DelayForecast::Row>> rows =
        DelayForecast::compute(*mDB::DB, Filter::Nessuno, Order::Numero);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 55u);
    for (const DelayForecast::Row& row : *rows) {
        SCOPED_TRACE(row[0].toStdString());
        const qint64 number = row[0].toLongLong();
        // The second argument is the lowest delay that counts. The number's average gives the
        // break point, and 0 lets every delay in and gives the plain average.
        EXPECT_EQ(row[4].toLongLong(), mDB::GetRs_ST05_ValoreMedio(number, row[3].toLongLong()));
        EXPECT_EQ(row[3].toLongLong(), mDB::GetRs_ST05_ValoreMedio(number, 0));
    }
}

} // namespace
