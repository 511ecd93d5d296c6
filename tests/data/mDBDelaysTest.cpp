/*
 * Checks the figures kept on how long numbers stay away: the count, maximum and averages of the
 * stored delays, the draws since the newest outing, and the forecast table that gathers them per
 * number. SetUp stores a few delays for each test; addDrawsAndSync adds the draws and the
 * last-sync counter that the current delay is measured from. The last test writes a random archive
 * and works out the expected figures from the same rows, apart from the SQL.
 */
#include "StatisticsFixture.h"

#include "data/mDB.h"
#include "data/mDBStatistics.h"

#include <map>
#include <random>

namespace {

class mDBDelaysTest : public StatisticsTest {
protected:
    // Number 7 came out after delays 2, 4 and 9; number 8 after 3 and 4; number 9 only once.
    void SetUp() override {
        // The rows of 7 and 8 alternate, so a query must both filter by number and keep the order
        // of insertion.
        run("insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (7, 2), (8, 3), (7, 4), (8, 4), (7, 9);");
    }

    // Draws with counters 1 to 4 and the last-sync row on the fourth.
    void addDrawsAndSync() {
        addDraws({{1, 7, 9, 20, 30}, {2, 8, 21, 31, 40}, {3, 9, 22, 32, 41}, {4, 8, 23, 33, 42}});
        // The update relies on the row already being in UP01_SYNC; on an empty table it would
        // change nothing. The counts in ST03_NUMBERS are separate from the delay rows: 7 has 4
        // outings but 3 delays.
        run("update UP01_SYNC set UP01_LAST_ANNO = 2024, UP01_LAST_DATA = '2024-01-04', UP01_LAST_ORA = '20:00:00', "
            "UP01_LAST_COUNTER = 4;"
            "insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT) values (7, 4), (8, 3), (9, 1), (10, 0);");
    }
};

TEST_F(mDBDelaysTest, CountMaximumAverageAndBreakPointOfANumber) {
    struct Case {
        qint64 n;
        qint64 outings;
        qint64 maximum;
        qint64 average;
        // The average of those delays that are not below the average itself.
        qint64 breakPoint;
    };
    // For 7, (2 + 4 + 9) / 3 = 5, and only 9 reaches 5, so the break point is 9. A number without
    // delays gives 0 throughout.
    const Case cases[] = {
        {7, 3, 9, 5, 9},
        {8, 2, 4, 3, 3}, // 3.5 drops its fraction, twice
        {9, 0, 0, 0, 0},
        {11, 4, 14, 8, 12}, // 8.25 gives 8; the delays from 8 up, 10 and 14, give 12
    };
    run("insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (11, 3), (11, 10), (11, 6), (11, 14);");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(mDB::GetRs_ST05_TotUscite(c.n), c.outings);
        EXPECT_EQ(mDB::GetRs_ST05_MaxValore(c.n), c.maximum);
        // A threshold of 0 takes in each stored delay and gives the plain average. That result is
        // then the threshold of the second call, so the order of the two calls matters.
        const qint64 average = mDB::GetRs_ST05_ValoreMedio(c.n, 0);
        EXPECT_EQ(average, c.average);
        EXPECT_EQ(mDB::GetRs_ST05_ValoreMedio(c.n, average), c.breakPoint);
    }
    // No delay of 7 reaches 10; an empty selection gives 0 and is not an error.
    EXPECT_EQ(mDB::GetRs_ST05_ValoreMedio(7, 10), 0);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBDelaysTest, ClauseSelectsTheDelaysOfOneNumberInOrder) {
    std::vector<QVariant> delays;
    for (const QVariantList& row : Rows(mDB::GetRs_ST05("where ST05_NUMBER = 7 order by ST05_ID asc").get())) {
        // The third column holds the delay.
        delays.push_back(row[2]);
    }
    EXPECT_EQ(delays, (std::vector<QVariant>{2LL, 4LL, 9LL}));
    EXPECT_EQ(Rows(mDB::GetRs_ST05(QString()).get()).size(), 5u);
    // No matching row gives null without a log line, while the broken clause below gives null with
    // one.
    EXPECT_EQ(mDB::GetRs_ST05("where ST05_NUMBER = 9"), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(mDB::GetRs_ST05("where nonsense"), nullptr);
    // The failed query must not stop the next one from working.
    EXPECT_EQ(mDB::GetRs_ST05_MaxValore(7), 9);
    run("drop table ST05_NUM_RITARDI;");
    // Here 0 can also mean that the query failed; only the log tells the difference.
    EXPECT_EQ(mDB::GetRs_ST05_TotUscite(7), 0);
    EXPECT_EQ(log.lines(), (QStringList{"1 - no such column: nonsense", "1 - no such table: ST05_NUM_RITARDI"}));
}

TEST_F(mDBDelaysTest, CurrentDelayCountsTheDrawsSinceTheNewestOuting) {
    addDrawsAndSync();
    // The delay is the last counter minus the counter of the newest draw holding the number: 4 - 4
    // for 8, 4 - 3 for 9 and 4 - 1 for 7. A number never drawn gives -1.
    EXPECT_EQ(mDB::GetRs_ST05_RitardoAttuale(8), 0);
    EXPECT_EQ(mDB::GetRs_ST05_RitardoAttuale(9), 1);
    EXPECT_EQ(mDB::GetRs_ST05_RitardoAttuale(7), 3);
    EXPECT_EQ(mDB::GetRs_ST05_RitardoAttuale(10), -1);
    run("delete from UP01_SYNC;");
    // Without the sync row the last counter is taken as 0, and 0 - 3 gives -3.
    EXPECT_EQ(mDB::GetRs_ST05_RitardoAttuale(9), -3);
    run("drop table ES01_ESTRAZIONI;");
    EXPECT_EQ(mDB::GetRs_ST05_RitardoAttuale(9), -1);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBDelaysTest, ForecastHasOneRowPerNumberWithItsDelays) {
    addDrawsAndSync();
    auto table = mDB::GetRsPronosticoRitardi(QString(), "order by NUMERO asc");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnNames(),
              (QStringList{"NUMERO", "NUM_USCITE", "RIT_MASSIMO", "RIT_MEDIO", "ROTTURA", "RIT_ATTUALE"}));
    const QVariant null;
    // NUM_USCITE comes from ST03_NUMBERS, not from the number of delay rows. Number 9 was drawn
    // but has no delays, so its maximum and average are null; 10 was never drawn, so its current
    // delay is null too.
    EXPECT_EQ(Rows(table.get()), (std::vector<QVariantList>{{7LL, 4LL, 9LL, 5LL, 0LL, 3LL},
                                                            {8LL, 3LL, 4LL, 3LL, 0LL, 0LL},
                                                            {9LL, 1LL, null, null, 0LL, 1LL},
                                                            {10LL, 0LL, null, null, 0LL, null}}));
    const auto numbers = [](std::unique_ptr<RecordSet> rs) {
        std::vector<qint64> result;
        for (const QVariantList& row : Rows(rs.get())) {
            result.push_back(row[0].toLongLong());
        }
        return result;
    };
    // ROTTURA is 0 in these rows, so the current delays 3, 1 and 0 pass. Number 10 drops out
    // because a comparison with null is not true.
    EXPECT_EQ(numbers(mDB::GetRsPronosticoRitardi("where RIT_ATTUALE >= ROTTURA", "order by RIT_ATTUALE desc")),
              (std::vector<qint64>{7, 9, 8}));
    // 7 has 3 against 5 and 8 has 0 against 3, and 9 has no average to compare with.
    EXPECT_EQ(numbers(mDB::GetRsPronosticoRitardi("where RIT_ATTUALE >= RIT_MEDIO", "order by NUM_USCITE desc")),
              (std::vector<qint64>{}));
    EXPECT_EQ(numbers(mDB::GetRsPronosticoRitardi("where RIT_ATTUALE >= RIT_MASSIMO", QString())),
              (std::vector<qint64>{}));
    // SQLite puts nulls last in descending order, so the largest maximum leads.
    EXPECT_EQ(numbers(mDB::GetRsPronosticoRitardi(QString(), "order by RIT_MASSIMO desc")).front(), 7);
    const auto readOnly = archive.database().connect(Database::OpenMode::ReadOnly);
    EXPECT_EQ(Rows(mDB::GetRsPronosticoRitardi(QString(), "order by NUMERO asc", *readOnly).get()),
              Rows(mDB::GetRsPronosticoRitardi(QString(), "order by NUMERO asc").get()));

    run("delete from UP01_SYNC;");
    // Without the last counter no current delay is 0 or more, so no row is left.
    EXPECT_EQ(mDB::GetRsPronosticoRitardi("where RIT_ATTUALE >= ROTTURA", "order by NUMERO asc"), nullptr);
    run("delete from ST03_NUMBERS;");
    // The rows come from ST03_NUMBERS; delays and draws alone give no forecast.
    EXPECT_EQ(mDB::GetRsPronosticoRitardi(QString(), QString()), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(mDB::GetRsPronosticoRitardi("where", QString()), nullptr);
    EXPECT_EQ(log.lines().size(), 1);
}

// What the forecast and the delay functions must give on a random archive, worked out here from the rows written:
// the same with the archive's indexes and without them.
TEST_F(mDBDelaysTest, RandomArchiveGivesTheWorkedOutDelaysWithAndWithoutIndexes) {
    // The rows from SetUp would not be in the map below and would spoil the expected figures.
    run("delete from ST05_NUM_RITARDI;");
    std::mt19937 random(4242);
    std::map<qint64, std::vector<qint64>> delays;
    std::map<qint64, qint64> newestCounter;
    QString sql = QStringLiteral("begin;\n");
    qint64 counter = 0;
    for (int i = 0; i < 300; ++i) {
        // Counters rise by 1 to 3, so a delay must be worked out from the counters and not by
        // counting rows.
        counter += 1 + static_cast<qint64>(random() % 3);
        std::array<qint64, 5> numbers{};
        for (qint64& number : numbers) {
            number = 1 + static_cast<qint64>(random() % 55);
            // The counter only grows, so the last write leaves the newest one.
            newestCounter[number] = counter;
        }
        sql += DrawInsert(2024, "2024-01-01", "20:00:00", numbers, counter);
    }
    for (int i = 0; i < 700; ++i) {
        // Only 1 to 50 get delays, which leaves 51 to 56 to test numbers that have none.
        const qint64 number = 1 + static_cast<qint64>(random() % 50);
        const qint64 delay = static_cast<qint64>(random() % 40);
        delays[number].push_back(delay);
        sql += QStringLiteral("insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO) values (%1, %2);\n")
                   .arg(number)
                   .arg(delay);
    }
    // Every number but 13 has a row; 56 has one without ever being drawn.
    for (qint64 number = 1; number <= 56; ++number) {
        if (number != 13) {
            sql += QStringLiteral("insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT) values (%1, %2);\n")
                       .arg(number)
                       .arg(number * 7 % 11);
        }
    }
    // The last counter lies two past the newest draw, so using that draw's counter instead of the
    // sync row would show.
    const qint64 lastCounter = counter + 2;
    run(sql + QStringLiteral("update UP01_SYNC set UP01_LAST_COUNTER = %1;\ncommit;").arg(lastCounter));

    const QVariant null;
    std::vector<QVariantList> expected;
    for (qint64 number = 1; number <= 56; ++number) {
        SCOPED_TRACE(number);
        const std::vector<qint64>& own = delays[number];
        qint64 sum = 0;
        qint64 maximum = 0;
        for (const qint64 delay : own) {
            sum += delay;
            maximum = std::max(maximum, delay);
        }
        // Integer division drops the fraction, as the functions do; the check for no delays avoids
        // dividing by zero.
        const qint64 average = own.empty() ? 0 : sum / static_cast<qint64>(own.size());
        qint64 upperSum = 0;
        qint64 upperCount = 0;
        for (const qint64 delay : own) {
            if (delay >= average) {
                upperSum += delay;
                ++upperCount;
            }
        }
        EXPECT_EQ(mDB::GetRs_ST05_TotUscite(number), static_cast<qint64>(own.size()));
        EXPECT_EQ(mDB::GetRs_ST05_MaxValore(number), maximum);
        EXPECT_EQ(mDB::GetRs_ST05_ValoreMedio(number, 0), average);
        // upperCount is 0 only for a number without delays, because the largest delay is never
        // below the average.
        EXPECT_EQ(mDB::GetRs_ST05_ValoreMedio(number, average), upperCount == 0 ? 0 : upperSum / upperCount);
        std::vector<qint64> chart;
        for (const QVariantList& row :
             Rows(mDB::GetRs_ST05(QStringLiteral("where ST05_NUMBER = %1 order by ST05_ID asc").arg(number)).get())) {
            chart.push_back(row[2].toLongLong());
        }
        EXPECT_EQ(chart, own);
        const auto newest = newestCounter.find(number);
        // A number never drawn gives -1 here but null in the forecast row below.
        EXPECT_EQ(mDB::GetRs_ST05_RitardoAttuale(number),
                  newest != newestCounter.end() ? lastCounter - newest->second : -1);
        if (number != 13) {
            expected.push_back({number, number * 7 % 11, own.empty() ? null : QVariant(maximum),
                                own.empty() ? null : QVariant(average), 0LL,
                                newest != newestCounter.end() ? QVariant(lastCounter - newest->second) : null});
        }
    }
    EXPECT_EQ(Rows(mDB::GetRsPronosticoRitardi(QString(), "order by NUMERO asc").get()), expected);
    run("drop index IX_ES01_COUNTER; drop index IX_ST05_NUMBER; drop index IX_ST05_NUMBER_RITARDO;");
    // Indexes may change the speed but not the rows, nor may the query depend on one being there.
    EXPECT_EQ(Rows(mDB::GetRsPronosticoRitardi(QString(), "order by NUMERO asc").get()), expected);
    EXPECT_TRUE(log.lines().isEmpty());
}

} // namespace
