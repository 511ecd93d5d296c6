#include "platform/FileDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const FileDialogs::FileRequest kRequest{.title = "Esporta sistema in CSV",
                                        .filter = "CSV File (*.csv)",
                                        .prompt = "Esporta in CSV",
                                        .suggestedName = "Sistema",
                                        .extension = "csv"};

QFileDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST(FileDialogs, TheSaveDialogDoesNotWaitAndHandsOverTheChosenPath) {
    QWidget window;
    QTemporaryDir folder;
    QStringList answers;
    FileDialogs::ChooseSaveFile(&window, kRequest, [&answers](const QString& path) { answers.append(path); });
    QFileDialog* dialog = openDialog();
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
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_EQ(answers, QStringList{QString()});
}

TEST(FileDialogs, APresetChoiceAnswersWithoutADialog) {
    FileDialogs::FileRequest seen;
    {
        FileDialogs::PresetFileChoice choice([&seen](const FileDialogs::FileRequest& request) {
            seen = request;
            return QStringLiteral("/tmp/scelto.csv");
        });
        QString answer;
        FileDialogs::ChooseSaveFile(nullptr, kRequest, [&answer](const QString& path) { answer = path; });
        EXPECT_EQ(answer, "/tmp/scelto.csv");
        EXPECT_EQ(seen.suggestedName, "Sistema");
        EXPECT_EQ(openDialog(), nullptr);
    }
    FileDialogs::ChooseSaveFile(nullptr, kRequest, {});
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
}

class OpenFileDialogTest : public ::testing::Test {
protected:
    QFileDialog* showOpenDialog() {
        FileDialogs::ChooseOpenFile(&window,
                                    {.title = "Importa Colonne da file CSV", .filter = "CSV File (*.csv *.txt)"},
                                    [this](const QString& path) { chosen.append(path); });
        return window.findChild<QFileDialog*>();
    }

    static void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget window;
    QStringList chosen;
};

TEST_F(OpenFileDialogTest, OpenDialogAsksWithoutWaitingAndAnswersOnceItIsGone) {
    QTemporaryDir folder;
    const QString path = folder.filePath("colonne.txt");

    QFileDialog* dialog = showOpenDialog();

    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Importa Colonne da file CSV");
    EXPECT_EQ(dialog->nameFilters(), QStringList{"CSV File (*.csv *.txt)"});
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(path);
    // Accepting as the "Open" button does (QFileDialog keeps its accept protected).
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_TRUE(chosen.isEmpty());
    deleteClosedWindows();
    EXPECT_EQ(chosen, QStringList{path});
    EXPECT_EQ(window.findChild<QFileDialog*>(), nullptr);
}

TEST_F(OpenFileDialogTest, CancelAnswersNothing) {
    QFileDialog* dialog = showOpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    deleteClosedWindows();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(window.findChild<QFileDialog*>(), nullptr);
}

} // namespace
