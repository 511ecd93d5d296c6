#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "OpenDialog.h"

namespace {

const FileDialogs::SaveRequest kRequest{"Esporta sistema in CSV", "Esporta in CSV", "Sistema", "CSV File (*.csv)",
                                        "csv"};

TEST(FileDialogs, TheSaveDialogDoesNotWaitAndHandsOverTheChosenPath) {
    QWidget window;
    QTemporaryDir folder;
    QStringList answers;
    FileDialogs::ChooseSaveFile(&window, kRequest, [&answers](const QString& path) { answers.append(path); });
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(dialog->windowTitle(), "Esporta sistema in CSV");
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Esporta in CSV");
    EXPECT_EQ(dialog->nameFilters(), QStringList{"CSV File (*.csv)"});
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setDirectory(folder.path());
    dialog->selectFile(QStringLiteral("prova"));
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
    EXPECT_EQ(answers, QStringList{QString()});
}

TEST(FileDialogs, APresetChoiceAnswersWithoutADialog) {
    FileDialogs::SaveRequest seen;
    {
        FileDialogs::PresetFileChoice choice([&seen](const FileDialogs::SaveRequest& request) {
            seen = request;
            return QStringLiteral("/tmp/scelto.csv");
        });
        QString answer;
        FileDialogs::ChooseSaveFile(nullptr, kRequest, [&answer](const QString& path) { answer = path; });
        EXPECT_EQ(answer, "/tmp/scelto.csv");
        EXPECT_EQ(seen.suggestedName, "Sistema");
        EXPECT_EQ(openDialog<QFileDialog>(), nullptr);
    }
    FileDialogs::ChooseSaveFile(nullptr, kRequest, {});
    QFileDialog* dialog = openDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
}

// Stored names and the file names a save dialog proposes for them.
const struct {
    const char* stored;
    const char* proposed;
} kNames[] = {
    {"Sistema del lunedì", "Sistema del lunedì"},
    {"L'ambo \"d'oro\"; 100% €uro ☺", "L'ambo _d'oro_; 100% €uro ☺"},
    {"../../etc/passwd", ".._.._etc_passwd"},
    {"a\\b/c", "a\\b_c"},
    {"  spazi  ", "  spazi  "},
    {"tab\there\n", "tab_here_"},
    {"\x7f\u0085\r", "___"},
    {"*?[].csv", "*?[].csv"},
    {"~", "_"},
    {"~root", "_root"},
    {"~/Sistema ~1", "__Sistema ~1"},
    {"", ""},
};

TEST(FileDialogs, TheSaveDialogProposesTheStoredNameWithWhatItWouldMisreadReplaced) {
    for (const auto& name : kNames) {
        SCOPED_TRACE(name.stored);
        FileDialogs::SaveRequest request = kRequest;
        request.suggestedName = QString::fromUtf8(name.stored);
        FileDialogs::SaveRequest seen;
        const FileDialogs::PresetFileChoice choice([&seen](const FileDialogs::SaveRequest& asked) {
            seen = asked;
            return QString();
        });
        FileDialogs::ChooseSaveFile(nullptr, request, {});
        EXPECT_EQ(seen.suggestedName, QString::fromUtf8(name.proposed));
        EXPECT_EQ(seen.title, request.title);
        EXPECT_EQ(request.suggestedName, QString::fromUtf8(name.stored));
    }
}

// The name in the dialog's name field is the proposed one, and confirming it as it is chooses that very file in the
// folder shown (with the extension added to a name without one).
TEST(FileDialogs, TheSaveDialogChoosesTheFileItShows) {
    QWidget window;
    QTemporaryDir folder;
    for (const auto& name : kNames) {
        if (*name.proposed == '\0')
            continue; // an empty name cannot be confirmed
        SCOPED_TRACE(name.stored);
        FileDialogs::SaveRequest request = kRequest;
        request.suggestedName = QString::fromUtf8(name.stored);
        QStringList answers;
        FileDialogs::ChooseSaveFile(&window, request, [&answers](const QString& path) { answers.append(path); });
        QFileDialog* dialog = openDialog<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(folder.path());
        const auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameField, nullptr);
        const QString shown = nameField->text();
        EXPECT_EQ(shown, QString::fromUtf8(name.proposed));
        static_cast<QDialog*>(dialog)->accept();
        const QString expected = folder.filePath(QFileInfo(shown).suffix().isEmpty() ? shown + ".csv" : shown);
        EXPECT_EQ(answers, QStringList{expected});
        EXPECT_EQ(QFileInfo(answers.value(0)).absolutePath(), folder.path());
    }
}

TEST(FileDialogs, TheOpenDialogOffersItsFileTypesAndHandsOverAnExistingFile) {
    QWidget window;
    QTemporaryDir folder;
    QFile file(folder.filePath("numeri.csv"));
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
