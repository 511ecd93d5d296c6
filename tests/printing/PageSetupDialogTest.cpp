/*
 * Drives the page setup dialog without showing it: each test builds a PDF printer, opens the
 * dialog on it, sets fields and then accepts or rejects. The printer's page layout is the shared
 * state, read by the dialog when it is built and, as the tests require, changed by accept() and
 * left alone by reject().
 */
#include "PrintingTestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/PageSetupDialog.h"
#include "platform/PrintService.h"

namespace {

std::unique_ptr<QPrinter> pdfPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                       QPageLayout::Millimeter));
    return printer;
}

TEST(PageSetupDialog, TheSlipsOwnPaperReachesThePrinter) {
    const auto printer = pdfPrinter();
    PageSetupDialog dialog(*printer, nullptr);
    EXPECT_EQ(dialog.paper()->currentText(), QPageSize::name(QPageSize::A4));
    EXPECT_FALSE(dialog.paperWidth()->isEnabled());
    dialog.paper()->setCurrentIndex(dialog.paper()->findText("Personalizzato"));
    EXPECT_TRUE(dialog.paperWidth()->isEnabled());
    dialog.paperWidth()->setValue(100);
    dialog.paperHeight()->setValue(225);
    for (int edge = 0; edge < 4; ++edge)
        dialog.margin(edge)->setValue(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // In whole points 100 mm is 283.46, so 283, and 225 mm is 637.8, so 638. With four zero
    // margins the printable pair equals the page pair.
    EXPECT_EQ(PrintPaper::of(printer->pageLayout()), (PrintPaper{283, 638, 283, 638}));
}

TEST(PageSetupDialog, AStandardSheetTurnedWithItsMargins) {
    const auto printer = pdfPrinter();
    PageSetupDialog dialog(*printer, nullptr);
    dialog.paper()->setCurrentIndex(dialog.paper()->findText(QPageSize::name(QPageSize::A5)));
    // Read before the sheet is turned: A5 is 148 x 210 mm upright.
    EXPECT_DOUBLE_EQ(dialog.paperWidth()->value(), 148);
    dialog.orientation()->setCurrentIndex(dialog.orientation()->findText("Orizzontale"));
    dialog.margin(1)->setValue(20);
    dialog.accept();
    const QPageLayout layout = printer->pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    // margin(1) is the top edge, and its 20 mm must still be at the top once the sheet is
    // landscape.
    EXPECT_NEAR(layout.margins(QPageLayout::Millimeter).top(), 20, 0.01);
}

TEST(PageSetupDialog, CancelLeavesThePrinterAsItWas) {
    const auto printer = pdfPrinter();
    const QPageLayout before = printer->pageLayout();
    PageSetupDialog dialog(*printer, nullptr);
    dialog.paper()->setCurrentIndex(dialog.paper()->findText(QPageSize::name(QPageSize::Letter)));
    dialog.reject();
    EXPECT_TRUE(printer->pageLayout().isEquivalentTo(before));
}

TEST(PageSetupDialog, AnOwnPaperIsShownAsSuch) {
    const auto printer = pdfPrinter();
    // ExactMatch keeps the size from being taken for a nearby standard one. The 10 mm margins set
    // by pdfPrinter() stay, and the last check reads one back.
    printer->setPageSize(QPageSize(QSizeF(100, 225), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    PageSetupDialog dialog(*printer, nullptr);
    EXPECT_EQ(dialog.paper()->currentText(), "Personalizzato");
    EXPECT_NEAR(dialog.paperWidth()->value(), 100, 0.05);
    EXPECT_NEAR(dialog.paperHeight()->value(), 225, 0.05);
    EXPECT_NEAR(dialog.margin(0)->value(), 10, 0.05);
}

} // namespace
