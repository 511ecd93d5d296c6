// Reading a saved system's columns at once or on a worker.
#include "saved/SystemColumnsLoad.h"

#include <QTest>

#include "SavedTestSupport.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"

namespace {

using LoadTest = SavedPageTest;

// Waits up to ten seconds with the event loop running, so a worker can finish and report; a read
// that is already done passes the wait directly. After a failed read the result is empty.
std::optional<userDB::SavedColumns> readAll(SystemColumnsLoad& load) {
    EXPECT_TRUE(QTest::qWaitFor([&load] { return load.isDone(); }, 10000));
    return load.takeColumns();
}

// The rows stored decide where the columns are read, whatever the header counts.
TEST_F(LoadTest, AWorkerAndAReadAtOnceGiveTheSameColumnsAsStoredWhateverTheHeaderCounts) {
    // Exactly as many rows as the threshold, so the limit itself is checked to go to the worker.
    constexpr qint64 kLarge = SystemColumnsLoad::kBackgroundFrom;
    const qint64 large = addLargeSystem("Grande", "2024-03-01", "1,2,3,4,5,6", kLarge);
    // Column 3 is missing, so a column's number cannot be taken for its place, and the 56 checks
    // that a number is kept as stored.
    const qint64 small = addSystem("Con un 56", "2024-03-01", "1,2,3,4,5,6",
                                   {{1, {1, 2, 3, 4, 5}}, {2, {2, 3, 4, 5, 56}}, {4, {2, 3, 4, 5, 6}}});
    const struct {
        qint64 id;
        qint64 headerColumns;
        bool onWorker;
        qsizetype columns;
        userDB::SavedColumns::Numbers second; // the numbers of the second column
    } cases[] = {
        {large, 0, true, kLarge, {3, 4, 5, 6, 7}},        {large, 1, true, kLarge, {3, 4, 5, 6, 7}},
        {large, kLarge, true, kLarge, {3, 4, 5, 6, 7}},   {large, kLarge + 1, true, kLarge, {3, 4, 5, 6, 7}},
        {large, 99999999, true, kLarge, {3, 4, 5, 6, 7}}, {small, 0, false, 3, {2, 3, 4, 5, 56}},
        {small, 2, false, 3, {2, 3, 4, 5, 56}},           {small, kLarge, false, 3, {2, 3, 4, 5, 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("system %1 of %2 columns").arg(c.id).arg(c.headerColumns).toStdString());
        SystemColumnsLoad load(c.id, c.headerColumns);
        EXPECT_EQ(load.readsOnWorker(), c.onWorker);
        const std::optional<userDB::SavedColumns> columns = readAll(load);
        EXPECT_TRUE(load.failure().isEmpty());
        ASSERT_TRUE(columns.has_value());
        ASSERT_EQ(columns->size(), c.columns);
        // Index 1 is the second column. In the large system it holds 1 + 2 % 51 = 3 and the four
        // numbers after it.
        EXPECT_EQ(columns->columnNumber(1), 2);
        EXPECT_EQ(columns->numbers(1), c.second);
    }
}

// A worker's progress is that of the rows stored: a header that counts fewer columns is no total to tell it by.
TEST_F(LoadTest, AWorkerTellsItsProgressOverTheRowsStored) {
    constexpr qint64 kLarge = SystemColumnsLoad::kBackgroundFrom;
    const qint64 large = addLargeSystem("Grande", "2024-03-01", "1,2,3,4,5,6", kLarge);
    // The 81 expected below is 16384 * 100 / 20000 = 81.92 cut to a whole number; a total of 0 or
    // 1 taken from the header could not give it.
    for (const qint64 headerColumns : {qint64{0}, qint64{1}, kLarge}) {
        SCOPED_TRACE(headerColumns);
        SystemColumnsLoad load(large, headerColumns);
        ASSERT_TRUE(load.readsOnWorker());
        ASSERT_TRUE(readAll(load).has_value());
        // The last report, after 16384 of the 20000 rows.
        EXPECT_EQ(load.percentRead(), 81);
    }
}

TEST_F(LoadTest, AFailedReadGivesNoColumnsAndSaysWhy) {
    ASSERT_TRUE(user.run("drop table SS02_COLONNE;"));
    for (const qint64 headerColumns : {qint64{0}, SystemColumnsLoad::kBackgroundFrom}) {
        SCOPED_TRACE(headerColumns);
        // The log is emptied so that each pass sees its own lines.
        log.clear();
        SystemColumnsLoad load(1, headerColumns);
        EXPECT_FALSE(readAll(load).has_value());
        // The count fails first and is logged, yet the read is still tried and logs its own
        // failure.
        EXPECT_EQ(log.lines(), (QStringList{"userDB.countSystemColumns - 1 - no such table: SS02_COLONNE",
                                            "1 - no such table: SS02_COLONNE"}));
        EXPECT_EQ(load.failure(), "errore del database (no such table: SS02_COLONNE)");
    }
}

TEST_F(LoadTest, AWorkerThatCannotOpenTheFileSaysSo) {
    const qint64 large = addLargeSystem("Grande", "2024-03-01", "1,2,3,4,5,6", SystemColumnsLoad::kBackgroundFrom);
    // The system is stored while the name is right; the name set here is the one a worker opens
    // its own connection by, and no such file exists.
    userDB::uDB->setDatabaseFile(user.path() + QStringLiteral(".missing"));
    SystemColumnsLoad load(large, SystemColumnsLoad::kBackgroundFrom);
    EXPECT_FALSE(readAll(load).has_value());
    EXPECT_TRUE(log.contains(QStringLiteral("contSistemiSalvati - cannot read the columns of system %1").arg(large)));
    EXPECT_EQ(load.failure(), QString::fromUtf8("il file non si può aprire"));
}

} // namespace
