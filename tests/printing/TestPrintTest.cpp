/*
 * Prints the test page into recorded graphics calls and checks their order, places and styles.
 * Each test prints through printedPage, which takes the calls of the newest recording, and finds a
 * call by its index in that list. The constructor stores the marker measures before a test prints.
 * Expected places are in millimetres; h and v turn them into the recorded units, zoom included.
 */
#include "PrintingTestSupport.h"

#include <QWidget>

#include "platform/PresetPrintService.h"
#include "printing/mStampa.h"

namespace {

class TestPrintTest : public PrintingTest {
protected:
    TestPrintTest() {
        // The initial measures with an extra marker 10.1 across and 10.6 down.
        EXPECT_TRUE(user.run("update IM01_IMP_STAMPANTE set IM01_EXTRA_X = 10.1, IM01_EXTRA_Y = 10.6;"));
    }
    // The pointer is static and outlives the fixture, while the window it may hold lives on a
    // test's stack, so it is cleared before the next test prints.
    ~TestPrintTest() override { mStampa::wVirtualPrint = nullptr; }

    QList<GraphicsCall> printedPage() {
        EXPECT_EQ(printToEnd([](PrintFinished f) { mStampa::AvviaTestDiStampa(f); }), PrintOutcome::Printed);
        const QList<QList<GraphicsCall>> pages = service.recordings().last()->pages();
        EXPECT_EQ(pages.size(), 1);
        return pages.first();
    }

    PresetPrintService service{slipPaper()};
    // Recorded units per millimetre, about 2.890 across and 2.903 down, with the zooms 1.0111 and
    // 1.0011 already inside.
    const double h = 283.0 / 99.0 * 1.0111;
    const double v = 638.0 / 220.0 * 1.0011;
};

TEST_F(TestPrintTest, OnePageOfHeadingFramesLabelsAndEveryMarkerCell) {
    const QList<GraphicsCall> page = printedPage();
    ASSERT_EQ(page.size(), 1 + 5 * (1 + 1 + 1 + 60));
    EXPECT_EQ(page[0].op, "drawString");
    EXPECT_EQ(page[0].text, "Test di stampa");
    EXPECT_TRUE(page[0].state.bold);
    for (int place = 0; place < 5; ++place) {
        SCOPED_TRACE(place + 1);
        // Each place takes 63 calls: label, frame, extra marker, then 60 cells. The third place
        // starts at 1 + 63 * 2 = 127 and ends at 189.
        const qsizetype at = 1 + 63 * place;
        EXPECT_EQ(page[at].op, "drawString");
        EXPECT_EQ(page[at].text, QStringLiteral("C%1").arg(place + 1));
        EXPECT_TRUE(page[at].state.bold);
        EXPECT_EQ(page[at + 1].op, "drawRect");
        EXPECT_FALSE(page[at + 1].state.bold);
        for (qsizetype oval = at + 2; oval < at + 63; ++oval) {
            EXPECT_EQ(page[oval].op, "fillOval");
            EXPECT_FALSE(page[oval].state.bold);
        }
    }
}

// The worked example in millimetres before scaling.
TEST_F(TestPrintTest, PlacesFollowTheCalibration) {
    const QList<GraphicsCall> page = printedPage();
    EXPECT_NEAR(page[0].args[0] / h, 11.6, 1e-9);
    EXPECT_NEAR(page[0].args[1] / v, 8.3, 1e-9);
    for (int place = 0; place < 5; ++place) {
        SCOPED_TRACE(place + 1);
        const qsizetype at = 1 + 63 * place;
        const GraphicsCall& label = page[at];
        const GraphicsCall& frame = page[at + 1];
        const GraphicsCall& extra = page[at + 2];
        const GraphicsCall& firstCell = page[at + 3];
        const GraphicsCall& tenthCellOfARow = page[at + 12];
        const GraphicsCall& lastCell = page[at + 62];
        const double frameTop = 31.3 + 24.5 * place;
        EXPECT_NEAR(frame.args[0] / h, 11.6, 1e-9);
        EXPECT_NEAR((frame.args[0] + frame.args[2]) / h, 86.6, 1e-9);
        EXPECT_NEAR(frame.args[1] / v, frameTop, 1e-9);
        EXPECT_NEAR(frame.args[3] / v, 22.5, 1e-9);
        // The label's gap after the frame follows the vertical scale.
        EXPECT_NEAR(label.args[0], (frame.args[0] + frame.args[2]) + 3 * v, 1e-9);
        EXPECT_NEAR(label.args[1] / v, frameTop + 4, 1e-9);
        EXPECT_NEAR(firstCell.args[0] / h, 13.0, 1e-9);
        EXPECT_NEAR(firstCell.args[1] / v, frameTop + 1.6, 1e-9);
        // Cells run ten to a row, 4.95 apart across and 3.50 down, and measure 2.90 by 1.70: 13.0
        // + 9 * 4.95 + 2.90 = 60.45 across, and 1.6 + 5 * 3.50 + 1.70 = 20.8 down to the sixth
        // row.
        EXPECT_NEAR((tenthCellOfARow.args[0] + tenthCellOfARow.args[2]) / h, 60.45, 1e-9);
        EXPECT_NEAR((lastCell.args[1] + lastCell.args[3]) / v, frameTop + 20.8, 1e-9);
        EXPECT_NEAR(extra.args[0] / h, 98.1, 1e-9);
        EXPECT_NEAR(extra.args[1] / v, frameTop + 12.2, 1e-9);
    }
}

TEST_F(TestPrintTest, OnlyThePrinterDialogBelongsToTheStoredWindow) {
    (void)printedPage();
    QWidget window;
    mStampa::wVirtualPrint = &window;
    (void)printedPage();
    // Each print shows two dialogs, so entries 0 and 1 belong to the print without a window, 2 and
    // 3 to the one after it was set.
    const QList<PresetPrintService::DialogShown>& shown = service.dialogsShown();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].parent, nullptr);
    EXPECT_EQ(shown[1].parent, nullptr);
    EXPECT_EQ(shown[2].parent, nullptr);
    EXPECT_EQ(shown[3].dialog, PresetPrintService::Dialog::Printer);
    EXPECT_EQ(shown[3].parent, &window);
}

TEST_F(TestPrintTest, ALargerHorizontalZoomWidensEverythingButTheLabelsGap) {
    // 2.0222 is twice the 1.0111 inside h, hence the factor 2 on the horizontal places; v keeps
    // its zoom, and with it the label's gap.
    ASSERT_TRUE(user.run("update IM01_IMP_STAMPANTE set IM01_ZOOMX = 2.0222;"));
    const QList<GraphicsCall> page = printedPage();
    const GraphicsCall& frame = page[1 + 1];
    EXPECT_NEAR(frame.args[0], 2 * 11.6 * h, 1e-9);
    EXPECT_NEAR(frame.args[2], 2 * 75 * h, 1e-9);
    EXPECT_NEAR(page[1].args[0] - (frame.args[0] + frame.args[2]), 3 * v, 1e-9);
}

} // namespace
