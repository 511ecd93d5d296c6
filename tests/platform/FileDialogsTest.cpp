/*
 * Drives the save and open dialogs, which answer through a callback, not a return value. A test
 * asks for a file, fetches the dialog with openDialog, accepts or rejects it, then looks at the
 * paths the callback collected. While a PresetFileChoice lives, it answers in place of the dialog
 * and sees the request as the dialog would get it. The kNames table runs both ways, through a
 * preset and through the real dialog, so both must propose the same file name.
 */
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "OpenDialog.h"
#include "platform/ProposedFileName.h"

namespace {

// The suggested name has no extension here; the last field is the one added to it.
const FileDialogs::SaveRequest kRequest{"Esporta sistema in CSV", "Esporta in CSV", "Sistema", "CSV File (*.csv)",
                                        "csv"};

TEST(FileDialogs, TheSaveDialogDoesNotWaitAndHandsOverTheChosenPath) {
    QWidget window;
    QTemporaryDir folder;
    QStringList answers;
    // A list, not a single string, so that a second answer would show up in the size.
    FileDialogs::ChooseSaveFile(&window, kRequest, [&answers](const QString& path) { answers.append(path); });
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    // Still empty with the dialog open: the call returned without waiting for the user.
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(dialog->windowTitle(), "Esporta sistema in CSV");
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Esporta in CSV");
    EXPECT_EQ(dialog->nameFilters(), QStringList{"CSV File (*.csv)"});
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setDirectory(folder.path());
    // Typed without an extension, so the answer must gain the request's one: prova becomes
    // prova.csv.
    dialog->selectFile(QStringLiteral("prova"));
    // QFileDialog makes accept() protected but QDialog has it public; as it is virtual, the call
    // through the base still runs QFileDialog's own version.
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first(), folder.filePath("prova.csv"));
}

TEST(FileDialogs, ACancelledDialogAnswersAnEmptyPath) {
    QWidget window;
    QStringList answers;
    FileDialogs::ChooseSaveFile(&window, kRequest, [&answers](const QString& path) { answers.append(path); });
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    // Cancelling must still call back, exactly once, so that the caller learns the dialog is over.
    EXPECT_EQ(answers, QStringList{QString()});
}

TEST(FileDialogs, APresetChoiceAnswersWithoutADialog) {
    FileDialogs::SaveRequest seen;
    {
        // The preset holds only as long as this object, hence the inner block: once it closes, the
        // same request opens a real dialog again.
        FileDialogs::PresetFileChoice choice([&seen](const FileDialogs::SaveRequest& request) {
            seen = request;
            return QStringLiteral("/tmp/scelto.csv");
        });
        QString answer;
        FileDialogs::ChooseSaveFile(nullptr, kRequest, [&answer](const QString& path) { answer = path; });
        EXPECT_EQ(answer, "/tmp/scelto.csv");
        // The hook gets the name after the extension was added, not the bare one in kRequest.
        EXPECT_EQ(seen.suggestedName, "Sistema.csv");
        EXPECT_EQ(openDialog<QFileDialog>(), nullptr);
    }
    FileDialogs::ChooseSaveFile(nullptr, kRequest, {});
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
}

// Stored names and the file names a save dialog proposes for them.
struct Name {
    QString stored;
    QString proposed;
};
// Slashes, double quotes and control characters each become an underscore, as does a tilde in
// first place: "~/Sistema ~1" gives "__Sistema ~1.csv", the later tilde kept. A name of only dots
// and spaces gets an underscore in front, so "." ends as "_..csv". An extension already there is
// not doubled, but the ".5" of "Sistema 1.5" does not count as one.
const Name kNames[] = {
    {"Sistema del lunedì", "Sistema del lunedì.csv"},
    {"Sistema 1.5", "Sistema 1.5.csv"},
    {"a.b", "a.b.csv"},
    {"L'ambo \"d'oro\"; 100% €uro ☺", "L'ambo _d'oro_; 100% €uro ☺.csv"},
    {"../../etc/passwd", ".._.._etc_passwd.csv"},
    {"a\\b/c", "a\\b_c.csv"},
    {"  spazi  ", "  spazi  .csv"},
    {"tab\there\n", "tab_here_.csv"},
    {"\x7f\u0085\r", "___.csv"},
    {"*?[].csv", "*?[].csv"},
    {"~", "_.csv"},
    {"~root", "_root.csv"},
    {"~/Sistema ~1", "__Sistema ~1.csv"},
    {"", "_.csv"},
    {QString(255, u'S'), QString(251, u'S') + ".csv"},
    {QStringLiteral("à").repeated(255), QStringLiteral("à").repeated(125) + ".csv"},
    {QStringLiteral("🎲").repeated(60), QStringLiteral("🎲").repeated(60) + ".csv"},
    {QStringLiteral("👍🏽").repeated(60), QStringLiteral("👍🏽").repeated(31) + ".csv"},
    {".", "_..csv"},
    {"..", "_...csv"},
    {" . ", "_ . .csv"},
};

TEST(FileDialogs, TheSaveDialogProposesTheStoredNameWithWhatItWouldMisreadReplaced) {
    for (const Name& name : kNames) {
        SCOPED_TRACE(name.stored.toStdString());
        FileDialogs::SaveRequest request = kRequest;
        request.suggestedName = name.stored;
        FileDialogs::SaveRequest seen;
        const FileDialogs::PresetFileChoice choice([&seen](const FileDialogs::SaveRequest& asked) {
            seen = asked;
            // An empty path, the same answer a cancelled dialog gives; only the request matters
            // here.
            return QString();
        });
        FileDialogs::ChooseSaveFile(nullptr, request, {});
        EXPECT_EQ(seen.suggestedName, name.proposed);
        EXPECT_EQ(seen.title, request.title);
        // The corrected name goes into what the hook sees; the caller's request must stay as it
        // was.
        EXPECT_EQ(request.suggestedName, name.stored);
    }
}

// The name in the dialog's name field is the proposed one, its extension shown, the dialog lets it be confirmed, and
// confirming it as it is chooses that very file in the folder shown, a name that fits the file system.
TEST(FileDialogs, TheSaveDialogChoosesTheFileItShows) {
    QWidget window;
    QTemporaryDir folder;
    for (const Name& name : kNames) {
        SCOPED_TRACE(name.stored.toStdString());
        FileDialogs::SaveRequest request = kRequest;
        request.suggestedName = name.stored;
        QStringList answers;
        FileDialogs::ChooseSaveFile(&window, request, [&answers](const QString& path) { answers.append(path); });
        QFileDialog* dialog = openDialog<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(folder.path());
        // These object names belong to the widgets of Qt's own dialog; a native one has no such
        // children and would stop at the asserts below.
        const auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(nameField, nullptr);
        ASSERT_NE(buttons, nullptr);
        const QString shown = nameField->text();
        EXPECT_EQ(shown, name.proposed);
        EXPECT_TRUE(buttons->button(QDialogButtonBox::Save)->isEnabled());
        static_cast<QDialog*>(dialog)->accept();
        EXPECT_EQ(answers, QStringList{folder.filePath(name.proposed)});
        // Nothing in the name may be taken as a folder: a "../../etc/passwd" left as it is would
        // lead out of this one.
        EXPECT_EQ(QFileInfo(answers.value(0)).absolutePath(), folder.path());
        // The limit counts UTF-8 bytes, extension included. 251 letters S and ".csv" make 255; "à"
        // takes two bytes, so 125 of them make 254 and one more would make 256; the thumb with its
        // skin tone takes eight, so 31 make 252.
        EXPECT_LE(QFileInfo(answers.value(0)).fileName().toUtf8().size(), FileDialogs::kFileNameBytes);
        // A dialog still open after accept() would be found again by openDialog in the next turn.
        if (QFileDialog* left = openDialog<QFileDialog>())
            left->reject();
    }
}

TEST(FileDialogs, TheOpenDialogOffersItsFileTypesAndHandsOverAnExistingFile) {
    QWidget window;
    QTemporaryDir folder;
    QFile file(folder.filePath("numeri.csv"));
    // The dialog takes existing files only, so an empty one has to be there before it is chosen.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList answers;
    const FileDialogs::OpenRequest request{
        "Importa numeri da CSV", "Importa da CSV", {"CSV File (*.csv)", "TXT File (*.txt)"}};
    FileDialogs::ChooseOpenFile(&window, request, [&answers](const QString& path) { answers.append(path); });
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Importa da CSV");
    EXPECT_EQ(dialog->nameFilters(), request.filters);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->setDirectory(folder.path());
    dialog->selectFile(QStringLiteral("numeri.csv"));
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(answers, QStringList{folder.filePath("numeri.csv")});

    // A preset answer for opens leaves the save dialogs alone.
    const FileDialogs::PresetFileChoice choice([](const FileDialogs::OpenRequest&) { return QStringLiteral("/a"); });
    QString answer;
    FileDialogs::ChooseOpenFile(nullptr, request, [&answer](const QString& path) { answer = path; });
    EXPECT_EQ(answer, "/a");
    FileDialogs::ChooseSaveFile(nullptr, kRequest, {});
    QFileDialog* save = openDialog<QFileDialog>();
    ASSERT_NE(save, nullptr);
    save->reject();
}

} // namespace
