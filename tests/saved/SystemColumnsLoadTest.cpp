// Reading a saved system's columns at once or on a worker.
#include "saved/SystemColumnsLoad.h"

#include <QTest>

#include "SavedTestSupport.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"

namespace {

using LoadTest = SavedPageTest;

std::optional<userDB::SavedColumns> readAll(SystemColumnsLoad& load) {
    EXPECT_TRUE(QTest::qWaitFor([&load] { return load.isDone(); }, 10000));
    return load.takeColumns();
}

TEST_F(LoadTest, AWorkerReadsWhatAReadAtOnceReadsWhateverTheHeaderSays) {
    const qint64 id = addSystem("Sistema", "2024-03-01", "1,2,3,4,5,6",
                                {{1, {1, 2, 3, 4, 5}}, {2, {2, 3, 4, 5, 56}}, {4, {2, 3, 4, 5, 6}}});
    for (const qint64 expected : {qint64{0}, qint64{2}, SystemColumnsLoad::kBackgroundFrom, qint64{99999999}}) {
        SCOPED_TRACE(expected);
        log.clear();
        SystemColumnsLoad load(id, expected);
        EXPECT_EQ(load.idSistema(), id);
        const std::optional<userDB::SavedColumns> columns = readAll(load);
        ASSERT_TRUE(columns.has_value());
        ASSERT_EQ(columns->size(), 2);
        EXPECT_EQ(columns->columnNumber(1), 4);
        EXPECT_EQ(columns->numbers(1), (userDB::SavedColumns::Numbers{2, 3, 4, 5, 6}));
        EXPECT_EQ(log.lines(), QStringList{QStringLiteral("userDB.readSystemColumns - system %1: 1 columns left out, "
                                                          "not five numbers from 1 to 55 (first: column 2)")
                                               .arg(id)});
    }
}

TEST_F(LoadTest, AFailedReadGivesNoColumnsAndOneLogLine) {
    ASSERT_TRUE(user.run("drop table SS02_COLONNE;"));
    for (const qint64 expected : {qint64{0}, SystemColumnsLoad::kBackgroundFrom}) {
        SCOPED_TRACE(expected);
        log.clear();
        SystemColumnsLoad load(1, expected);
        EXPECT_FALSE(readAll(load).has_value());
        EXPECT_EQ(log.lines(), QStringList{"1 - no such table: SS02_COLONNE"});
    }
}

TEST_F(LoadTest, AWorkerThatCannotOpenTheFileSaysSo) {
    userDB::uDB->setDatabaseFile(user.path() + QStringLiteral(".missing"));
    SystemColumnsLoad load(1, SystemColumnsLoad::kBackgroundFrom);
    EXPECT_FALSE(readAll(load).has_value());
    EXPECT_TRUE(log.contains("contSistemiSalvati - cannot read the columns of system 1"));
}

} // namespace
