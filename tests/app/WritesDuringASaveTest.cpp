// While a system is saved on a worker, a change that the player asks of another page is refused at once, with why,
// and the window goes on; once the save has ended, the same change is stored.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "MainWindowTest.h"
#include "SqliteGate.h"
#include "creator/contCreaSistema.h"
#include "data/userDB.h"
#include "matrices/contMatrici.h"
#include "saved/contSistemiSalvati.h"
#include "ui/CustButton.h"
#include "ui/wNomeSistema.h"

namespace {

const QString kDuringTheSave =
    QStringLiteral("\nMotivo: è in corso il salvataggio di un sistema: riprova quando sarà finito.\n\n"
                   "Nessun dato è stato modificato.");

class WritesDuringASave : public MainWindowTest {
protected:
    // Renames the system on the saved-systems page, through its button and name dialog.
    void rename(qint64 id, const QString& name) {
        contSistemiSalvati* page = window->cntSistSalvati();
        page->RefreshData(id);
        page->cmdRinominaSistema()->Push();
        wNomeSistema* dialog = shownNameDialog(*window);
        ASSERT_NE(dialog, nullptr);
        dialog->txtNome->setText(name);
        dialog->cmdSalva->Push();
    }
    // Deletes the system on the saved-systems page, answering yes, and waits for the page to take the outcome.
    void remove(qint64 id) {
        contSistemiSalvati* page = window->cntSistSalvati();
        page->RefreshData(id);
        page->cmdEliminaSistema()->Push();
        ASSERT_TRUE(QTest::qWaitFor([page] { return !page->isRunningStep(); }, 60000));
    }
    static QString nameOf(qint64 id) {
        const std::unique_ptr<RecordSet> rs = userDB::GetRs_SS01(0);
        for (; rs && !rs->eof(); rs->moveNext()) {
            if (rs->field(QStringLiteral("SS01_ID"))->integerValue() == id)
                return rs->field(QStringLiteral("SS01_NOME"))->stringValue();
        }
        return QStringLiteral("<none>");
    }
};

TEST_F(WritesDuringASave, AChangeOfAnotherPageIsRefusedAtOnceWithWhyAndStoredOnceTheSaveHasEnded) {
    const qint64 kept = addSystem(QStringLiteral("Da rinominare"));
    const qint64 gone = addSystem(QStringLiteral("Da eliminare"));
    giveThePageABigSystem();
    // The save's worker is held inside its transaction: it holds the file's writes.
    SqliteGate gate("insert into SS01_SISTEMI");
    saveSystem(QStringLiteral("Grande"));
    ASSERT_TRUE(gate.waitUntilHeld());

    rename(kept, QStringLiteral("Rinominato"));
    remove(gone);
    window->cntMatrici()->cmdNuovoSistema()->Push();

    ASSERT_EQ(dialogs.messages(), (QStringList{"Operazione non riuscita", "Eliminazione sistema",
                                               "Operazione non riuscita", "Operazione non riuscita"}));
    EXPECT_EQ(dialogs.requests[0].explanation, "Il nuovo nome non è stato salvato." + kDuringTheSave);
    EXPECT_EQ(dialogs.requests[2].explanation, "Il sistema non è stato eliminato." + kDuringTheSave);
    EXPECT_EQ(dialogs.requests[3].explanation, "Il nuovo sistema non è stato creato." + kDuringTheSave);
    EXPECT_TRUE(window->cntCreaSist()->isSaving()) << "the save goes on";
    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->cntCreaSist()->isSaving(); }, 60000));
    EXPECT_EQ(dialogs.messages().last(), "Sistema salvato");
    EXPECT_EQ(nameOf(kept), "Da rinominare");
    EXPECT_EQ(nameOf(gone), "Da eliminare");

    rename(kept, QStringLiteral("Rinominato"));
    remove(gone);
    EXPECT_EQ(nameOf(kept), "Rinominato");
    EXPECT_EQ(nameOf(gone), "<none>");
}

} // namespace
