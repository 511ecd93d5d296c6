// "Stampa schedine" and "Stampa prospetto": the selected system printed through preset dialogs into recordings.
#include "SavedTestSupport.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QTest>

#include <algorithm>

#include "platform/ListGrid.h"
#include "platform/PresetPrintService.h"
#include "platform/RecordingGraphics.h"
#include "printing/PrintRun.h"
#include "printing/mStampa.h"
#include "saved/SystemColumnsLoad.h"
#include "ui/CustButton.h"

namespace {

// Pushes the two print commands of the saved systems page and checks what gets drawn. Each test
// opens the page on a stored system, pushes a command, waits until PrintRun has ended and then
// reads the drawing calls that the preset print service recorded page by page. The fixture owns
// the host and the print service, while the page belongs to the base class, so teardown has to
// drop the page first. The last two tests cover the pushes that must start no job.
class PrintCommandsTest : public SavedPageTest {
protected:
    // Seven columns make one full slip of five and a second one of two. The other system shares no
    // number with this one, so output from the wrong system would show.
    PrintCommandsTest() {
        selected = addSystem("Da stampare", "2024-03-01", "1,2,3,4,5,6,7,8,9,10,11",
                             numbered({{1, 2, 3, 4, 5},
                                       {2, 3, 4, 5, 6},
                                       {3, 4, 5, 6, 7},
                                       {4, 5, 6, 7, 8},
                                       {5, 6, 7, 8, 9},
                                       {6, 7, 8, 9, 10},
                                       {7, 8, 9, 10, 11}}));
        addSystem("Altro", "2024-03-05", "20,21,22,23,24", numbered({{20, 21, 22, 23, 24}}));
    }
    // Members of this class are destroyed before those of the base, so without the reset the page
    // would outlive the host it points to. The mStampa statics outlast a test and would carry its
    // columns into the next one.
    ~PrintCommandsTest() override {
        page.reset();
        mStampa::VirtualRidotte.reset();
        mStampa::wVirtualPrint = nullptr;
    }

    void openWithSelected() {
        openPage();
        page->ParentWindow = &host;
        page->RefreshData(selected);
    }
    // The pages of the only print, once it has ended.
    QList<QList<GraphicsCall>> printedPages() {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. Objects
        // waiting on deleteLater are then destroyed before the recordings are read.
        EXPECT_TRUE(QTest::qWaitFor([] { return !PrintRun::isRunning(); }, 20000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(service.recordings().size(), 1);
        return service.recordings().isEmpty() ? QList<QList<GraphicsCall>>{} : service.recordings().first()->pages();
    }
    void expectDialogsWithinTheMainWindow() {
        // Each print shows two dialogs. A failed ASSERT leaves only this helper, and the test goes
        // on.
        ASSERT_EQ(service.dialogsShown().size(), 2);
        for (const PresetPrintService::DialogShown& shown : service.dialogsShown())
            EXPECT_EQ(shown.parent, host.hostWindow());
    }

    static int ovals(const QList<GraphicsCall>& calls) {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [](const GraphicsCall& call) { return call.op == "fillOval"; }));
    }
    // The whole string must match, so "11" is not found inside a longer text.
    static bool drawsText(const QList<GraphicsCall>& calls, const QString& text) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const GraphicsCall& call) { return call.op == "drawString" && call.text == text; });
    }

    qint64 selected = 0;
    SavedHost host;
    PresetPrintService service{
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 41), QPageLayout::Point)};
};

TEST_F(PrintCommandsTest, SlipsPrintTheSelectedSystemsColumnsFiveToASlip) {
    openWithSelected();
    page->cmdStampaSistema()->Push();
    const QList<QList<GraphicsCall>> slips = printedPages();
    ASSERT_EQ(slips.size(), 2);
    // Five columns of five numbers give 25 marks; the two columns left over give 10.
    EXPECT_EQ(ovals(slips[0]), 25);
    EXPECT_EQ(ovals(slips[1]), 10);
    expectDialogsWithinTheMainWindow();
    ASSERT_NE(mStampa::VirtualRidotte, nullptr);
    EXPECT_EQ(mStampa::VirtualRidotte->count(), 7);
}

TEST_F(PrintCommandsTest, TheReportPrintsTheSelectedSystemFromTheUserDatabase) {
    openWithSelected();
    page->cmdStampaProspetto()->Push();
    const QList<QList<GraphicsCall>> pages = printedPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(drawsText(pages[0], "Nome sistema: Da stampare"));
    EXPECT_TRUE(drawsText(pages[0], "11"));
    EXPECT_FALSE(drawsText(pages[0], "Nome sistema: Altro"));
    expectDialogsWithinTheMainWindow();
}

TEST_F(PrintCommandsTest, NumbersNoDrawHoldsArePrintedAsStored) {
    const qint64 odd = addSystem("Fuori gioco", "2024-03-09", "1,2,3,4,5,6", {{1, {0, 2, 3, 4, 56}}}, 12);
    openPage();
    page->ParentWindow = &host;
    page->RefreshData(odd);
    ASSERT_TRUE(page->cmdStampaSistema()->isEnabled());
    ASSERT_TRUE(page->cmdStampaProspetto()->isEnabled());
    page->cmdStampaSistema()->Push();
    const QList<QList<GraphicsCall>> slips = printedPages();
    ASSERT_EQ(slips.size(), 1);
    // The 0 and the 56 are marked off the grid too.
    EXPECT_EQ(ovals(slips[0]), 5);
    EXPECT_TRUE(log.contains("2 numbers outside 1 to 55 marked off the grid"));

    page->cmdStampaProspetto()->Push();
    // printedPages() expects a single recording, so the second print is awaited here and its pages
    // are taken from the last recording.
    ASSERT_TRUE(QTest::qWaitFor([] { return !PrintRun::isRunning(); }, 20000));
    ASSERT_EQ(service.recordings().size(), 2);
    const QList<GraphicsCall> report = service.recordings().last()->pages().first();
    for (const char* number : {"0", "2", "56"})
        EXPECT_TRUE(drawsText(report, QLatin1String(number))) << number;
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(PrintCommandsTest, NothingPrintsWithoutASelectedSystem) {
    openWithSelected();
    // Index -1 clears the selection made by RefreshData, and neither command may then open a
    // dialog or start a job.
    page->grdSistemi()->setListIndex(-1);
    page->cmdStampaSistema()->Push();
    page->cmdStampaProspetto()->Push();
    EXPECT_FALSE(PrintRun::isRunning());
    EXPECT_TRUE(service.dialogsShown().isEmpty());
    EXPECT_EQ(service.jobsStarted(), 0);
}

TEST_F(PrintCommandsTest, SlipsDoNotPrintWhileTheColumnsAreStillRead) {
    const qint64 large = addLargeSystem("Grande", "2024-03-09", "1,2,3,4,5,6", SystemColumnsLoad::kBackgroundFrom);
    openPage();
    page->ParentWindow = &host;
    page->RefreshData(large);
    ASSERT_TRUE(page->isLoadingColumns());
    page->cmdStampaSistema()->Push();
    EXPECT_FALSE(PrintRun::isRunning());
    EXPECT_TRUE(service.dialogsShown().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isLoadingColumns(); }, 10000));
    // The push made during the read is dropped, not kept for later: no job has started even once
    // the columns are in.
    EXPECT_EQ(service.jobsStarted(), 0);
}

} // namespace
