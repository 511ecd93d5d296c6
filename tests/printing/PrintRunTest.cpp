/*
 * Follows a slip print through its life: started, drawn from the event loop, then finished,
 * stopped or refused. Starting returns at once with the run still going, so the tests spin the
 * event loop and learn the end through the callback. The fixture supplies the window that the
 * progress hangs on, and the static state of mStampa ties the two together.
 */
#include "PrintingTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/PresetPrintService.h"
#include "printing/PrintProgress.h"
#include "printing/mStampa.h"

namespace {

class PrintRunTest : public PrintingTest {
protected:
    PrintRunTest() {
        mStampa::wVirtualPrint = &window;
        window.show();
    }
    // Runs before the window member is destroyed, so the static pointer is cleared while the
    // window still exists.
    ~PrintRunTest() override {
        mStampa::VirtualRidotte.reset();
        mStampa::wVirtualPrint = nullptr;
    }

    // The content does not matter here, only the count: five columns fill one slip.
    static std::vector<Column> many(int count) {
        return std::vector<Column>(static_cast<std::size_t>(count), Column{1, 12, 23, 34, 45});
    }

    // Looks it up afresh at each call, so it gives null before the progress appears and after it
    // is deleted.
    PrintProgress* progress() const { return window.findChild<PrintProgress*>(); }

    QWidget window;
};

TEST_F(PrintRunTest, ALongPrintShowsItsProgressAndCanBeStopped) {
    PresetPrintService service(slipPaper());
    mStampa::VirtualRidotte = columnsInMemory(many(5 * 2000));
    std::optional<PrintOutcome> outcome;
    mStampa::StampaSchedine(1, true, [&](PrintOutcome ended) { outcome = ended; });
    ASSERT_TRUE(PrintRun::isRunning());
    ASSERT_NE(progress(), nullptr);
    EXPECT_TRUE(progress()->isVisible());
    EXPECT_EQ(progress()->windowModality(), Qt::WindowModal);
    // Waits until some pages are done, so that the click stops a print truly under way. No event
    // loop runs between the click and the next check: the callback must come during the click
    // itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress()->bar()->value() > 0; }, 10000));
    QTest::mouseClick(progress()->cmdAnnulla(), Qt::LeftButton);
    ASSERT_EQ(outcome, PrintOutcome::Cancelled);
    EXPECT_FALSE(PrintRun::isRunning());
    const qsizetype drawn = service.recordings().first()->pages().size();
    EXPECT_LT(drawn, 2000);
    // Gives any drawing step still queued the time to run; the page count must not move.
    QTest::qWait(50);
    EXPECT_EQ(service.recordings().first()->pages().size(), drawn);
    // Carries out the pending deletions now, so that the search for the progress finds nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(progress(), nullptr);
    EXPECT_TRUE(messages().isEmpty());
}

// Ended, the file of a stopped print would be a valid document of its first pages only, one that could pass for the
// whole print: none is left.
TEST_F(PrintRunTest, AStoppedPrintToAFileLeavesNoFile) {
    // Declared before the service, so it is destroyed after it and the folder outlasts whatever
    // writes there.
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("schedine.pdf"));
    PresetPrintService service(slipPaper(), pdf);
    mStampa::VirtualRidotte = columnsInMemory(many(5 * 2000));
    std::optional<PrintOutcome> outcome;
    mStampa::StampaSchedine(1, true, [&](PrintOutcome ended) { outcome = ended; });
    ASSERT_NE(progress(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress()->bar()->value() > 0; }, 10000));
    // Without this check the file's absence at the end would prove nothing, as it might never have
    // been written.
    ASSERT_TRUE(QFile::exists(pdf)) << "the print writes its file as it goes";
    QTest::mouseClick(progress()->cmdAnnulla(), Qt::LeftButton);
    ASSERT_EQ(outcome, PrintOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{}) << "nor any other file beside it";
}

TEST_F(PrintRunTest, AShortPrintShowsNoProgress) {
    PresetPrintService service(slipPaper());
    // Exactly the limit, which still counts as short; one page more is not covered here.
    mStampa::VirtualRidotte = columnsInMemory(many(5 * PrintRun::kPagesWithoutProgress));
    std::optional<PrintOutcome> outcome;
    mStampa::StampaSchedine(1, true, [&](PrintOutcome ended) { outcome = ended; });
    EXPECT_EQ(progress(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    EXPECT_EQ(service.recordings().first()->pages().size(), PrintRun::kPagesWithoutProgress);
}

TEST_F(PrintRunTest, OnePrintAtATime) {
    PresetPrintService service(slipPaper());
    mStampa::VirtualRidotte = columnsInMemory(many(5 * 50));
    std::optional<PrintOutcome> first;
    mStampa::StampaSchedine(1, true, [&](PrintOutcome ended) { first = ended; });
    // The second print is refused while the first is going. printToEnd() also waits until no run
    // is left, so the first print is over when it returns and the wait below ends quickly.
    EXPECT_EQ(printToEnd([](PrintFinished f) { mStampa::AvviaTestDiStampa(f); }), PrintOutcome::NotPrinted);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Stampa già in corso"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 10000));
    EXPECT_EQ(first, PrintOutcome::Printed);
    // The refused print must not have reached the printer at all.
    EXPECT_EQ(service.jobsStarted(), 1);
}

TEST_F(PrintRunTest, APrinterThatCannotBeOpenedIsReported) {
    // The folder does not exist, so opening the output fails. The user gets a message, and the log
    // names the path.
    PresetPrintService service(slipPaper(), QStringLiteral("/no/such/folder/slip.pdf"));
    mStampa::VirtualRidotte = columnsInMemory(many(3));
    EXPECT_EQ(printToEnd([](PrintFinished f) { mStampa::StampaSchedine(1, true, f); }), PrintOutcome::NotPrinted);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Impossibile avviare la stampa"));
    EXPECT_TRUE(log.contains("the printer cannot be opened: /no/such/folder/slip.pdf"));
}

} // namespace
