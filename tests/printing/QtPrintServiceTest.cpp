/*
 * Runs the page-setup and printer dialogs of the Qt print service as real widgets and checks the
 * answer each one hands back. A test opens a dialog through a PageSetup, fetches the live widget
 * with openDialog, then accepts it, rejects it or destroys what holds it. The answer comes through
 * a callback; while the optional is empty no answer has come, which is not the same as a no.
 */
#include "PrintingTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPrintDialog>
#include <QTemporaryDir>

#include <optional>

#include "OpenDialog.h"
#include "platform/PageSetupDialog.h"
#include "platform/QtPrintService.h"

namespace {

// Qt's printer dialog puts its default paper back when it is confirmed; the paper chosen before it must stay.
TEST(QtPrintService, ThePrinterDialogKeepsThePaperOfThePageSetup) {
    // The printer dialog proposes a PDF file in the home folder: an empty one, so that no question about an
    // existing file comes up.
    QTemporaryDir home;
    // Home folder and current folder belong to the whole process, so both are remembered here and
    // put back in the last two lines.
    const QByteArray previousHome = qgetenv("HOME");
    const QString previousFolder = QDir::currentPath();
    qputenv("HOME", home.path().toUtf8());
    QDir::setCurrent(home.path());

    QtPrintService service;
    const std::unique_ptr<PageSetup> setup = service.newPageSetup(PrintOrigin::Paper);
    std::optional<bool> pageSetupAnswer;
    setup->showPageSetupDialog(nullptr, [&](bool confirmed) { pageSetupAnswer = confirmed; });
    PageSetupDialog* pageDialog = openDialog<PageSetupDialog>();
    ASSERT_NE(pageDialog, nullptr);
    EXPECT_EQ(pageDialog->windowModality(), Qt::ApplicationModal);
    pageDialog->paper()->setCurrentIndex(pageDialog->paper()->findText("Personalizzato"));
    pageDialog->paperWidth()->setValue(100);
    pageDialog->paperHeight()->setValue(225);
    for (int edge = 0; edge < 4; ++edge)
        pageDialog->margin(edge)->setValue(0);
    pageDialog->accept();
    EXPECT_EQ(pageSetupAnswer, true);

    QWidget window;
    window.show();
    std::optional<bool> printerAnswer;
    setup->showPrinterDialog(&window, [&](bool confirmed) { printerAnswer = confirmed; });
    QPrintDialog* printDialog = openDialog<QPrintDialog>();
    ASSERT_NE(printDialog, nullptr);
    EXPECT_EQ(printDialog->parentWidget(), &window);
    printDialog->accept();
    EXPECT_EQ(printerAnswer, true);
    // In points, 100 mm is 100 * 72 / 25.4 = 283.46 and 225 mm is 637.8, hence 283 by 638. With
    // the four margins at 0 the printable size equals the paper size.
    EXPECT_EQ(setup->paper(), (PrintPaper{283, 638, 283, 638}));

    QDir::setCurrent(previousFolder);
    qputenv("HOME", previousHome);
}

TEST(QtPrintService, ACancelledDialogAnswersNo) {
    QtPrintService service;
    const std::unique_ptr<PageSetup> setup = service.newPageSetup(PrintOrigin::PrintableArea);
    std::optional<bool> answer;
    setup->showPageSetupDialog(nullptr, [&](bool confirmed) { answer = confirmed; });
    PageSetupDialog* dialog = openDialog<PageSetupDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_EQ(answer, false);
}

TEST(QtPrintService, ADialogTakenAwayWithItsWindowAnswersNo) {
    QtPrintService service;
    const std::unique_ptr<PageSetup> setup = service.newPageSetup(PrintOrigin::Paper);
    auto window = std::make_unique<QWidget>();
    window->show();
    std::optional<bool> answer;
    setup->showPageSetupDialog(window.get(), [&](bool confirmed) { answer = confirmed; });
    ASSERT_NE(openDialog<PageSetupDialog>(), nullptr);
    // Nobody accepts or rejects here: the dialog goes with its parent window, and the callback
    // must still run, with false, before reset returns.
    window.reset();
    EXPECT_EQ(answer, false);
}

TEST(QtPrintService, APageSetupDroppedWithItsDialogOpenAnswersNothing) {
    QtPrintService service;
    std::unique_ptr<PageSetup> setup = service.newPageSetup(PrintOrigin::Paper);
    bool answered = false;
    setup->showPageSetupDialog(nullptr, [&](bool) { answered = true; });
    ASSERT_NE(openDialog<PageSetupDialog>(), nullptr);
    // This time the PageSetup goes while the dialog is open. The dialog has to disappear with it
    // and the callback must stay unused.
    setup.reset();
    EXPECT_EQ(openDialog<PageSetupDialog>(), nullptr);
    EXPECT_FALSE(answered);
}

} // namespace
