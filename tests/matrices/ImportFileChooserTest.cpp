/*
 * Drives the import file dialog without running an event loop: each test opens it over a live
 * parent window, ends it from code and then flushes the deferred deletions by hand. Paths handed
 * to the callback gather in chosen, so a test can tell the closing of the dialog from the later
 * arrival of the answer.
 */
#include "matrices/ImportFileChooser.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class ImportFileChooserTest : public ::testing::Test {
protected:
    QFileDialog* openDialog() {
        ImportFileChooser::choose(&window, "Importa Colonne da file CSV", "CSV File (*.csv *.txt)",
                                  [this](const QString& path) { chosen.append(path); });
        return window.findChild<QFileDialog*>();
    }

    // Deferred deletions wait for an event loop, which these tests do not run. The null receiver
    // sends them for every object.
    static void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget window;
    QStringList chosen;
};

TEST_F(ImportFileChooserTest, OpenDialogAsksWithoutWaitingAndAnswersOnceItIsGone) {
    QTemporaryDir folder;
    const QString path = folder.filePath("colonne.txt");

    QFileDialog* dialog = openDialog();

    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Importa Colonne da file CSV");
    EXPECT_EQ(dialog->nameFilters(), QStringList{"CSV File (*.csv *.txt)"});
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    // colonne.txt is never created, and a mode that wants an existing file would refuse it.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(path);
    // Accepting as the "Open" button does (QFileDialog keeps its accept protected).
    static_cast<QDialog*>(dialog)->accept();
    // Still empty here: the answer comes with the dialog's deletion, not with accept.
    EXPECT_TRUE(chosen.isEmpty());
    deleteClosedWindows();
    EXPECT_EQ(chosen, QStringList{path});
    EXPECT_EQ(window.findChild<QFileDialog*>(), nullptr);
}

TEST_F(ImportFileChooserTest, CancelAnswersNothing) {
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    deleteClosedWindows();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(window.findChild<QFileDialog*>(), nullptr);
}

} // namespace
