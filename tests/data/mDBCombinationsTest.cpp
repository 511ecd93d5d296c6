/*
 * Checks the queries that count how often listed pairs, triples and twin numbers come out together
 * in the stored draws. Small hand-written archives pin exact counts, the order of the rows, and
 * what comes back for no rows or a failed query. A random archive then compares each query with
 * DefiningStatement, which spells the rule out position by position. kLists ties each key table to
 * its query so that loops can run the same checks on each, and replaceKeys swaps a table's keys to
 * try repeated and malformed ones.
 */
#include "StatisticsFixture.h"

#include "data/mDB.h"
#include "data/mDBStatistics.h"

#include <random>

namespace {

using Counts = std::vector<QVariantList>;

struct KeyList {
    const char* table;
    const char* column;
    int size; // numbers per key; 1 compares by value
    // The pointer takes no argument, so it selects the overload without a connection parameter.
    std::unique_ptr<RecordSet> (*query)();
};

// The order matters: one test picks the pairs as entry 0 and the single twins as entry 2.
const KeyList kLists[] = {
    {"TB02_STATS_DOPPIE", "TB02_NUMS", 2, &mDB::GetRs_StatsFreqAmbi},
    {"TB03_STATS_TRIPLE", "TB03_NUMS", 3, &mDB::GetRs_StatsFreqTerni},
    {"TB06_STATS_GEMELLI_1", "TB06_NUMS", 1, &mDB::GetRs_StatsFreqGemelli1},
    {"TB07_STATS_GEMELLI_2", "TB07_NUMS", 2, &mDB::GetRs_StatsFreqGemelli2},
    {"TB08_STATS_GEMELLI_3", "TB08_NUMS", 3, &mDB::GetRs_StatsFreqGemelli3},
};

// The statement that defines the counts: every draw meets every key, and a meeting counts when the text of some
// positions of the draw equals the key.
QString DefiningStatement(const KeyList& list) {
    QStringList conditions;
    // Positions are taken only in rising order, a < b < c, which gives 5, 10 or 10 conditions for
    // sizes 1, 2 and 3. A draw stored as 7, 11 therefore meets the key 7-11 but not 11-7.
    for (int a = 1; a <= 5; ++a) {
        if (list.size == 1) {
            conditions.append(QStringLiteral("ES01_NUM%1 = %2").arg(a).arg(list.column));
            continue;
        }
        for (int b = a + 1; b <= 5; ++b) {
            if (list.size == 2) {
                conditions.append(
                    QStringLiteral("ES01_NUM%1 || '-' || ES01_NUM%2 = %3").arg(a).arg(b).arg(list.column));
                continue;
            }
            for (int c = b + 1; c <= 5; ++c) {
                conditions.append(QStringLiteral("ES01_NUM%1 || '-' || ES01_NUM%2 || '-' || ES01_NUM%3 = %4")
                                      .arg(a)
                                      .arg(b)
                                      .arg(c)
                                      .arg(list.column));
            }
        }
    }
    // The join has no condition of its own, so the where clause alone decides which meetings
    // remain. Joined by "or", the conditions count a draw once per key row even if several
    // positions match, while a key listed twice makes two rows and counts double. A NULL number
    // makes its comparison NULL, which never counts.
    return QStringLiteral("select %1 as Assieme, count(%1) as TotVolte\nfrom ES01_ESTRAZIONI\ninner join %2\nwhere %3\n"
                          "group by %1\norder by 2 desc")
        .arg(list.column, list.table, conditions.join(QStringLiteral("\nor ")));
}

void ExpectDescendingCounts(const Counts& rows) {
    // Starting at 1 lets a result with no row or one row pass without reading outside it.
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i - 1][1].toLongLong(), rows[i][1].toLongLong());
    }
}

class mDBCombinationsTest : public StatisticsTest {
protected:
    // The key list replaced by these keys, in a table that allows a key twice (an index keeps the defining
    // statement fast).
    void replaceKeys(const KeyList& list, const QStringList& keys) {
        // Keys are pasted in as SQL literals, so text keys must bring their own quotes. The column
        // type matters too: an INTEGER column turns '23' into the number 23 but keeps 'x' as text.
        QString sql =
            QStringLiteral("begin;\ndrop table %1;\ncreate table %1 (%2 %3);\ncreate index IX_TEST_%1 on %1 (%2);\n")
                .arg(list.table, list.column, list.size == 1 ? QStringLiteral("INTEGER") : QStringLiteral("TEXT"));
        for (const QString& key : keys) {
            sql += QStringLiteral("insert into %1 values (%2);\n").arg(list.table, key);
        }
        run(sql + QStringLiteral("commit;"));
    }
};

TEST_F(mDBCombinationsTest, OneDrawCountsItsPairsTriplesAndTwins) {
    addDraws({{7, 11, 23, 41, 55}});
    // The extra numbers are twins as well. If a query counted them, 22, 33 and 44 would show up
    // below and the twin triples would not be empty.
    run("update ES01_ESTRAZIONI set ES01_NUM1_EXT = 22, ES01_NUM2_EXT = 33, ES01_NUM3_EXT = 44;");
    auto pairs = mDB::GetRs_StatsFreqAmbi();
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairs->columnNames(), (QStringList{"Assieme", "TotVolte"}));
    Counts expectedPairs;
    // Keys are in text order, as in the sorted rows, so "7-11" comes after "41-55".
    for (const char* key : {"11-23", "11-41", "11-55", "23-41", "23-55", "41-55", "7-11", "7-23", "7-41", "7-55"}) {
        expectedPairs.push_back({QString::fromLatin1(key), 1LL});
    }
    EXPECT_EQ(SortedRows(pairs.get()), expectedPairs);
    // Five numbers hold ten different triples.
    EXPECT_EQ(Rows(mDB::GetRs_StatsFreqTerni().get()).size(), 10u);
    EXPECT_EQ(SortedRows(mDB::GetRs_StatsFreqGemelli1().get()), (Counts{{11LL, 1LL}, {55LL, 1LL}}));
    EXPECT_EQ(Rows(mDB::GetRs_StatsFreqGemelli2().get()), (Counts{{"11-55", 1LL}}));
    // Only 11 and 55 are twins in this draw, so no triple of twins exists. No rows gives null, and
    // the empty log sets that apart from a failure.
    EXPECT_EQ(mDB::GetRs_StatsFreqGemelli3(), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(mDBCombinationsTest, CountsComeMostFrequentFirst) {
    // The pair 1-2 is in the first three draws. The triples 1-2-3 and 11-22-33 are in two draws
    // each, so either may come first.
    addDraws({{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}, {1, 2, 3, 9, 10}, {11, 22, 33, 44, 55}, {11, 22, 33, 40, 50}});
    const Counts pairs = Rows(mDB::GetRs_StatsFreqAmbi().get());
    ASSERT_FALSE(pairs.empty());
    EXPECT_EQ(pairs.front(), (QVariantList{"1-2", 3LL}));
    ExpectDescendingCounts(pairs);
    const QVariantList triple = Rows(mDB::GetRs_StatsFreqTerni().get()).front();
    EXPECT_TRUE(triple == (QVariantList{"1-2-3", 2LL}) || triple == (QVariantList{"11-22-33", 2LL}));
    const Counts twinTriples = Rows(mDB::GetRs_StatsFreqGemelli3().get());
    // The fourth draw holds the five twins and so gives all ten triples; the fifth only adds a
    // second 11-22-33.
    ASSERT_EQ(twinTriples.size(), 10u);
    EXPECT_EQ(twinTriples.front(), (QVariantList{"11-22-33", 2LL}));
}

TEST_F(mDBCombinationsTest, KeyListedTwiceCountsTwiceAndMalformedKeysNever) {
    addDraws({{7, 11, 23, 41, 55}, {3, 7, 11, 20, 30}, {7, 8, 23, 40, 41}});
    // 7-11 is in two draws and listed twice, which makes 4; 7-23 is in two draws and listed once,
    // which makes 2. The variants with a zero, spaces or swapped numbers differ as text and match
    // nothing.
    replaceKeys(kLists[0], {"'7-11'", "'7-11'", "'7-23'", "'07-23'", "'23-7'", "'7 - 23'", "' 7-23'", "'7-23 '",
                            "'7--23'", "'7'", "''", "'41-55'"});
    EXPECT_EQ(SortedRows(mDB::GetRs_StatsFreqAmbi().get()), (Counts{{"41-55", 1LL}, {"7-11", 4LL}, {"7-23", 2LL}}));
    // Single keys compare by value: '23' is stored as a number and finds its two draws, while 'x'
    // equals no number.
    replaceKeys(kLists[2], {"11", "11", "'23'", "'x'"});
    EXPECT_EQ(SortedRows(mDB::GetRs_StatsFreqGemelli1().get()), (Counts{{11LL, 4LL}, {23LL, 2LL}}));
}

TEST_F(mDBCombinationsTest, EmptyArchiveGivesNothingAndFailuresAreLoggedWithTheirName) {
    for (const KeyList& list : kLists) {
        EXPECT_EQ(list.query(), nullptr) << list.table;
    }
    EXPECT_TRUE(log.lines().isEmpty());
    run("drop table TB03_STATS_TRIPLE; drop table TB07_STATS_GEMELLI_2;");
    EXPECT_EQ(mDB::GetRs_StatsFreqTerni(), nullptr);
    EXPECT_EQ(mDB::GetRs_StatsFreqGemelli2(), nullptr);
    // A failed query also returns null, so only the log line tells it from an empty archive.
    EXPECT_EQ(log.lines(), (QStringList{"mDB.GetRs_StatsFreqTerni - 1 - no such table: TB03_STATS_TRIPLE",
                                        "mDB.GetRs_StatsFreqGemelli2 - 1 - no such table: TB07_STATS_GEMELLI_2"}));
}

TEST_F(mDBCombinationsTest, ExplicitConnectionCountsTheSame) {
    addDraws({{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}, {11, 22, 33, 44, 55}});
    // A query that had to write to the archive would fail on this connection.
    const auto readOnly = archive.database().connect(Database::OpenMode::ReadOnly);
    EXPECT_EQ(SortedRows(mDB::GetRs_StatsFreqAmbi(*readOnly).get()), SortedRows(mDB::GetRs_StatsFreqAmbi().get()));
    EXPECT_EQ(SortedRows(mDB::GetRs_StatsFreqTerni(*readOnly).get()), SortedRows(mDB::GetRs_StatsFreqTerni().get()));
    EXPECT_EQ(SortedRows(mDB::GetRs_StatsFreqGemelli1(*readOnly).get()),
              SortedRows(mDB::GetRs_StatsFreqGemelli1().get()));
    EXPECT_EQ(SortedRows(mDB::GetRs_StatsFreqGemelli2(*readOnly).get()),
              SortedRows(mDB::GetRs_StatsFreqGemelli2().get()));
    EXPECT_EQ(SortedRows(mDB::GetRs_StatsFreqGemelli3(*readOnly).get()),
              SortedRows(mDB::GetRs_StatsFreqGemelli3().get()));
}

// The faster statement gives the rows of the defining one on a random archive: mostly ordinary draws, some with
// a number twice, zeros, negative numbers, numbers above 55 or a NULL, and key lists with repeated and malformed
// keys besides their own.
TEST_F(mDBCombinationsTest, SameRowsAsTheDefiningStatementOnARandomArchive) {
    // The fixed seed gives the same archive on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    auto number = [&]() -> QString {
        // Of 40 kinds, one gives NULL, one gives 0 down to -11 and one gives 56 to 105; the other
        // 37 give an ordinary number from 1 to 55.
        const int kind = static_cast<int>(random() % 40);
        if (kind == 0) {
            return QStringLiteral("NULL");
        }
        if (kind == 1) {
            return QString::number(-static_cast<int>(random() % 12));
        }
        if (kind == 2) {
            return QString::number(56 + static_cast<int>(random() % 50));
        }
        return QString::number(1 + static_cast<int>(random() % 55));
    };
    QString sql = QStringLiteral("begin;\n");
    for (int i = 0; i < 400; ++i) {
        QStringList numbers;
        for (int k = 0; k < 5; ++k) {
            numbers.append(number());
        }
        if (i % 9 == 0) {
            numbers[3] = numbers[1];
        }
        // Draws rich in twins are needed, or the twin triples would hardly ever match. The fourth
        // number stays random, or equal to the old second one where both rules apply, as at i =
        // 45.
        if (i % 5 == 0) {
            numbers = {"11", "22", "33", numbers[3], "55"};
        }
        sql += QStringLiteral("insert into ES01_ESTRAZIONI (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5, "
                              "ES01_NUM1_EXT) values (%1, 22);\n")
                   .arg(numbers.join(QStringLiteral(", ")));
    }
    run(sql + QStringLiteral("commit;"));
    // Some of these can still equal the text of an odd draw: '-1-5' matches -1 followed by 5, and
    // '0-0' matches two zeros. Both statements must agree on those too.
    const QStringList malformed = {"'07-23'", "'23-7'",     "'7 - 23'", "'-1-5'", "'5--1'", "'-3--3'", "'1-2-3-'",
                                   "'60-61'", "'11-22-33'", "'1.5-2'",  "''",     "'22'",   "'0-0'",   "'11-11'"};
    for (const KeyList& list : kLists) {
        SCOPED_TRACE(list.table);
        // quote() returns each key as an SQL literal, ready for replaceKeys to insert again.
        const QString copy = QStringLiteral("select quote(%1) from %2").arg(list.column, list.table);
        QStringList keys;
        for (const QVariantList& row : Rows(mDB::DB->select(copy).get())) {
            keys.append(row[0].toString());
        }
        keys += malformed;
        // The first three keys are now listed twice, so their counts must double.
        keys += keys.mid(0, 3);
        if (list.size == 1) {
            // These match by value, and '33' becomes a further 33 in the INTEGER column.
            keys += {"0", "-3", "60", "'33'"};
        }
        replaceKeys(list, keys);
        auto defining = mDB::DB->select(DefiningStatement(list));
        ASSERT_NE(defining, nullptr);
        // The unsorted rows are kept to check the order by count. The comparison below sorts both
        // sides, since the order among equal counts is open.
        const Counts faster = Rows(list.query().get());
        ASSERT_FALSE(faster.empty());
        ExpectDescendingCounts(faster);
        EXPECT_EQ(SortedRows(list.query().get()), SortedRows(defining.get()));
    }
}

} // namespace
