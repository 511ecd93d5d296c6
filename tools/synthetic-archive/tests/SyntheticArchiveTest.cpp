/*
 * Checks the draw generator alone and then whole archives built from it. The GeneratedArchive
 * tests each get a fresh archive of 400 draws, opened read-only, and recompute what the statistics
 * tables should hold from the stored draws. Some do this in SQL, by counting rows that disagree
 * and expecting 0; the delay and rank tests replay the draws in C++ in rowid order. The last test
 * covers the cases where filling and creating must be refused.
 */
#include "SyntheticArchive.h"
#include "SyntheticDraws.h"
#include "data/DbSQLite.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using SyntheticArchive::Draw;

// Building the archive in SetUp gives each test its own file, at the cost of one full Create per
// test. The fixed seed 7 makes any failure repeatable.
class GeneratedArchive : public ::testing::Test {
protected:
    // At four draws a day this spans 100 days, 2000-01-02 to 2000-04-10, so all draws share one
    // year.
    static constexpr qint64 kDraws = 400;

    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QString error;
        m_path = m_folder.filePath(SyntheticArchive::DefaultFileName({kDraws, 7}));
        ASSERT_TRUE(SyntheticArchive::Create(SyntheticArchive::ShippedArchivePath(), m_path, {kDraws, 7}, &error))
            << error.toStdString();
        m_db.setDatabaseFile(m_path);
        ASSERT_TRUE(m_db.Connect(Database::OpenMode::ReadOnly));
    }

    // Runs a query for a single value; fields are indexed from 1. A failed or empty query records
    // a test failure and returns -1, which no caller expects, instead of dereferencing a missing
    // row.
    qint64 integer(const QString& sql) {
        const std::unique_ptr<RecordSet> rs = m_db.select(sql);
        EXPECT_TRUE(rs && rs->rowCount() > 0) << sql.toStdString() << m_db.errorMessage().toStdString();
        return rs && rs->rowCount() > 0 ? rs->idxField(1)->integerValue() : -1;
    }

    // Reads the numbers in insertion order, so the index in the result is the draw's position in
    // time. A failed query gives an empty list, which callers must rule out before relying on it.
    std::vector<std::array<qint64, 5>> drawnNumbers() {
        std::vector<std::array<qint64, 5>> draws;
        const auto rs = m_db.select(QStringLiteral("select ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5 "
                                                   "from ES01_ESTRAZIONI order by rowid"));
        for (; rs && !rs->eof(); rs->moveNext()) {
            draws.push_back({rs->idxField(1)->integerValue(), rs->idxField(2)->integerValue(),
                             rs->idxField(3)->integerValue(), rs->idxField(4)->integerValue(),
                             rs->idxField(5)->integerValue()});
        }
        return draws;
    }

    // Declared before m_db so that it is destroyed after it: the folder is deleted only once the
    // database object is gone.
    QTemporaryDir m_folder;
    QString m_path;
    DbSQLite m_db;
};

TEST(SyntheticDraws, SameSeedSameDrawsInOrderWithAscendingDistinctNumbers) {
    const std::vector<Draw> first = SyntheticArchive::MakeDraws(50, 3, DateTime(2000, 1, 2), 1);
    const std::vector<Draw> again = SyntheticArchive::MakeDraws(50, 3, DateTime(2000, 1, 2), 1);
    const std::vector<Draw> other = SyntheticArchive::MakeDraws(50, 4, DateTime(2000, 1, 2), 1);
    ASSERT_EQ(first.size(), 50u);
    bool differs = false;
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i].numeri, again[i].numeri);
        EXPECT_EQ(first[i].extra, again[i].extra);
        // One difference over the 50 draws is enough, since two seeds may agree on a single draw
        // by chance.
        differs = differs || first[i].numeri != other[i].numeri;
        EXPECT_EQ(first[i].counter, static_cast<qint64>(i) + 1);
        for (const auto& five : {first[i].numeri, first[i].extra}) {
            EXPECT_TRUE(std::is_sorted(five.begin(), five.end()));
            EXPECT_EQ(std::set<qint64>(five.begin(), five.end()).size(), 5u);
            EXPECT_GE(five.front(), 1);
            EXPECT_LE(five.back(), 55);
        }
        EXPECT_EQ(first[i].ora.size(), 8);
        if (i > 0) {
            // Date and time are compared as one text; the zero-padded ora makes text order match
            // time order within a day.
            const auto key = [](const Draw& d) { return d.data.sqlDate() + d.ora; };
            EXPECT_LT(key(first[i - 1]), key(first[i]));
        }
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(first[0].ora, QStringLiteral("09:00:00"));
    EXPECT_EQ(first[0].data, DateTime(2000, 1, 2));
    // Index 3 is the fourth and last draw of the first day, which also shows when() taking hour
    // and minute from ora.
    EXPECT_EQ(first[3].when(), DateTime(2000, 1, 2, 20, 30));
}

TEST_F(GeneratedArchive, DrawsFollowTheLastSyncRowAndMoveIt) {
    EXPECT_EQ(integer(QStringLiteral("select count(*) from ES01_ESTRAZIONI")), kDraws);
    // The join on year, date and time reaches 400 only if the draws find their statistics row
    // under the same key.
    EXPECT_EQ(integer(QStringLiteral("select count(*) from ES04_STATS join ES01_ESTRAZIONI on ES04_ANNO = ES01_ANNO "
                                     "and ES04_DATA = ES01_DATA and ES04_ORA = ES01_ORA")),
              kDraws);
    // The shipped last-sync row names counter 0 on 2000-01-01.
    EXPECT_EQ(integer(QStringLiteral("select count(*) from ES01_ESTRAZIONI where ES01_COUNTER <> rowid")), 0);
    EXPECT_EQ(integer(QStringLiteral("select min(ES01_DATA) = '2000-01-02' from ES01_ESTRAZIONI")), 1);
    // The sync row must match one draw in all four columns, and that draw must be the last, with
    // counter 400.
    EXPECT_EQ(integer(QStringLiteral("select count(*) from UP01_SYNC join ES01_ESTRAZIONI on ES01_ANNO = "
                                     "UP01_LAST_ANNO and ES01_DATA = UP01_LAST_DATA and ES01_ORA = UP01_LAST_ORA "
                                     "and ES01_COUNTER = UP01_LAST_COUNTER where ES01_COUNTER = %1")
                          .arg(kDraws)),
              1);
}

// Runs the same checks on the overall table and the per-year one; the table prefix is substituted
// into the column names.
TEST_F(GeneratedArchive, NumberRowsCountTheDrawsAndNameTheLatest) {
    for (const QString& table : {QStringLiteral("ST03"), QStringLiteral("ST04")}) {
        SCOPED_TRACE(table.toStdString());
        // Per-year rows may only be compared with draws of their own year, so ST04 needs this
        // extra condition.
        const QString scope =
            table == QStringLiteral("ST04") ? QStringLiteral(" and ES01_ANNO = ST04_ANNO") : QString();
        // The condition that a draw contains the row's number. It becomes %3 in both queries
        // below, inside a subquery, where it can refer to columns of the outer row.
        const QString holds =
            QStringLiteral("%1_NUMBER in (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5)%2").arg(table, scope);
        EXPECT_EQ(integer(QStringLiteral("select count(*) from %1_%2 where %1_COUNT <> (select count(*) from "
                                         "ES01_ESTRAZIONI where %3)")
                              .arg(table,
                                   table == QStringLiteral("ST03") ? QStringLiteral("NUMBERS")
                                                                   : QStringLiteral("YEAR_NUMBERS"),
                                   holds)),
                  0);
        // Joining date, time and year into one text compares them all with the newest draw holding
        // the number, the one with the highest counter. The last condition checks that the two
        // date columns agree.
        EXPECT_EQ(integer(QStringLiteral("select count(*) from %1_%2 where %1_LAST || %1_LAST_ORA || %1_LAST_ANNO "
                                         "<> (select ES01_DATA || ES01_ORA || ES01_ANNO from ES01_ESTRAZIONI where %3 "
                                         "order by ES01_COUNTER desc limit 1) or %1_LAST <> %1_LAST_DATA")
                              .arg(table,
                                   table == QStringLiteral("ST03") ? QStringLiteral("NUMBERS")
                                                                   : QStringLiteral("YEAR_NUMBERS"),
                                   holds)),
                  0);
    }
    EXPECT_EQ(integer(QStringLiteral("select count(*) from ST03_NUMBERS")), 55);
}

TEST_F(GeneratedArchive, TotalsAddUpTheStatisticsRows) {
    QStringList differences;
    for (const char* column : {"01_11", "12_22", "23_33", "34_44", "45_55", "PARI", "DISPARI", "CONSECUTIVI"}) {
        // Each entry is true when a total disagrees, for example ST01_01_11 against the sum of
        // ES04_01_11. Joined with "or", they make the count below nonzero if any column is off.
        differences.append(QStringLiteral("ST01_%1 <> (select sum(ES04_%1) from ES04_STATS)").arg(column));
    }
    // The stored averages are whole numbers, so the recomputed average must be rounded the same
    // way before comparing.
    differences.append(QStringLiteral("ST01_SOMMA_MED <> (select Round(avg(ES04_SOMMA), 0) from ES04_STATS)"));
    differences.append(QStringLiteral("ST01_DIST_MAX_MED <> (select Round(avg(ES04_DIST_MAX), 0) from ES04_STATS)"));
    EXPECT_EQ(integer(QStringLiteral("select count(*) from ST01_TOTAL_STATS where ") +
                      differences.join(QStringLiteral(" or "))),
              0);
    EXPECT_EQ(integer(QStringLiteral("select count(*) from ST02_YEAR_STATS where ST02_PARI <> (select sum(ES04_PARI) "
                                     "from ES04_STATS where ES04_ANNO = ST02_ANNO) or ST02_SOMMA_MIN <> (select "
                                     "min(ES04_SOMMA) from ES04_STATS where ES04_ANNO = ST02_ANNO)")),
              0);
    // Each draw adds five to the two columns together, so 400 draws give 2000 whatever the split.
    EXPECT_EQ(integer(QStringLiteral("select sum(ST02_PARI + ST02_DISPARI) from ST02_YEAR_STATS")), 5 * kDraws);
}

// Replays the draws: each outing after the first has a delay row, in draw order, counting the draws between.
TEST_F(GeneratedArchive, DelaysCountTheDrawsBetweenOutings) {
    const auto draws = drawnNumbers();
    ASSERT_EQ(draws.size(), static_cast<size_t>(kDraws));
    std::vector<std::pair<qint64, qint64>> expected;
    std::map<qint64, size_t> last;
    for (size_t i = 0; i < draws.size(); ++i) {
        for (const qint64 n : draws[i]) {
            // A first outing has no earlier draw to count from, so it only sets the starting
            // point.
            if (last.count(n) != 0) {
                // Drawn at index 2 and again at 6 gives 6 - 2 - 1 = 3; in consecutive draws it
                // gives 0.
                expected.emplace_back(n, static_cast<qint64>(i - last[n] - 1));
            }
            last[n] = i;
        }
    }
    std::vector<std::pair<qint64, qint64>> stored;
    const auto rs =
        m_db.select(QStringLiteral("select ST05_NUMBER, ST05_RITARDO from ST05_NUM_RITARDI order by ST05_ID"));
    for (; rs && !rs->eof(); rs->moveNext()) {
        stored.emplace_back(rs->idxField(1)->integerValue(), rs->idxField(2)->integerValue());
    }
    // Compares the whole sequences, so a missing, extra or misplaced row fails too. Within a draw
    // the rows must follow the order of the number columns.
    EXPECT_EQ(stored, expected);
}

// The stored ranks are those of the rankings before the draw was counted: a number never drawn before has 0, a
// frequency rank lies among the numbers with the same earlier count, and a delay rank among the numbers last drawn
// in the same draw (every draw has a date and time of its own).
TEST_F(GeneratedArchive, RankColumnsDescribeTheRankingsBeforeEachDraw) {
    const auto draws = drawnNumbers();
    const auto rs = m_db.select(QStringLiteral("select * from ES04_STATS order by rowid"));
    ASSERT_TRUE(rs);
    std::map<qint64, qint64> counts;
    std::map<qint64, size_t> lastDraw;
    // The statistics rows advance in step with i, which pairs them with the draws by rowid order.
    for (size_t i = 0; i < draws.size(); ++i, rs->moveNext()) {
        SCOPED_TRACE(i);
        for (size_t k = 0; k < 5; ++k) {
            const qint64 n = draws[i][k];
            const qint64 freq = rs->field(QStringLiteral("ES04_NUM%1_FREQ_POS").arg(k + 1))->integerValue();
            const qint64 rit = rs->field(QStringLiteral("ES04_NUM%1_RIT_POS").arg(k + 1))->integerValue();
            // Besides checking the zeros, skipping here means the lookups by n below find existing
            // entries and do not insert into the maps while they are iterated.
            if (counts.count(n) == 0) {
                EXPECT_EQ(freq, 0);
                EXPECT_EQ(rit, 0);
                continue;
            }
            // Ties leave the exact rank open, so only bounds are checked. With earlier counts 5,
            // 4, 4, 2, a number with count 4 has higher = 1 and atLeast = 3, so rank 2 or 3
            // passes.
            qint64 higher = 0;
            qint64 atLeast = 0;
            for (const auto& [other, count] : counts) {
                higher += count > counts[n] ? 1 : 0;
                atLeast += count >= counts[n] ? 1 : 0;
            }
            EXPECT_GT(freq, higher);
            EXPECT_LE(freq, atLeast);
            // The same bounds for delays, where the number last drawn longest ago ranks first.
            // With last draws 2, 6, 6, 9, a number last drawn at 6 may rank 2 or 3.
            qint64 drawnBefore = 0;
            qint64 drawnNoLater = 0;
            for (const auto& [other, last] : lastDraw) {
                drawnBefore += last < lastDraw[n] ? 1 : 0;
                drawnNoLater += last <= lastDraw[n] ? 1 : 0;
            }
            EXPECT_GT(rit, drawnBefore);
            EXPECT_LE(rit, drawnNoLater);
        }
        // Counted only after all five numbers are checked, because the ranks describe the state
        // before this draw.
        for (const qint64 n : draws[i]) {
            ++counts[n];
            lastDraw[n] = i;
        }
    }
}

TEST(SyntheticArchiveFill, RefusesAnArchiveThatHoldsDraws) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("synthetic.s3db"));
    QString error;
    ASSERT_TRUE(SyntheticArchive::Create(SyntheticArchive::ShippedArchivePath(), path, {3, 1}, &error));
    DbSQLite db;
    db.setDatabaseFile(path);
    ASSERT_TRUE(db.Connect());
    EXPECT_FALSE(SyntheticArchive::Fill(db, {3, 1}, &error));
    EXPECT_FALSE(error.isEmpty());
    // The file from the first Create still exists, and Create must refuse an existing target.
    EXPECT_FALSE(SyntheticArchive::Create(SyntheticArchive::ShippedArchivePath(), path, {3, 1}, &error));
}

} // namespace
