#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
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
