// Deleting, renaming and exporting the selected system.
#include "SavedTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "FileSizeLimit.h"
#include "OpenDialog.h"
#include "SqliteGate.h"
#include "UnprivilegedRun.h"
#include "platform/FileDialogs.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/MessageBox.h"
#include "platform/RecordingGraphics.h"
#include "ui/CustButton.h"
#include "ui/wNomeSistema.h"

namespace {

class CommandsTest : public SavedPageTest {
protected:
    void SetUp() override {
        newest = addSystem("  Sistema / del lunedì ", "2024-03-02", "1,2,3,4,5,6",
                           numbered({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {1, 3, 4, 5, 6}}));
        older = addSystem("Vecchio", "2024-01-05", "10,20,30,40,50", numbered({{10, 20, 30, 40, 50}}));
    }

    qint64 count(const QString& sql) const {
        auto db = user.connect();
        auto rs = db->select(sql);
        return rs ? rs->idxField(1)->integerValue() : -1;
    }
    QString storedName(qint64 id) const {
        auto db = user.connect();
        auto rs = db->select(QStringLiteral("select SS01_NOME from SS01_SISTEMI where SS01_ID = %1").arg(id));
        return rs && rs->rowCount() > 0 ? rs->idxField(1)->stringValue() : QStringLiteral("<none>");
    }
    wNomeSistema* nameDialog() const { return page->window()->findChild<wNomeSistema*>(); }
    // Waits until the delete or export under way on its worker has ended and the page has taken its outcome.
    bool waitForTheStep() const {
        return QTest::qWaitFor([this] { return !page->isRunningStep(); }, 60000);
    }

    // The files in the folder, hidden ones included.
    static QStringList filesIn(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Selects the system and exports it through the real save dialog, in the folder given, with the name typed in
    // the dialog's name field over its proposal, or with the proposal where none is typed. The dialog's question
    // whether to replace an existing file is answered yes, its text kept in question. Returns the name the field
    // showed when it was confirmed, once the export has ended.
    QString exportThroughTheDialog(qint64 id, const QString& folder, const QString& typed = {},
                                   QString* question = nullptr) {
        page->RefreshData(id);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page->isLoadingColumns(); }, 60000));
        page->cmdEsportaCSV()->Push();
        QFileDialog* dialog = openDialog<QFileDialog>();
        auto* nameField = dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (nameField == nullptr) {
            ADD_FAILURE() << "no save dialog with a name field";
            return {};
        }
        dialog->setDirectory(folder);
        if (!typed.isEmpty())
            nameField->setText(typed);
        const QString confirmed = nameField->text();
        // The question comes once the dialog takes the confirmation, in a box over it: the dialog closes once it is
        // answered.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [question] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The program's own box, which shows the file's name whole.
                EXPECT_TRUE(qobject_cast<MessageBox*>(box) != nullptr);
                if (question != nullptr)
                    *question = box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        answer.start(10);
        const QPointer<QFileDialog> open(dialog);
        static_cast<QDialog*>(dialog)->accept();
        EXPECT_TRUE(QTest::qWaitFor([&open] { return open.isNull() || !open->isVisible(); }, 10000));
        EXPECT_TRUE(waitForTheStep());
        return confirmed;
    }

    // Exports a system of a long name to the file the dialog proposes, makes its folder refuse writes as refuse does
    // (which returns what undoes it), and exports another system of that name over it: the old file stays byte for
    // byte, alone in its folder, and the message names the reason.
    void expectAReplaceRefused(const std::function<std::function<void()>(const QString& folder)>& refuse,
                               const QString& reason) {
        QTemporaryDir top;
        const QString folder = top.filePath("cartella");
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString name = QString(251, u'x') + ".csv";
        const QString path = QDir(folder).filePath(name);
        const qint64 first = addSystem(QString(300, u'x'), "2024-03-03", "1,2,3,4,5", numbered({{1, 2, 3, 4, 5}}));
        const qint64 second =
            addSystem(QString(300, u'x'), "2024-03-04", "6,7,8,9,10", numbered({{6, 7, 8, 9, 10}, {7, 8, 9, 10, 55}}));
        openPage();
        exportThroughTheDialog(first, folder);
        const QByteArray old = contents(path);
        ASSERT_EQ(old, "1;2;3;4;5\n");
        const std::function<void()> undo = refuse(folder);
        QString question;
        exportThroughTheDialog(second, folder, {}, &question);
        undo();
        EXPECT_TRUE(question.contains(name)) << question.toStdString();
        ASSERT_EQ(dialogTitles(), QStringList{"Esporta sistema in CSV"});
        EXPECT_EQ(dialogs[0].message, "Esportazione non riuscita");
        EXPECT_EQ(dialogs[0].explanation, "Il file " + path + " non è stato scritto: " + reason);
        EXPECT_EQ(filesIn(folder), QStringList{name});
        EXPECT_EQ(contents(path), old);
    }

    // The caption the button draws, as the player sees it.
    static GraphicsCall paintedCaption(CustButton& button) {
        RecordingGraphics g(button.width(), button.height());
        button.paintOn(g);
        return g.callsOf("drawString").value(0);
    }

    qint64 newest = 0;
    qint64 older = 0;
};

TEST_F(CommandsTest, DeletingAsksFirstAndNoKeepsEverything) {
    openPage();
    page->RefreshData(older);
    answerYes = false;
    page->cmdEliminaSistema()->Push();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Elimina Sistema");
    EXPECT_EQ(dialogs[0].message, "Eliminazione sistema");
    EXPECT_EQ(dialogs[0].explanation, "Stai per elimanre questo sistema.\n\nSe prosegui non potrai più recuperarlo."
                                      "\n\nSicuro di voler cancellare?");
    EXPECT_EQ(dialogs[0].cancelCaption, "No");
    EXPECT_EQ(count("select count(*) from SS01_SISTEMI"), 2);
    EXPECT_EQ(page->grdSistemi()->listIndex(), 1);
}

TEST_F(CommandsTest, YesDeletesTheSystemWithItsColumnsAndSelectsTheFirstSystem) {
    openPage();
    page->RefreshData(older);
    page->cmdEliminaSistema()->Push();
    ASSERT_TRUE(waitForTheStep());
    EXPECT_EQ(count(QStringLiteral("select count(*) from SS01_SISTEMI where SS01_ID = %1").arg(older)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from SS02_COLONNE where SS02_ID_SS01 = %1").arg(older)), 0);
    EXPECT_EQ(count("select count(*) from SS02_COLONNE"), 3);
    EXPECT_EQ(dialogTitles(), (QStringList{"Elimina Sistema", "Sistema Eliminato"}));
    EXPECT_EQ(dialogs[1].message, "Eliminazione terminata");
    EXPECT_EQ(dialogs[1].explanation, "Il sistema è stato eliminato.");
    EXPECT_EQ(page->grdSistemi()->rowCount(), 1);
    EXPECT_EQ(page->grdSistemi()->listIndex(), 0);
    EXPECT_EQ(page->idSistemaCaricato(), newest);
    EXPECT_EQ(page->grdColonne()->rowCount(), 3);

    page->cmdEliminaSistema()->Push();
    ASSERT_TRUE(waitForTheStep());
    EXPECT_EQ(page->grdSistemi()->rowCount(), 0);
    EXPECT_EQ(page->grdSistemi()->listIndex(), -1);
    EXPECT_FALSE(page->cmdEliminaSistema()->isEnabled());
}

TEST_F(CommandsTest, AFailedDeleteKeepsTheWholeSystemAndSaysSo) {
    ASSERT_TRUE(user.run("create trigger keep before delete on SS01_SISTEMI begin select raise(abort, 'kept'); end;"));
    openPage();
    page->cmdEliminaSistema()->Push();
    ASSERT_TRUE(waitForTheStep());
    EXPECT_EQ(count("select count(*) from SS01_SISTEMI"), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from SS02_COLONNE where SS02_ID_SS01 = %1").arg(newest)), 3);
    ASSERT_EQ(dialogTitles(), (QStringList{"Elimina Sistema", "Elimina Sistema"}));
    EXPECT_EQ(dialogs[1].message, "Operazione non riuscita");
    EXPECT_EQ(dialogs[1].explanation, "Il sistema non è stato eliminato.\nMotivo: errore del database (kept).\n\n"
                                      "Nessun dato è stato modificato.");
    EXPECT_EQ(page->idSistemaCaricato(), newest);
    EXPECT_EQ(page->grdColonne()->rowCount(), 3);
    EXPECT_TRUE(log.contains("kept"));
}

TEST_F(CommandsTest, RenamingStoresTheConfirmedNameAndKeepsTheSystemSelected) {
    openPage();
    page->RefreshData(older);
    page->cmdRinominaSistema()->Push();
    wNomeSistema* dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtNome->text(), "Vecchio");
    EXPECT_EQ(dialog->txtNome->selectedText(), "Vecchio");
    dialog->txtNome->setText("  L'anno \"buono\"  ");
    dialog->cmdSalva->Push();
    EXPECT_EQ(storedName(older), "L'anno \"buono\"");
    EXPECT_EQ(page->grdSistemi()->listIndex(), 1);
    EXPECT_EQ(rowCells(*page->grdSistemi(), 1).at(2), "L'anno \"buono\"");
    EXPECT_EQ(page->idSistemaCaricato(), older);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(CommandsTest, TheNameDialogOpensWithTheNameTrimmedAndCancellingChangesNothing) {
    openPage();
    page->cmdRinominaSistema()->Push();
    wNomeSistema* dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtNome->text(), "Sistema / del lunedì");
    dialog->cmdClose->Push();
    EXPECT_EQ(storedName(newest), "  Sistema / del lunedì ");
}

TEST_F(CommandsTest, AFailedRenameIsReportedAndTheOldNameStays) {
    ASSERT_TRUE(user.run("create trigger keep before update on SS01_SISTEMI begin select raise(abort, 'kept'); end;"));
    openPage();
    page->cmdRinominaSistema()->Push();
    wNomeSistema* dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->txtNome->setText("Nuovo");
    dialog->cmdSalva->Push();
    EXPECT_EQ(storedName(newest), "  Sistema / del lunedì ");
    ASSERT_EQ(dialogTitles(), QStringList{"Rinomina sistema"});
    EXPECT_EQ(dialogs[0].message, "Operazione non riuscita");
    EXPECT_EQ(dialogs[0].explanation, "Il nuovo nome non è stato salvato.\nMotivo: errore del database (kept).\n\n"
                                      "Nessun dato è stato modificato.");
}

TEST_F(CommandsTest, ExportWritesTheChosenFileAfterAskingWithTheSystemsName) {
    openPage();
    QTemporaryDir folder;
    FileDialogs::SaveRequest asked;
    const QString path = folder.filePath("sistema.csv");
    FileDialogs::PresetFileChoice choice([&](const FileDialogs::SaveRequest& request) {
        asked = request;
        return path;
    });
    page->cmdEsportaCSV()->Push();
    ASSERT_TRUE(waitForTheStep());
    EXPECT_EQ(asked.title, "Esporta sistema in CSV");
    EXPECT_EQ(asked.prompt, "Esporta in CSV");
    EXPECT_EQ(asked.suggestedName, "  Sistema _ del lunedì .csv");
    EXPECT_EQ(asked.filter, "CSV File (*.csv)");
    EXPECT_EQ(asked.extension, "csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "1;2;3;4;5\n2;3;4;5;6\n1;3;4;5;6\n");
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(page->grdSistemi()->listIndex(), 0);
}

// A name holding a quote, a slash or a control character is proposed with "_" in their place, a name too long for a
// file cut to fit, a name of dots and blanks with "_" in front, and every proposal shows the extension; confirming the
// proposal writes the file the dialog showed, in the folder it showed, with the system's columns, and the stored name
// stays as it was.
TEST_F(CommandsTest, TheExportWritesTheFileTheSaveDialogShows) {
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {"Sistema 1.5", "Sistema 1.5.csv"},
        {"a.b", "a.b.csv"},
        {"L'ambo \"d'oro\"; 100% €uro ☺", "L'ambo _d'oro_; 100% €uro ☺.csv"},
        {"Metà/metà", "Metà_metà.csv"},
        {"Due\trighe\n", "Due_righe_.csv"},
        {QString(255, u'x'), QString(251, u'x') + ".csv"},
        {QStringLiteral("ù").repeated(255), QStringLiteral("ù").repeated(125) + ".csv"},
        {QStringLiteral("🍀").repeated(60), QStringLiteral("🍀").repeated(60) + ".csv"},
        {QStringLiteral("👍🏽").repeated(60), QStringLiteral("👍🏽").repeated(31) + ".csv"},
        {".", "_..csv"},
        {"..", "_...csv"},
        {" . ", "_ . .csv"},
    };
    QTemporaryDir folder;
    openPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const qint64 id =
            addSystem(c.stored, "2024-03-03", "7,8,9,10,11", numbered({{7, 8, 9, 10, 11}, {1, 8, 9, 10, 55}}));
        EXPECT_EQ(exportThroughTheDialog(id, folder.path()), c.shown);
        EXPECT_LE(c.shown.toUtf8().size(), 255);
        EXPECT_EQ(filesIn(folder.path()), QStringList{c.shown});
        EXPECT_EQ(contents(folder.filePath(c.shown)), "7;8;9;10;11\n1;8;9;10;55\n");
        QFile::remove(folder.filePath(c.shown));
        EXPECT_EQ(storedName(id), c.stored);
        EXPECT_TRUE(dialogs.isEmpty());
    }
}

// A second export to the same name, once the dialog's own question to replace it is answered yes, replaces the file
// whole, however long its name: the longest proposal and names typed of 252 bytes, which leave no room for a longer
// temporary name beside them. Nothing but the file is left in the folder.
TEST_F(CommandsTest, ASecondExportReplacesTheFileOfAnyNameTheDialogTakes) {
    const struct {
        const char* what;
        QString stored;
        // Typed over the proposal; none: the proposal is confirmed.
        QString typed;
        QString written;
    } cases[] = {
        {"a proposal of 255 letters", QString(300, u'x'), QString(), QString(251, u'x') + ".csv"},
        {"a proposal of 255 bytes of accented letters", u'a' + QStringLiteral("è").repeated(200), QString(),
         u'a' + QStringLiteral("è").repeated(125) + ".csv"},
        {"252 letters typed", "Primo", QString(248, u'a') + ".csv", QString(248, u'a') + ".csv"},
        {"252 bytes of accented letters typed without the extension", "Secondo", QStringLiteral("è").repeated(124),
         QStringLiteral("è").repeated(124) + ".csv"},
        {"252 bytes of emoji typed", "Terzo", QStringLiteral("😀").repeated(62) + ".csv",
         QStringLiteral("😀").repeated(62) + ".csv"},
    };
    QTemporaryDir folder;
    openPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(c.written.toUtf8().size(), 252);
        const qint64 first = addSystem(c.stored, "2024-03-03", "1,2,3,4,5", numbered({{1, 2, 3, 4, 5}}));
        const qint64 second =
            addSystem(c.stored, "2024-03-04", "6,7,8,9,10", numbered({{6, 7, 8, 9, 10}, {7, 8, 9, 10, 55}}));
        exportThroughTheDialog(first, folder.path(), c.typed);
        EXPECT_EQ(contents(folder.filePath(c.written)), "1;2;3;4;5\n");
        QString question;
        exportThroughTheDialog(second, folder.path(), c.typed, &question);
        EXPECT_TRUE(question.contains(c.written)) << question.toStdString();
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.value(0).explanation.toStdString();
        EXPECT_EQ(filesIn(folder.path()), QStringList{c.written});
        EXPECT_EQ(contents(folder.filePath(c.written)), "6;7;8;9;10\n7;8;9;10;55\n");
        QFile::remove(folder.filePath(c.written));
        dialogs.clear();
    }
}

// Root writes into any folder, so this refusal is seen only with a player's own rights: as root, the test runs again
// as an unprivileged user, who is given the test's temporary files, the user database among them. The next refusal
// holds for root too.
TEST_F(CommandsTest, AnExportIntoAReadOnlyFolderKeepsTheOldFileAndNamesTheReason) {
    if (ranAsAnUnprivilegedUser())
        return;
    ASSERT_TRUE(!runsToDropPrivileges() || dropPrivileges(QDir::tempPath()));
    expectAReplaceRefused(
        [](const QString& folder) -> std::function<void()> {
            const QFile::Permissions rights = QFile::permissions(folder);
            EXPECT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            return [folder, rights] { QFile::setPermissions(folder, rights); };
        },
        "manca il permesso di usare il file");
}

TEST_F(CommandsTest, AnExportTheDiskRefusesKeepsTheOldFileAndNamesTheReason) {
    expectAReplaceRefused(
        [](const QString&) -> std::function<void()> {
            auto limit = std::make_shared<FileSizeLimit>(8);
            return [limit]() mutable { limit.reset(); };
        },
        "File too large");
}

TEST_F(CommandsTest, ACancelledOrFailedExportWritesNothing) {
    openPage();
    QTemporaryDir folder;
    QString chosen;
    FileDialogs::PresetFileChoice choice([&](const FileDialogs::SaveRequest&) { return chosen; });
    page->cmdEsportaCSV()->Push();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());

    QFile notAFolder(folder.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    chosen = folder.filePath("file/sistema.csv");
    page->cmdEsportaCSV()->Push();
    ASSERT_TRUE(waitForTheStep());
    ASSERT_EQ(dialogTitles(), QStringList{"Esporta sistema in CSV"});
    EXPECT_EQ(dialogs[0].message, "Esportazione non riuscita");
    EXPECT_TRUE(dialogs[0].explanation.contains(chosen));
}

TEST_F(CommandsTest, ASystemWithoutColumnsIsNotExported) {
    const qint64 empty = addSystem("Vuoto", "2024-03-05", "1,2,3,4,5", {});
    openPage();
    ASSERT_EQ(page->idSistemaCaricato(), empty);
    int asked = 0;
    FileDialogs::PresetFileChoice choice([&](const FileDialogs::SaveRequest&) {
        ++asked;
        return QString();
    });
    page->cmdEsportaCSV()->Push();
    EXPECT_EQ(asked, 0);
}

// A system of many columns is deleted and exported on a worker: the page is locked, its button tells the progress, and
// the window goes on meanwhile.
TEST_F(CommandsTest, ALargeSystemIsDeletedAndExportedOnAWorkerWhileThePageIsLocked) {
    constexpr qint64 kColumns = 120000;
    const qint64 large = addLargeSystem("Grande", "2024-03-09", "1,2,3,4,5,6,7", kColumns);
    openPage();
    page->RefreshData(large);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isLoadingColumns(); }, 60000));
    ASSERT_EQ(page->grdColonne()->rowCount(), kColumns);

    QTemporaryDir folder;
    const QString path = folder.filePath("grande.csv");
    {
        FileDialogs::PresetFileChoice choice([&](const FileDialogs::SaveRequest&) { return path; });
        page->cmdEsportaCSV()->Push();
    }
    EXPECT_TRUE(page->isRunningStep());
    EXPECT_FALSE(page->isEnabled());
    EXPECT_TRUE(page->cmdEsportaCSV()->Caption().startsWith("Esportazione in corso... "));
    const GraphicsCall shown = paintedCaption(*page->cmdEsportaCSV());
    EXPECT_TRUE(QRegularExpression("^Esportazione… \\d+%$").match(shown.text).hasMatch()) << shown.text.toStdString();
    EXPECT_LE(shown.args[0] + QFontMetricsF(Graphics::fontFor(shown.state)).horizontalAdvance(shown.text),
              page->cmdEsportaCSV()->width());
    ASSERT_TRUE(waitForTheStep());
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(page->cmdEsportaCSV()->Caption(), "Esporta in CSV");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count('\n'), kColumns);

    SqliteGate gate("delete from SS02_COLONNE");
    page->cmdEliminaSistema()->Push();
    ASSERT_TRUE(gate.waitUntilHeld());
    EXPECT_TRUE(page->isRunningStep());
    EXPECT_FALSE(page->isEnabled());
    EXPECT_EQ(page->cmdEliminaSistema()->Caption(), "Eliminazione in corso... 0%");
    EXPECT_EQ(count("select count(*) from SS01_SISTEMI"), 3) << "the window reads on while the delete runs";
    gate.release();
    ASSERT_TRUE(waitForTheStep());
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(page->cmdEliminaSistema()->Caption(), "Elimina sistema");
    EXPECT_EQ(count(QStringLiteral("select count(*) from SS02_COLONNE where SS02_ID_SS01 = %1").arg(large)), 0);
    EXPECT_EQ(count("select count(*) from SS01_SISTEMI"), 2);
    EXPECT_EQ(dialogTitles(), (QStringList{"Elimina Sistema", "Sistema Eliminato"}));
}

// A system deleted before its columns were read (a large one whose reading the delete stops) shows the progress over
// the rows stored: after the first of three batches, not 100% from the start.
TEST_F(CommandsTest, DeletingASystemWhoseColumnsWereNeverReadShowsTheProgressOverTheRowsStored) {
    constexpr qint64 kColumns = 120000;
    const qint64 large = addLargeSystem("Grande", "2024-03-09", "1,2,3,4,5,6,7", kColumns);
    openPage();
    page->RefreshData(large);
    ASSERT_TRUE(page->isLoadingColumns());

    SqliteGate secondBatch("delete from SS02_COLONNE", 1);
    page->cmdEliminaSistema()->Push();
    ASSERT_TRUE(secondBatch.waitUntilHeld());
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return page->cmdEliminaSistema()->Caption() == "Eliminazione in corso... 41%"; }, 60000))
        << page->cmdEliminaSistema()->Caption().toStdString();
    secondBatch.release();
    ASSERT_TRUE(waitForTheStep());
    EXPECT_EQ(count(QStringLiteral("select count(*) from SS02_COLONNE where SS02_ID_SS01 = %1").arg(large)), 0);
    EXPECT_EQ(dialogTitles(), (QStringList{"Elimina Sistema", "Sistema Eliminato"}));
}

} // namespace
