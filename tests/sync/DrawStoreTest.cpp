/*
 * Stores draws through DrawStore::StoreDraw into an ArchiveFixture and compares the resulting
 * table rows, dumped as text joined by '|', with values worked out by hand or recomputed in SQL.
 * Each draw goes in with its counter, a rank source and an ArchiveTotals, and a failure comes back
 * through a StoreFailure. The rank source varies by need: one records its calls and can fail, one
 * refills before each lookup, and plain RankQueries reads the real rankings. Within a test,
 * successive draws share the archive, rank source and totals, and are stored in date order with
 * counters rising from 1.
 */
#include "sync/DrawStore.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ArchiveFixture.h"
#include "Fixtures.h"
#include "SyntheticDraws.h"
#include "data/DrawFigures.h"
#include "data/mDB.h"
#include "data/mDBTotals.h"
#include "sync/ArchiveTotals.h"
#include "sync/RankLookup.h"
#include "sync/RankQueries.h"

namespace {

using Five = std::array<qint64, 5>;

// Year, date and time text are all derived from the one moment passed in, so they cannot disagree.
// Leaving out the extra numbers gives five zeros.
DrawPage::ParsedDraw draw(const DateTime& when, Five numeri, Five extra = {}) {
    DrawPage::ParsedDraw d;
    d.when = when;
    d.anno = when.year();
    d.data = DateTime(when.year(), when.month(), when.day());
    d.ora = DrawPage::TimeText(when);
    d.numbers.numeri = numeri;
    d.numbers.numeriExt = extra;
    return d;
}

// Answers 100 + n and 200 + n, and notes how often each number had come out when its rank was asked. The refill
// numbered failingRefill (from 1) fails.
class RecordingRanks : public RankLookup {
public:
    bool RefreshRitardatari() override { return refill(QStringLiteral("R")); }
    bool RefreshFrequenti() override { return refill(QStringLiteral("F")); }
    qint64 GetPosRitardo(qint64 n) override {
        calls << QStringLiteral("r%1").arg(n);
        // Read from the archive at the moment of the call, so the entry shows whether StoreDraw
        // had already counted the draw. Frequency lookups add nothing here, which leaves five
        // entries per stored draw.
        countsSeen << outings(n);
        return 100 + n;
    }
    qint64 GetPosFrequenza(qint64 n) override {
        calls << QStringLiteral("f%1").arg(n);
        return 200 + n;
    }

    QStringList calls;
    QList<qint64> countsSeen;
    // Refills are counted from 1, so the default 0 matches none of them and every refill succeeds.
    int failingRefill = 0;

private:
    bool refill(const QString& list) {
        // Logged before the outcome is decided, so a failing refill also appears in the calls.
        calls << list;
        return ++m_refills != failingRefill;
    }
    int m_refills = 0;

    static qint64 outings(qint64 n) {
        const auto row = mDB::GetRs_ST03(n);
        // A number that has not come out has no row, which counts as 0 outings.
        return row ? row->field(QStringLiteral("ST03_COUNT"))->integerValue() : 0;
    }
};

// Refills its list before every lookup, as each of a draw's ten lookups once did: the ranks it gives are those of
// ten refills.
class RefillingRanks : public RankQueries {
public:
    // The qualified call reaches the base lookup; unqualified, it would call this override again
    // without end. A failed refill gives -1, which differs from the 0 of an unranked number.
    qint64 GetPosRitardo(qint64 n) override { return RefreshRitardatari() ? RankQueries::GetPosRitardo(n) : -1; }
    qint64 GetPosFrequenza(qint64 n) override { return RefreshFrequenti() ? RankQueries::GetPosFrequenza(n) : -1; }
};

// Stores the draws with ranks, and gives each draw's statistics row followed by the positions of every number in the
// two lists as they stand once it is stored.
QStringList storedRanks(const std::vector<DrawPage::ParsedDraw>& draws, RankQueries& ranks) {
    ArchiveFixture archive;
    ArchiveTotals totals;
    DrawStore::StoreFailure error;
    QStringList stored;
    qint64 counter = 0;
    for (const DrawPage::ParsedDraw& d : draws) {
        if (!DrawStore::StoreDraw(d, ++counter, ranks, totals, &error)) {
            // A function that returns a value cannot use the ASSERT macros, so the failure is
            // recorded and the list is returned short. The caller's size check then stops the
            // test.
            ADD_FAILURE() << error.technical().toStdString();
            return stored;
        }
        stored << archive.dump("ES04_STATS", "rowid").last();
        QStringList shown;
        for (qint64 n = 1; n <= 55; ++n) {
            // Naming the base class bypasses the refilling overrides, so both kinds of rank source
            // are read through the same lookup, from the lists the store left behind and with no
            // further refill.
            shown << QString::number(ranks.RankQueries::GetPosRitardo(n)) + '/' +
                         QString::number(ranks.RankQueries::GetPosFrequenza(n));
        }
        stored << shown.join(' ');
    }
    return stored;
}

// The six aggregates of the totals row as recomputing them over every per-draw statistics row gives them.
QString recomputedAggregates(ArchiveFixture& archive) {
    // The query is passed where a table name normally goes, as a parenthesised subselect, and the
    // result is sorted by its first column. Its columns follow the order of the totals row after
    // the id: lowest, highest and average sum, then the averages of the smallest, largest and
    // middle distance.
    return archive
        .dump("(select cast(Round(Min(ES04_SOMMA),0) as integer) as a, cast(Round(Max(ES04_SOMMA),0) as integer) as b, "
              "cast(Round(avg(ES04_SOMMA),0) as integer) as c, cast(Round(avg(ES04_DIST_MIN),0) as integer) as d, "
              "cast(Round(avg(ES04_DIST_MAX),0) as integer) as e, cast(Round(avg(ES04_DIST_MED),0) as integer) as f "
              "from ES04_STATS)",
              "a")
        .value(0);
}

TEST(DrawStoreTest, FiguresOfADraw) {
    struct Case {
        Five numeri;
        std::array<qint64, 12> figures; // blocks, even, odd, consecutive, sum, min, max, middle
    };
    // Distances are the gaps between neighbours, and the middle one is half of smallest plus
    // largest, rounded down. For 3 9 15 27 40 the gaps are 6, 6, 12 and 13, giving (6 + 13) / 2 =
    // 9. Consecutive counts the gaps of 1, so 10 11 12 gives 2. The last case puts 11, 12, 22, 23
    // and 33 on the edges of the blocks.
    const Case cases[] = {
        {{3, 9, 15, 27, 40}, {2, 1, 1, 1, 0, 1, 4, 0, 94, 6, 13, 9}},
        {{10, 11, 12, 30, 55}, {2, 1, 1, 0, 1, 3, 2, 2, 118, 1, 25, 13}},
        {{1, 2, 3, 4, 5}, {5, 0, 0, 0, 0, 2, 3, 4, 15, 1, 1, 1}},
        {{1, 2, 4, 6, 8}, {5, 0, 0, 0, 0, 4, 1, 1, 21, 1, 2, 1}},
        {{11, 12, 22, 23, 33}, {1, 2, 2, 0, 0, 2, 3, 2, 101, 1, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numeri[0]);
        const mDB::ES04Values v = mDB::DrawFigures(c.numeri);
        const std::array<qint64, 12> got = {v.n01_11,  v.n12_22,      v.n23_33, v.n34_44,  v.n45_55,  v.pari,
                                            v.dispari, v.consecutivi, v.somma,  v.distMin, v.distMax, v.distMed};
        EXPECT_EQ(got, c.figures);
    }
}

TEST(DrawStoreTest, FirstDrawFillsEveryTable) {
    ArchiveFixture archive;
    RecordingRanks ranks;
    ArchiveTotals totals;
    DrawStore::StoreFailure error;
    ASSERT_TRUE(DrawStore::StoreDraw(draw(DateTime(2021, 12, 14, 20, 30), {3, 9, 15, 27, 40}, {2, 8, 21, 33, 50}), 1,
                                     ranks, totals, &error))
        << error.technical().toStdString();

    EXPECT_EQ(archive.dump("ES01_ESTRAZIONI", "rowid"),
              QStringList{"2021|2021-12-14|20:30:00|3|9|15|27|40|2|8|21|33|50|1"});
    // After the twelve figures come the ranks in pairs, delay then frequency, for each number in
    // turn: 103 and 203 belong to 3, 109 and 209 to 9.
    EXPECT_EQ(
        archive.dump("ES04_STATS", "rowid"),
        QStringList{"2021|2021-12-14|20:30:00|2|1|1|1|0|1|4|0|94|6|13|9|103|203|109|209|115|215|127|227|140|240"});
    // With one draw stored, lowest, highest and average sum are all 94, and the yearly row carries
    // the same figures as the overall one.
    EXPECT_EQ(archive.dump("ST01_TOTAL_STATS", "ST01_ID"), QStringList{"1|94|94|94|6|13|9|2|1|1|1|0|1|4|0"});
    EXPECT_EQ(archive.dump("ST02_YEAR_STATS", "ST02_ANNO"), QStringList{"2021|94|94|94|6|13|9|2|1|1|1|0|1|4|0"});
    const QStringList numbers = archive.dump("ST03_NUMBERS", "ST03_NUMBER");
    ASSERT_EQ(numbers.size(), 5);
    EXPECT_EQ(numbers[0], "3|1|2021-12-14|2021|2021-12-14|20:30:00");
    EXPECT_EQ(archive.dump("ST04_YEAR_NUMBERS", "ST04_NUMBER").value(4),
              "5|2021|40|1|2021-12-14|2021|2021-12-14|20:30:00");
    EXPECT_TRUE(archive.dump("ST05_NUM_RITARDI", "ST05_ID").isEmpty()) << "a first outing has no delay";
    EXPECT_EQ(archive.dump("UP01_SYNC", "UP01_ID"), QStringList{"1|2021|2021-12-14|20:30:00|1"});

    // Each list is refilled once, then the ranks are asked number by number, before the draw is counted.
    EXPECT_EQ(ranks.calls.join(' '), "R F r3 f3 r9 f9 r15 f15 r27 f27 r40 f40");
    EXPECT_EQ(ranks.countsSeen, (QList<qint64>{0, 0, 0, 0, 0}));
}

TEST(DrawStoreTest, LaterDrawsAddUpAndRecordOutingDelays) {
    ArchiveFixture archive;
    RecordingRanks ranks;
    ArchiveTotals totals;
    DrawStore::StoreFailure error;
    // The draws straddle a year end, so yearly rows must start afresh while overall counts and
    // delays run on. Number 1 comes out twice in 2022 and three times in all.
    const DrawPage::ParsedDraw draws[] = {
        draw(DateTime(2022, 12, 31, 13, 0), {1, 2, 3, 4, 5}),
        draw(DateTime(2022, 12, 31, 20, 30), {1, 10, 11, 12, 13}),
        draw(DateTime(2023, 1, 2, 9, 5), {2, 20, 21, 22, 23}),
        draw(DateTime(2023, 1, 2, 20, 30), {1, 2, 30, 31, 32}),
    };
    qint64 counter = 0;
    for (const auto& d : draws) {
        ASSERT_TRUE(DrawStore::StoreDraw(d, ++counter, ranks, totals, &error)) << error.technical().toStdString();
    }
    // 1: after draws 1 and 2 (0 between), then 2 and 4 (1 between); 2: after draws 1 and 3, then 3 and 4.
    EXPECT_EQ(archive.dump("ST05_NUM_RITARDI", "ST05_ID"), (QStringList{"1|1|0", "2|2|1", "3|1|1", "4|2|0"}));
    EXPECT_EQ(archive.dump("ST03_NUMBERS", "ST03_NUMBER").value(0), "1|3|2023-01-02|2023|2023-01-02|20:30:00");
    EXPECT_EQ(archive.dump("ST04_YEAR_NUMBERS", "ST04_ANNO, ST04_NUMBER").value(0),
              "1|2022|1|2|2022-12-31|2022|2022-12-31|20:30:00");
    EXPECT_EQ(archive.dump("ST02_YEAR_STATS", "ST02_ANNO"),
              (QStringList{"2022|15|47|31|1|5|3|8|2|0|0|0|4|6|7", "2023|88|96|92|1|23|12|3|3|4|0|0|6|4|6"}));
    // Averages cover all four draws and are rounded to nearest: the sums 15, 47, 88 and 96 make
    // 246, and 246 / 4 = 61.5 is stored as 62.
    EXPECT_EQ(archive.dump("ST01_TOTAL_STATS", "ST01_ID"), QStringList{"1|15|96|62|1|14|7|11|5|4|0|0|10|10|13"});
    EXPECT_EQ(archive.dump("UP01_SYNC", "UP01_ID"), QStringList{"1|2023|2023-01-02|20:30:00|4"});
    // Three earlier draws account for the first 15 entries. Before the fourth, 1 had come out in
    // draws 1 and 2, and 2 in draws 1 and 3.
    EXPECT_EQ(ranks.countsSeen.mid(15), (QList<qint64>{2, 2, 0, 0, 0}));
}

// Every store of a draw lasts, or none does: a failure at any point leaves the archive as it was.
TEST(DrawStoreTest, FailureAnywhereStoresNothingOfTheDraw) {
    struct Case {
        const char* name;
        const char* fault;
        // Expected start of the error's technical text, naming the table and, where it applies,
        // the number being stored.
        const char* step;
        const char* repair;
    };
    // Each fault strikes a different table, so different amounts of work have to be undone. The
    // triggers raise an SQL error; the last case deletes the row instead, and its absence alone
    // must make the store fail. Its repair puts back the values the first draw had left.
    const Case cases[] = {
        {"statistics row", "create trigger f before insert on ES04_STATS begin select raise(abort, 'guasto'); end",
         "Insert_ES04", "drop trigger f"},
        {"year row", "create trigger f before update on ST02_YEAR_STATS begin select raise(abort, 'guasto'); end",
         "ST02_YEAR_STATS", "drop trigger f"},
        {"year-and-number row",
         "create trigger f before insert on ST04_YEAR_NUMBERS when new.ST04_NUMBER = 44 "
         "begin select raise(abort, 'guasto'); end",
         "ST04_YEAR_NUMBERS 44", "drop trigger f"},
        {"outing delay", "create trigger f before insert on ST05_NUM_RITARDI begin select raise(abort, 'guasto'); end",
         "ST05_NUM_RITARDI 9", "drop trigger f"},
        {"no last-sync row", "delete from UP01_SYNC", "UP01_SYNC",
         "insert into UP01_SYNC (UP01_LAST_ANNO, UP01_LAST_DATA, UP01_LAST_ORA, UP01_LAST_COUNTER) "
         "values (2021, '2021-12-14', '20:30:00', 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveFixture archive;
        RankQueries ranks;
        ArchiveTotals totals;
        DrawStore::StoreFailure error;
        ASSERT_TRUE(
            DrawStore::StoreDraw(draw(DateTime(2021, 12, 14, 20, 30), {3, 9, 15, 27, 40}), 1, ranks, totals, &error));
        ASSERT_TRUE(archive.exec(c.fault));
        // Taken after the fault is planted, because one of the faults itself changes the data.
        const QStringList before = archive.dumpDrawTables();

        // Chosen to reach every fault: it falls in the same year as the first draw, so the yearly
        // row is updated rather than inserted; it shares just 9 with it, giving one delay to
        // record; and it contains 44.
        const DrawPage::ParsedDraw second = draw(DateTime(2021, 12, 15, 20, 30), {9, 11, 22, 33, 44});
        EXPECT_FALSE(DrawStore::StoreDraw(second, 2, ranks, totals, &error));
        EXPECT_TRUE(error.technical().startsWith(c.step)) << error.technical().toStdString();
        EXPECT_EQ(archive.dumpDrawTables(), before);

        // Once mended, the same draw stores, and the aggregates carried forward count it exactly once.
        ASSERT_TRUE(archive.exec(c.repair));
        // The totals object is the one that went through the failed attempt, so anything it had
        // kept from that attempt would show up in the aggregates.
        ASSERT_TRUE(DrawStore::StoreDraw(second, 2, ranks, totals, &error)) << error.technical().toStdString();
        // Fields 1 to 6 are the six aggregates; field 0 is the row id.
        EXPECT_EQ(archive.dump("ST01_TOTAL_STATS", "ST01_ID").value(0).section('|', 1, 6),
                  recomputedAggregates(archive));
    }
}

TEST(DrawStoreTest, ARankingThatCannotBeReadRollsTheDrawBack) {
    // The delay list is refilled first and the frequency list second, so 1 fails the former and 2
    // the latter.
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        ArchiveFixture archive;
        RecordingRanks ranks;
        ArchiveTotals totals;
        DrawStore::StoreFailure error;
        const QStringList before = archive.dumpDrawTables();
        ranks.failingRefill = failing;
        EXPECT_FALSE(
            DrawStore::StoreDraw(draw(DateTime(2021, 12, 14, 20, 30), {3, 9, 15, 27, 40}), 1, ranks, totals, &error));
        EXPECT_TRUE(error.step.startsWith("ST03_NUMBERS ")) << error.technical().toStdString();
        EXPECT_EQ(archive.dumpDrawTables(), before) << "nothing of the draw is kept";
        // Refilling stops at the failure: one attempt when the first fails, two when the second
        // does.
        EXPECT_EQ(ranks.calls.filter(QRegularExpression("^[RF]$")).size(), failing);
        EXPECT_TRUE(ranks.calls.last() == "R" || ranks.calls.last() == "F") << "no rank is asked after a failed refill";
    }
}

// One refill of each list per draw gives, draw for draw, the ranks and the lists that a refill before each of the
// ten lookups gave: nothing of the rankings changes between the lookups.
TEST(DrawStoreTest, OneRefillPerListGivesTheRanksOfTenRefills) {
    std::vector<DrawPage::ParsedDraw> draws;
    for (const SyntheticArchive::Draw& d : SyntheticArchive::MakeDraws(60, 7, DateTime(2021, 1, 1), 1)) {
        draws.push_back(draw(d.when(), d.numeri, d.extra));
    }
    RefillingRanks tenRefills;
    const QStringList expected = storedRanks(draws, tenRefills);
    // Two entries per draw for 60 draws. The check also guards the index used next.
    ASSERT_EQ(expected.size(), 120);
    // Entry 118 is the statistics row of the sixtieth draw. Year, date, time and twelve figures
    // fill fields 0 to 14, so the ten ranks start at 15. Were they all 0, the comparison of the
    // two runs would prove little.
    EXPECT_NE(expected[118].section('|', 15), "0|0|0|0|0|0|0|0|0|0") << "the last draw's numbers are ranked";
    RankQueries ranks;
    // Each run builds its own archive and totals, so both start from the same state and differ
    // just in how often the lists are refilled.
    EXPECT_EQ(storedRanks(draws, ranks), expected);
}

TEST(DrawStoreTest, RankQueriesGivePositionsInTheRankings) {
    ArchiveFixture archive;
    RankQueries ranks;
    ArchiveTotals totals;
    DrawStore::StoreFailure error;
    ASSERT_TRUE(DrawStore::StoreDraw(draw(DateTime(2021, 1, 1, 13, 0), {1, 2, 3, 4, 5}), 1, ranks, totals, &error));
    ASSERT_TRUE(DrawStore::StoreDraw(draw(DateTime(2021, 1, 1, 20, 0), {5, 6, 7, 8, 9}), 2, ranks, totals, &error));
    // The second store filled the lists before counting its own draw, so they must be refilled
    // here to include it.
    ASSERT_TRUE(ranks.RefreshRitardatari());
    ASSERT_TRUE(ranks.RefreshFrequenti());
    EXPECT_EQ(ranks.GetPosFrequenza(5), 1) << "the only number out twice";
    // Numbers last out in the same draw tie, so a range is checked instead of an exact place. 5
    // came out again in the second draw, leaving 1 to 4 in places 1 to 4 and 5 to 9 in places 5 to
    // 9.
    EXPECT_GE(ranks.GetPosRitardo(1), 1);
    EXPECT_LE(ranks.GetPosRitardo(1), 4) << "last out in the older draw";
    EXPECT_GE(ranks.GetPosRitardo(6), 5);
    // A number absent from a ranking has position 0, whether it has not come out yet, like 10, or
    // is not a drawable number, like 0.
    EXPECT_EQ(ranks.GetPosRitardo(10), 0);
    EXPECT_EQ(ranks.GetPosFrequenza(0), 0);

    // Stored in the third draw, 5 held those ranks before it was counted.
    ASSERT_TRUE(DrawStore::StoreDraw(draw(DateTime(2021, 1, 2, 13, 0), {5, 10, 20, 30, 40}), 3, ranks, totals, &error));
    const QStringList stats = archive.dump("ES04_STATS", "rowid");
    // Row 2 is the third draw. Fields 15 and 16 hold the delay and frequency ranks of its first
    // number, 5, and field 17 the delay rank of 10.
    const QStringList columns = stats.value(2).split('|');
    EXPECT_GE(columns.value(15).toInt(), 5) << "5 came out in the newest draw, after 1 to 4";
    EXPECT_LE(columns.value(15).toInt(), 9);
    EXPECT_EQ(columns.value(16).toInt(), 1);
    EXPECT_EQ(columns.value(17), "0") << "10 had never come out";
}

} // namespace
