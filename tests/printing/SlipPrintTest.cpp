/*
 * Prints slips through a preset service and compares the recorded ovals with the cells
 * SlipGeometry computes. mStampa takes its input from shared static state: the window that owns
 * the dialogs and the columns to print, both set by the fixture. A print first needs columns, a
 * readable calibration and a slip with a width and a height; if one is lacking it ends with a
 * message and no dialog. Then come the page-setup dialog, the printer dialog and the pages, five
 * columns to a slip.
 */
#include "PrintingTestSupport.h"

#include <QTest>
#include <QWidget>

#include "platform/PresetPrintService.h"
#include "printing/SlipGeometry.h"
#include "printing/mStampa.h"

namespace {

class SlipPrintTest : public PrintingTest {
protected:
    SlipPrintTest() { mStampa::wVirtualPrint = &window; }
    // The static pointers outlive the fixture, so they are cleared here. The body runs before the
    // members are destroyed, so the stored pointer never refers to a window already gone.
    ~SlipPrintTest() override {
        mStampa::VirtualRidotte.reset();
        mStampa::wVirtualPrint = nullptr;
    }

    // Fills the shared columns on each call, so a test that needs them missing has to start the
    // print itself. The start counts from 1.
    std::optional<PrintOutcome> printSlips(const std::vector<Column>& columns, qint64 start, bool all) {
        mStampa::VirtualRidotte = columnsInMemory(columns);
        return printToEnd([&](PrintFinished finished) { mStampa::StampaSchedine(start, all, finished); });
    }

    // The pages of the only job printed.
    QList<QList<GraphicsCall>> pages() const {
        // ASSERT cannot be used in a function that returns a value, so a missing job is reported
        // here and an empty list returned, instead of calling first() on nothing.
        EXPECT_EQ(service.recordings().size(), 1);
        return service.recordings().isEmpty() ? QList<QList<GraphicsCall>>{} : service.recordings().first()->pages();
    }

    // The marker of a number of the column in that place, with the default calibration on the slip's paper.
    static QRectF markerOf(int place, int n) {
        const SlipGeometry geometry(SlipMeasures{}, 283, 638);
        // Goes through the same number-to-cell functions as the print, so these comparisons test
        // the choice and order of marks; the cells themselves are checked in literal form
        // elsewhere.
        return geometry.marker(place, static_cast<int>(mStampa::GetPosXX(n)), static_cast<int>(mStampa::GetPosYY(n)));
    }

    QWidget window;
    PresetPrintService service{slipPaper()};
};

// Column k, counted from 1, begins with the number k, so the first oval in a place tells which
// column was printed there.
std::vector<Column> numbered(int count) {
    std::vector<Column> columns;
    for (int i = 0; i < count; ++i)
        columns.push_back({i + 1, i + 2, i + 3, i + 4, i + 5});
    return columns;
}

TEST_F(SlipPrintTest, AColumnIsMarkedOnTheCellOfEachOfItsNumbers) {
    ASSERT_EQ(printSlips({{1, 6, 15, 46, 55}}, 1, true), PrintOutcome::Printed);
    const QList<QList<GraphicsCall>> slips = pages();
    ASSERT_EQ(slips.size(), 1);
    const QList<GraphicsCall>& calls = slips.first();
    // Five calls in all: the slip carries the marks and nothing else, neither a frame nor text.
    ASSERT_EQ(calls.size(), 5);
    const SlipGeometry geometry(SlipMeasures{}, 283, 638);
    // Written out as column and row, so that a wrong number-to-cell function cannot hide: 1 opens
    // the grid in column 6, and 55 closes it in column 10 of row 6.
    const QList<QPoint> cells = {{6, 1}, {1, 2}, {10, 2}, {1, 6}, {10, 6}};
    for (qsizetype i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].op, "fillOval");
        const QRectF expected = geometry.marker(1, cells[i].x(), cells[i].y());
        EXPECT_EQ(QRectF(calls[i].args[0], calls[i].args[1], calls[i].args[2], calls[i].args[3]), expected);
        // Nothing is set: the marks take the surface's own colour.
        EXPECT_EQ(calls[i].state.foreColor, QColor(Qt::black));
    }
}

// Twelve columns from the fourth on leave nine: 4 to 8 on the first slip and 9 to 12 on the
// second. Without all, the print stops after one slip, even when two columns remain, and a slip
// that is not full has marks only in the places used.
TEST_F(SlipPrintTest, FiveColumnsGoOnEachSlipFromTheStartOn) {
    const struct {
        int columns;
        qint64 start;
        bool all;
        QList<QList<int>> slips; // the first number of the column in each place of each slip
    } cases[] = {
        {7, 1, true, {{1, 2, 3, 4, 5}, {6, 7}}},
        {5, 1, true, {{1, 2, 3, 4, 5}}},
        {10, 1, true, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}},
        {7, 1, false, {{1, 2, 3, 4, 5}}},
        {4, 3, false, {{3, 4}}},
        {12, 4, true, {{4, 5, 6, 7, 8}, {9, 10, 11, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " columns from " << c.start << (c.all ? ", all" : ""));
        // A new service for each case, so that each finds exactly one job. The print goes to this
        // one, not to the fixture's, which is still alive.
        PresetPrintService recording(slipPaper());
        ASSERT_EQ(printSlips(numbered(c.columns), c.start, c.all), PrintOutcome::Printed);
        ASSERT_EQ(recording.recordings().size(), 1);
        const QList<QList<GraphicsCall>> slips = recording.recordings().first()->pages();
        ASSERT_EQ(slips.size(), c.slips.size());
        for (qsizetype s = 0; s < slips.size(); ++s) {
            const QList<QRectF> ovals = ovalsOf(slips[s]);
            ASSERT_EQ(ovals.size(), 5 * c.slips[s].size());
            // Each column has five ovals in a row, so index 5 * place is the first mark of the
            // column in that place.
            for (qsizetype place = 0; place < c.slips[s].size(); ++place)
                EXPECT_EQ(ovals[5 * place], markerOf(static_cast<int>(place) + 1, c.slips[s][place]));
        }
    }
}

TEST_F(SlipPrintTest, BothDialogsBelongToTheStoredWindow) {
    ASSERT_EQ(printSlips(numbered(1), 1, true), PrintOutcome::Printed);
    ASSERT_EQ(service.dialogsShown().size(), 2);
    EXPECT_EQ(service.dialogsShown()[0].dialog, PresetPrintService::Dialog::PageSetup);
    EXPECT_EQ(service.dialogsShown()[0].parent, &window);
    EXPECT_EQ(service.dialogsShown()[1].dialog, PresetPrintService::Dialog::Printer);
    EXPECT_EQ(service.dialogsShown()[1].parent, &window);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SlipPrintTest, ACancelledDialogPrintsNothingAndSaysNothing) {
    service.setConfirmPageSetup(false);
    EXPECT_EQ(printSlips(numbered(3), 1, true), PrintOutcome::Cancelled);
    EXPECT_EQ(service.dialogsShown().size(), 1);

    service.setConfirmPageSetup(true);
    service.setConfirmPrinter(false);
    EXPECT_EQ(printSlips(numbered(3), 1, true), PrintOutcome::Cancelled);
    // One dialog from the first print, which stopped at the page setup, and two from the second,
    // which got as far as the printer.
    EXPECT_EQ(service.dialogsShown().size(), 3);
    EXPECT_EQ(service.jobsStarted(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SlipPrintTest, ANumberOutsideTheGameIsMarkedOneStepLeftOfAndAboveTheGrid) {
    ASSERT_EQ(printSlips({{0, 6, 15, 56, 55}, {1, 2, 3, 4, -3}}, 1, true), PrintOutcome::Printed);
    const QList<QRectF> ovals = ovalsOf(pages().first());
    ASSERT_EQ(ovals.size(), 10);
    const SlipGeometry geometry(SlipMeasures{}, 283, 638);
    // 0, 56 and -3 all map to column 0 and row 0 of their own place. They are still marked, in
    // their turn, so each column keeps its five ovals.
    const QList<QRectF> expected = {
        geometry.marker(1, 0, 0), markerOf(1, 6), markerOf(1, 15), geometry.marker(1, 0, 0), markerOf(1, 55),
        markerOf(2, 1),           markerOf(2, 2), markerOf(2, 3),  markerOf(2, 4),           geometry.marker(2, 0, 0)};
    EXPECT_EQ(ovals, expected);
    // Off the grid: one marker step left of and above the cell of 6, the first of the grid.
    const double stepX = SlipMeasures{}.MarcatoreDistanzaX * geometry.horizontalScale();
    const double stepY = SlipMeasures{}.MarcatoreDistanzaY * geometry.verticalScale();
    EXPECT_DOUBLE_EQ(ovals[0].left(), geometry.marker(1, 1, 1).left() - stepX);
    EXPECT_DOUBLE_EQ(ovals[0].top(), geometry.marker(1, 1, 1).top() - stepY);
    EXPECT_TRUE(log.contains("3 numbers outside 1 to 55 marked off the grid"));
}

TEST_F(SlipPrintTest, NothingToPrintShowsNoDialog) {
    EXPECT_EQ(printSlips({}, 1, true), PrintOutcome::NotPrinted);
    EXPECT_EQ(printSlips(numbered(4), 5, false), PrintOutcome::NotPrinted);
    // Three ways to have nothing: an empty set of columns, a start one past the last, and no
    // columns object at all. The third calls StampaSchedine directly, as printSlips would store
    // columns again.
    mStampa::VirtualRidotte.reset();
    EXPECT_EQ(printToEnd([](PrintFinished f) { mStampa::StampaSchedine(1, true, f); }), PrintOutcome::NotPrinted);
    EXPECT_TRUE(service.dialogsShown().isEmpty());
    ASSERT_EQ(messages().size(), 3);
    EXPECT_TRUE(messages()[0].startsWith("Nessuna colonna da stampare"));
}

TEST_F(SlipPrintTest, EachPrintUsesTheCalibrationStoredLast) {
    // The row changes after the fixture is ready and nothing reloads it here, so the print has to
    // read the calibration itself.
    ASSERT_TRUE(user.run("update IM01_IMP_STAMPANTE set IM01_OFFSET_LEFT = 5, IM01_ZOOMX = 1;"));
    ASSERT_EQ(printSlips({{1, 2, 3, 4, 5}}, 1, true), PrintOutcome::Printed);
    EXPECT_EQ(mStampa::Misure().OffsetLeft, 5.0);
    EXPECT_EQ(mStampa::Misure().ZoomX, 1.0);
    const double h = 283.0 / 99.0;
    // Number 1 is in column 6, five steps of 4.95 right of the first cell: 5 + 10 + 1.4 + 24.75 =
    // 41.15 mm, times 283 / 99 gives about 117.63. The 5 is the new left offset.
    EXPECT_NEAR(ovalsOf(pages().first()).first().left(), (5 + 10 + 1.4 + 5 * 4.95) * h, 1e-9);
}

TEST_F(SlipPrintTest, WithoutACalibrationNothingPrintsAndTheUserIsTold) {
    ASSERT_TRUE(user.run("update IM01_IMP_STAMPANTE set IM01_OFFSET_LEFT = 7;"));
    ASSERT_TRUE(mStampa::LoadSettings());
    ASSERT_TRUE(user.run("delete from IM01_IMP_STAMPANTE;"));
    EXPECT_EQ(printSlips(numbered(2), 1, true), PrintOutcome::NotPrinted);
    EXPECT_EQ(printToEnd([](PrintFinished f) { mStampa::AvviaTestDiStampa(f); }), PrintOutcome::NotPrinted);
    EXPECT_TRUE(service.dialogsShown().isEmpty());
    // The failed loads leave the measures read last in place; they do not go back to the defaults.
    EXPECT_EQ(mStampa::Misure().OffsetLeft, 7.0);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].startsWith("Impostazioni di stampa non disponibili"));
}

TEST_F(SlipPrintTest, ASlipOfNoWidthOrHeightIsRefused) {
    for (const char* column : {"IM01_SCHED_LARGHEZZA", "IM01_SCHED_ALTEZZA"}) {
        SCOPED_TRACE(column);
        // The statement names one column twice and relies on the later assignment winning. Setting
        // both measures first also undoes the zero of the pass before, so only one of them is 0 at
        // a time.
        ASSERT_TRUE(user.run(QStringLiteral("update IM01_IMP_STAMPANTE set IM01_SCHED_LARGHEZZA = 99, "
                                            "IM01_SCHED_ALTEZZA = 220, %1 = 0;")
                                 .arg(column)));
        EXPECT_EQ(printSlips(numbered(2), 1, true), PrintOutcome::NotPrinted);
        EXPECT_EQ(printToEnd([](PrintFinished f) { mStampa::AvviaTestDiStampa(f); }), PrintOutcome::NotPrinted);
    }
    EXPECT_TRUE(service.dialogsShown().isEmpty());
    // Two columns times two kinds of print, the slips and the test print, with one message each.
    ASSERT_EQ(messages().size(), 4);
    EXPECT_TRUE(messages()[0].startsWith("Impostazioni di stampa non valide"));
}

// Starts the print without waiting, then replaces the shared columns while it may still be
// running. The seven columns it began with need two slips; the single new one would need only one.
TEST_F(SlipPrintTest, APrintKeepsTheColumnsItStartedWith) {
    mStampa::VirtualRidotte = columnsInMemory(numbered(7));
    std::optional<PrintOutcome> outcome;
    mStampa::StampaSchedine(1, true, [&](PrintOutcome o) { outcome = o; });
    mStampa::VirtualRidotte = columnsInMemory({{50, 51, 52, 53, 54}});
    // Runs the event loop until the callback has stored an outcome, for ten seconds at most. The
    // lambda writes to a local variable, so the test must not end before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    EXPECT_EQ(pages().size(), 2);
}

} // namespace
