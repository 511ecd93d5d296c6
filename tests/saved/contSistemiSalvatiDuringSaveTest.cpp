// The list and the selected system while a save runs on a file that keeps its rollback journal (a folder where the
// log's shared memory cannot be mapped): such a save locks readers out for most of its length. The list keeps what it
// shows and is reloaded once the save is over; a system selected meanwhile is read on the worker, with the progress
// bar, once the save is over; nothing is left empty without a word.
#include "FullDisk.h"
#include "ListGridTexts.h"
#include "SavedTestSupport.h"
#include "SyntheticColumn.h"

#include <QProgressBar>
#include <QTest>

#include "creator/SystemSaver.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"

namespace {

const QString kSaving = QStringLiteral("è in corso il salvataggio di un sistema: riprova quando sarà finito");

class DuringSaveTest : public SavedPageTest {
protected:
    DuringSaveTest() {
        // The user database opened again where no shared memory can be mapped: it keeps its rollback journal.
        userDB::uDB = user.connect();
        EXPECT_FALSE(userDB::uDB->useWriteAheadLog());
    }

    QStringList listedNames() const {
        QStringList names;
        for (int row = 0; row < page->grdSistemi()->rowCount(); ++row)
            names.append(rowCells(*page->grdSistemi(), row).value(2));
        return names;
    }

    qint64 selectedId() const {
        return rowCells(*page->grdSistemi(), page->grdSistemi()->listIndex()).value(0).toLongLong();
    }

    const RefusedSharedMemory refused;
};

// A connection of its own that holds the file's writes and has the file locked, as a save of the largest system does
// once its cache has spilled into the file.
TEST_F(DuringSaveTest, TheListKeepsItsRowsAndASelectedSystemComesInOnceTheSaveIsOver) {
    addSystem("Primo", "2024-03-01", "1,2,3,4,5", numbered({{1, 2, 3, 4, 5}}));
    const qint64 second = addSystem("Secondo", "2024-02-01", "6,7,8,9,10,11",
                                    numbered({{6, 7, 8, 9, 10}, {7, 8, 9, 10, 11}}));
    openPage();
    ASSERT_EQ(listedNames(), (QStringList{"Primo", "Secondo"}));

    std::unique_ptr<DbSQLite> saver = user.connect();
    Database::WriteHold hold = saver->holdWrites(kSaving);
    ASSERT_TRUE(hold);
    ASSERT_TRUE(saver->execute(QStringLiteral(
        "begin exclusive; insert into SS01_SISTEMI (SS01_DATA, SS01_NOME, SS01_TOT_NUMERI, SS01_NUMERI, "
        "SS01_IDX_GARANZIA, SS01_GARANZIA_DEL, SS01_GARANZIA_CON, SS01_TOT_COLONNE) "
        "values ('2024-04-01', 'Nuovo', 5, '1,2,3,4,5', 0, 5, 5, 0);")))
        << saver->errorMessage().toStdString();

    page->RefreshData(second);
    EXPECT_EQ(listedNames(), (QStringList{"Primo", "Secondo"})) << "the rows shown stay";
    page->grdSistemi()->setListIndex(1);
    EXPECT_TRUE(page->isLoadingColumns()) << "the columns wait for the save on the worker";
    EXPECT_FALSE(page->prgColonne()->isHidden());
    EXPECT_EQ(page->grdColonne()->rowCount(), 0);

    ASSERT_TRUE(saver->execute(QStringLiteral("commit;")));
    hold = {};
    ASSERT_TRUE(QTest::qWaitFor([this] { return listedNames().size() == 3 && !page->isLoadingColumns(); }, 10000));
    EXPECT_EQ(listedNames(), (QStringList{"Nuovo", "Primo", "Secondo"}));
    EXPECT_EQ(selectedId(), second);
    EXPECT_EQ(page->grdColonne()->rowCount(), 2);
    EXPECT_TRUE(page->prgColonne()->isHidden());
    EXPECT_FALSE(page->columnsUnreadable());
    EXPECT_EQ(dialogTitles(), QStringList()) << "nothing failed to tell";
}

// The saver the creation page uses, saving a system large enough to spill its cache into the file: however the
// reloads and selections fall in the save, the list never shows empty, no read is told as failed, and once the save
// is over the new system is listed and a selected system shows its columns.
TEST_F(DuringSaveTest, ReloadingAndSelectingDuringARealSaveNeverShowAnEmptyList) {
    constexpr qint64 kColumns = 300000;
    addSystem("Primo", "2024-03-01", "1,2,3,4,5", numbered({{1, 2, 3, 4, 5}}));
    const qint64 second = addSystem("Secondo", "2024-02-01", "6,7,8,9,10", numbered({{6, 7, 8, 9, 10}}));
    openPage();

    SS01_SISTEMI header;
    header.SS01_NOME = QStringLiteral("Grande");
    header.SS01_NUMERI = QStringLiteral("1,2,3,4,5,6,7");
    header.SS01_TOT_NUMERI = 7;
    header.SS01_TOT_COLONNE = kColumns;
    SystemSaver saver(userDB::uDB->databaseFile(), header, kColumns, fillSyntheticColumn);
    for (int reload = 0; !saver.done(); ++reload) {
        page->RefreshData(second);
        ASSERT_GE(page->grdSistemi()->rowCount(), 2) << "reload " << reload;
        page->grdSistemi()->setListIndex(reload % 2);
        QTest::qWait(10);
    }
    ASSERT_TRUE(saver.saved()) << saver.failure().toStdString();
    page->RefreshData(second);
    EXPECT_EQ(listedNames().size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isLoadingColumns(); }, 10000));
    EXPECT_EQ(selectedId(), second);
    EXPECT_EQ(page->grdColonne()->rowCount(), 1);
    EXPECT_EQ(dialogTitles(), QStringList()) << "nothing failed to tell";
}

} // namespace
