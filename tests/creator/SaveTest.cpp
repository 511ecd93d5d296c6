// Saving the reduced system: the proposed name, the header of the run that made the columns, the columns, a
// cancel, a failure and a stopped run.
#include "FullDisk.h"
#include "RunTestSupport.h"
#include "SqliteGate.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "data/userDB.h"
#include "platform/SharedDatabaseFile.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"
#include "ui/wNomeSistema.h"

namespace {

// The systems that a copy of the database file alone holds, when a quick check finds it whole; -1 otherwise.
qint64 systemsOfTheFileAlone(const QString& path) {
    const QString alone = path + QStringLiteral(".alone");
    QFile::remove(alone);
    if (!QFile::copy(path, alone))
        return -1;
    qint64 systems = -1;
    {
        DbSQLite db;
        db.setDatabaseFile(alone);
        const auto check = db.Connect(Database::OpenMode::ReadOnly) ? db.select(QStringLiteral("pragma quick_check"))
                                                                   : nullptr;
        const auto count = db.select(QStringLiteral("select count(*) from SS01_SISTEMI"));
        if (check && check->idxField(1)->stringValue() == QStringLiteral("ok") && count)
            systems = count->idxField(1)->integerValue();
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(alone + QString::fromLatin1(suffix));
    return systems;
}

class SaveTest : public RunTest {
protected:
    SaveTest() { userDB::uDB = user.connect(); }
    ~SaveTest() override { userDB::uDB.reset(); }

    // Presses "Salva sistema" and returns the name dialog it shows; null when it shows none.
    wNomeSistema* pressSave() {
        page.cmdSalvaSistema->Push();
        for (wNomeSistema* dialog : page.findChildren<wNomeSistema*>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    bool waitForSave() {
        return QTest::qWaitFor([this] { return !page.isSaving(); }, 20000);
    }
    qint64 number(const QString& sql) const {
        const auto db = user.connect();
        const auto rs = db->select(sql);
        return rs ? rs->idxField(1)->integerValue() : -1;
    }
    QString text(const QString& sql) const {
        const auto db = user.connect();
        const auto rs = db->select(sql);
        return rs ? rs->idxField(1)->stringValue() : QStringLiteral("<no row>");
    }

    SchemaDatabase user{SchemaDatabase::Kind::User};
    QSignalSpy saved{&page, &contCreaSistema::SistemaSalvato};
};

TEST(SystemName, TheProposedNameTellsNumbersGuaranteeColumnsAndConditions) {
    struct Case {
        qint64 numbers, guarantee, columns;
        bool conditioned;
        const char* name;
    };
    const Case cases[] = {
        {10, 3, 30, true, "10N - G3 - C30 - Condizionato"},
        {10, 5, 252, false, "10N - G5 - C252"},
        {10, 0, 30, false, "10N - G0 - C30"},
        {0, 5, 0, false, "0N - G5 - C0"},
    };
    for (const Case& c : cases) {
        SS01_SISTEMI header;
        header.SS01_TOT_NUMERI = c.numbers;
        header.SS01_GARANZIA_DEL = c.guarantee;
        header.SS01_TOT_COLONNE = c.columns;
        header.ConCondizioni = c.conditioned;
        EXPECT_EQ(contCreaSistema::NomeProposto(header), c.name);
    }
}

// The header records the run that made the columns, not what the page shows at the moment of saving.
TEST_F(SaveTest, ASavedSystemReadsBackWithTheRunsHeaderAndEveryColumn) {
    setBoard(range(1, 10));
    page.cboRiduzione->setCurrentIndex(2);
    page.chkSomme->setValue(true);
    page.txtSommaMin->setText(QStringLiteral("15"));
    page.txtSommaMax->setText(QStringLiteral("265"));
    page.GrpNums1 = {3, 7, 12};
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    const qsizetype columns = page.Ridotte.size();
    ASSERT_GT(columns, 0);
    page.chkSomme->setValue(false);
    page.oNumeri->SelezionaNumero(11);
    page.cboRiduzione->setCurrentIndex(0);
    dialogs.clear();

    wNomeSistema* dialog = pressSave();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtNome->text(), QStringLiteral("10N - G3 - C%1 - Condizionato").arg(columns));
    dialog->txtNome->setText(QStringLiteral("Il mio sistema"));
    dialog->cmdSalva->Push();
    ASSERT_TRUE(waitForSave());

    ASSERT_EQ(saved.count(), 1);
    const qint64 id = saved.at(0).at(0).toLongLong();
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 1);
    EXPECT_EQ(number("select SS01_ID from SS01_SISTEMI"), id);
    EXPECT_EQ(text("select SS01_NOME from SS01_SISTEMI"), "Il mio sistema");
    EXPECT_EQ(text("select SS01_NUMERI from SS01_SISTEMI"), "1,2,3,4,5,6,7,8,9,10");
    EXPECT_EQ(number("select SS01_TOT_NUMERI from SS01_SISTEMI"), 10);
    EXPECT_EQ(number("select SS01_IDX_GARANZIA * 100 + SS01_GARANZIA_DEL * 10 + SS01_GARANZIA_CON from SS01_SISTEMI"),
              235);
    EXPECT_EQ(number("select SS01_TOT_COLONNE from SS01_SISTEMI"), columns);
    EXPECT_EQ(number("select SS01_SOMMA_MIN_MAX * 100000 + SS01_SOMMA_MIN_VAL * 1000 + SS01_SOMMA_MAX_VAL "
                     "from SS01_SISTEMI"),
              115265);
    EXPECT_EQ(text("select SS01_GRUPPO1_NUMS from SS01_SISTEMI"), "3-7-12");
    EXPECT_EQ(text("select SS01_GRUPPO2_NUMS from SS01_SISTEMI"), "");
    EXPECT_EQ(text("select SS01_DATA from SS01_SISTEMI"), DateTime::now().sqlDate());
    EXPECT_EQ(number(QStringLiteral("select count(*) from SS02_COLONNE where SS02_ID_SS01 = %1").arg(id)), columns);
    const ClsColonna first = page.Ridotte.colonna(0);
    EXPECT_EQ(text("select SS02_NCOL || ':' || SS02_NUM1 || ',' || SS02_NUM2 || ',' || SS02_NUM3 || ',' || SS02_NUM4 "
                   "|| ',' || SS02_NUM5 from SS02_COLONNE order by SS02_NCOL limit 1"),
              QStringLiteral("%1:%2,%3,%4,%5,%6")
                  .arg(first.ID)
                  .arg(first.Num1)
                  .arg(first.Num2)
                  .arg(first.Num3)
                  .arg(first.Num4)
                  .arg(first.Num5));
    EXPECT_EQ(dialogMessages(), QStringList({"Sistema salvato"}));
    EXPECT_TRUE(page.cmdElabora->isEnabled());
    EXPECT_EQ(page.cmdSalvaSistema->Caption(), "Salva sistema");
}

TEST_F(SaveTest, ACancelledSaveWritesNothingButTheFixedNumbersAreNormalised) {
    setBoard(range(1, 8));
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    dialogs.clear();
    page.chkFissa1->setValue(true);
    page.txtFissa1->setText(QStringLiteral("0.5"));
    page.txtFissa2->setText(QStringLiteral("0"));
    page.chkFissa2->setValue(true);
    wNomeSistema* dialog = pressSave();
    ASSERT_NE(dialog, nullptr);
    dialog->cmdClose->Push();
    EXPECT_FALSE(page.isSaving());
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(page.chkFissa1->Value());
    EXPECT_FALSE(page.chkFissa2->Value());
}

TEST_F(SaveTest, AFailedHeaderWritesNoColumnAndSaysSo) {
    ASSERT_TRUE(user.run(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON SS01_SISTEMI BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    setBoard(range(1, 8));
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    dialogs.clear();
    wNomeSistema* dialog = pressSave();
    ASSERT_NE(dialog, nullptr);
    dialog->cmdSalva->Push();
    ASSERT_TRUE(waitForSave());
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), 0);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(dialogMessages(), QStringList({"Operazione non riuscita"}));
    EXPECT_TRUE(log.contains(QStringLiteral("refused")));
    EXPECT_TRUE(page.cmdElabora->isEnabled());
}

// The worker's own connection meets the full disk: the player is told why in plain words, the system saved before
// stays whole, and no journal is left beside the file.
TEST_F(SaveTest, ASaveOntoAFullDiskSaysWhyAndKeepsTheEarlierSystems) {
    setBoard(range(1, 8));
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    wNomeSistema* dialog = pressSave();
    ASSERT_NE(dialog, nullptr);
    dialog->cmdSalva->Push();
    ASSERT_TRUE(waitForSave());
    const qint64 earlierColumns = number("select count(*) from SS02_COLONNE");
    ASSERT_GT(earlierColumns, 0);
    setBoard(range(1, 30));
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    dialogs.clear();
    {
        FullDisk disk(QFileInfo(user.path()).absolutePath(), 256 * 1024);
        dialog = pressSave();
        ASSERT_NE(dialog, nullptr);
        dialog->cmdSalva->Push();
        ASSERT_TRUE(waitForSave());
    }
    ASSERT_EQ(dialogMessages(), QStringList({"Operazione non riuscita"}));
    EXPECT_EQ(dialogs[0].explanation, "Il sistema non è stato salvato.\nMotivo: il disco è pieno.\n\n"
                                      "Nessun dato è stato modificato.");
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 1);
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), earlierColumns);
    EXPECT_FALSE(QFile::exists(user.path() + "-journal"));
    EXPECT_TRUE(page.cmdSalvaSistema->isEnabled());
}

// The moment a save is told, the report says what the file alone holds: the plain "Sistema salvato" only when the
// file alone holds the system; when the disk has no room to copy the log into the file, or a read of another
// connection lasts past the save's wait, the system is kept in the log beside the file, the file alone stays whole
// with what it held, and the report says so and which files to keep together.
TEST_F(SaveTest, TheReportOfASaveSaysWhetherTheFileAloneHoldsTheSystem) {
    const QString name = QFileInfo(user.path()).fileName();
    const struct {
        const char* name;
        bool fillDisk;     // the disk fills once the save is stored, before its log goes into the file
        bool readAtSave;   // another connection reads since before the save's commit ...
        bool readEndsSoon; // ... and ends while the save waits for it
        const char* heading;
        const char* why;
        qint64 systemsOfTheFileAlone;
    } cases[] = {
        {"room and no reader", false, false, false, "Sistema salvato", nullptr, 2},
        {"a full disk", true, false, false, "Sistema salvato, non ancora nel solo file del database",
         "il disco è pieno.", 1},
        {"a read that ends while the save waits", false, true, true, "Sistema salvato", nullptr, 2},
        {"a read that lasts", false, true, false, "Sistema salvato, non ancora nel solo file del database",
         "un'altra lettura del database è ancora in corso.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SchemaDatabase file{SchemaDatabase::Kind::User};
        userDB::uDB = file.connect();
        ASSERT_TRUE(userDB::uDB->useWriteAheadLog());
        SS01_SISTEMI earlier;
        earlier.SS01_NOME = QStringLiteral("Prima");
        ASSERT_TRUE(userDB::saveSystem(earlier, 0, [](qint64, SS02_COLONNE&) {}));
        ASSERT_TRUE(userDB::uDB->checkpoint());
        setBoard(range(1, 12));
        page.cmdElabora->Push();
        ASSERT_TRUE(waitForEnd());
        FullDisk disk(QFileInfo(file.path()).absolutePath(), 1 << 30);
        std::unique_ptr<DbSQLite> reader = file.connect(Database::OpenMode::ReadOnly);
        if (c.readAtSave) {
            ASSERT_TRUE(reader->execute(QStringLiteral("begin; select count(*) from SS01_SISTEMI;")));
        }
        // Only the save's own copy runs: the file's thread waits.
        const SharedDatabaseFile::CheckpointPause still(SharedDatabaseFile::of(file.path()));
        dialogs.clear();
        wNomeSistema* dialog = pressSave();
        ASSERT_NE(dialog, nullptr);
        {
            // The save's copy is held as it reserves the room, once the system is stored.
            SqliteGate gate("pragma_page_count");
            dialog->cmdSalva->Push();
            ASSERT_TRUE(gate.waitUntilHeld());
            if (c.fillDisk)
                disk.setFreeBytes(0);
        }
        if (c.readEndsSoon) {
            ASSERT_TRUE(reader->execute(QStringLiteral("commit")));
        }
        ASSERT_TRUE(waitForSave());
        ASSERT_EQ(dialogMessages(), QStringList{QString::fromUtf8(c.heading)});
        if (c.why != nullptr) {
            const QString& explanation = dialogs[0].explanation;
            EXPECT_TRUE(explanation.contains(QStringLiteral("Il file %1 da solo non contiene ancora questa modifica: ").arg(name) +
                                             QString::fromUtf8(c.why)))
                << explanation.toStdString();
            EXPECT_TRUE(explanation.contains(QStringLiteral("copia o sposta sempre anche \"%1-wal\"").arg(name)))
                << explanation.toStdString();
        }
        reader.reset();
        disk.setFreeBytes(1 << 30);
        EXPECT_EQ(systemsOfTheFileAlone(file.path()), c.systemsOfTheFileAlone);
        EXPECT_EQ(file.connect()->select(QStringLiteral("select count(*) from SS01_SISTEMI"))->idxField(1)->integerValue(),
                  2)
            << "the file and its log hold the system";
        userDB::uDB.reset();
    }
}

TEST_F(SaveTest, AStoppedRunsColumnsCannotBeSaved) {
    setBoard(range(1, 12));
    gate->holdAt("thrRidotte");
    page.cmdElabora->Push();
    ASSERT_TRUE(gate->waitUntilHeld());
    page.cmdFerma->Push();
    gate->release();
    ASSERT_TRUE(waitForEnd());
    dialogs.clear();
    EXPECT_EQ(pressSave(), nullptr);
    EXPECT_EQ(dialogMessages(), QStringList({"Sistema incompleto"}));
    EXPECT_EQ(number("select count(*) from SS01_SISTEMI"), 0);
}

// Without a run behind them (a system loaded back, or nothing at all) the header is taken from the page.
TEST_F(SaveTest, ColumnsWithoutARunAreSavedWithThePageAsItStands) {
    setBoard({2, 4, 6, 8, 10, 12});
    page.chkGemelli->setValue(true);
    page.cboRiduzione->setCurrentIndex(1);
    wNomeSistema* dialog = pressSave();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtNome->text(), "6N - G4 - C0 - Condizionato");
    dialog->cmdSalva->Push();
    ASSERT_TRUE(waitForSave());
    EXPECT_EQ(number("select SS01_GEMELLI from SS01_SISTEMI"), 1);
    EXPECT_EQ(number("select SS01_TOT_COLONNE from SS01_SISTEMI"), 0);
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), 0);
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(SaveTest, ThePageStaysLockedWhileABigSaveRuns) {
    setBoard(range(1, 30));
    page.cmdElabora->Push();
    ASSERT_TRUE(waitForEnd());
    wNomeSistema* dialog = pressSave();
    ASSERT_NE(dialog, nullptr);
    // The save's worker is held as it writes the header, so that the page is looked at while it certainly saves.
    SqliteGate gate("insert into SS01_SISTEMI");
    dialog->cmdSalva->Push();
    ASSERT_TRUE(gate.waitUntilHeld());
    EXPECT_TRUE(page.isSaving());
    EXPECT_FALSE(page.cmdElabora->isEnabled());
    EXPECT_FALSE(page.cmdFerma->isEnabled());
    EXPECT_TRUE(page.cmdSalvaSistema->Caption().startsWith("Salvataggio in corso..."));
    EXPECT_FALSE(page.importNumbers({40}));
    gate.release();
    ASSERT_TRUE(waitForSave());
    EXPECT_EQ(number("select count(*) from SS02_COLONNE"), 142506);
    EXPECT_TRUE(page.cmdElabora->isEnabled());
}

} // namespace
