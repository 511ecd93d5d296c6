/*
 * Drives the two frequency windows, for pairs and for triples: the tests press the search button,
 * wait for the search's finished signal and then read the grid, the buttons, the status line and
 * the creation page that receives the imports. The windows are single instances, so each fixture
 * deletes them in TearDown to give the next test a new one. The first fixture shares one synthetic
 * archive among its tests; the second gives each test its own, which a test may leave empty or
 * damage. The last tests close a window whose query has no end.
 */
#include "SchemaDatabase.h"
#include "ShownDialogs.h"
#include "StageGate.h"
#include "StatsTestSupport.h"
#include "data/mDB.h"
#include "data/mDBStatistics.h"
#include "engine/GenerationRun.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"
#include "platform/SingleInstance.h"
#include "stats/wStatsFreqAmbi.h"
#include "stats/wStatsFreqTerni.h"
#include "ui/CustButton.h"
#include "ui/NumberBoard.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <vector>

namespace {

// Runs the window's search and waits until it has ended.
void searchAndWait(FrequencyWindow& window) {
    // The spy is attached before the press so that it sees the whole search. wait runs the event
    // loop for up to 10 seconds and counts only signals that arrive meanwhile, so it relies on
    // finished being delivered after Push has returned. The ASSERT leaves only this helper; the
    // calling test goes on after a failure.
    QSignalSpy ended(&window.search(), &StatsSearch::finished);
    window.cmdElabora()->Push();
    ASSERT_TRUE(ended.wait(10000));
}

QStringList headingsOf(const ListGrid& grid) {
    QStringList headings;
    for (int column = 0; column < grid.columnCount(); ++column) {
        headings.append(grid.heading(column));
    }
    return headings;
}

// Both windows on one synthetic archive, with a creation page to import into.
class FrequencyWindowTest : public ::testing::Test {
protected:
    // Runs before the member host is destroyed, so no window outlives the creation page it imports
    // into. Deleting the null pointer of a window that was not opened does nothing.
    void TearDown() override {
        delete SingleInstance<wStatsFreqAmbi>::existing();
        delete SingleInstance<wStatsFreqTerni>::existing();
    }

    static inline SyntheticArchiveInUse* archive = nullptr;
    // Runs once before the first test of this fixture, so all its tests read the same 600 draws
    // and must not change them.
    static void SetUpTestSuite() { archive = new SyntheticArchiveInUse(600); }
    static void TearDownTestSuite() {
        delete archive;
        archive = nullptr;
    }

    TestHost host;
};

TEST_F(FrequencyWindowTest, OpeningShowsTheHeadingsNoRowsTheFirstLimitAndDisabledImports) {
    ASSERT_TRUE(archive->isValid());
    struct Case {
        FrequencyWindow* window;
        QStringList headings;
        int imports;
    };
    const Case cases[] = {
        {SingleInstance<wStatsFreqAmbi>::get(), {"Posizione", "Estratto 1", "Estratto 2", "N.Uscite"}, 4},
        {SingleInstance<wStatsFreqTerni>::get(),
         {"Posizione", "Estratto 1", "Estratto 2", "Estratto 3", "N.Uscite"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        EXPECT_EQ(c.window->size(), QSize(750, 560));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        EXPECT_EQ(c.window->minimumSize(), c.window->maximumSize());
        EXPECT_EQ(headingsOf(*c.window->grdRis()), c.headings);
        EXPECT_EQ(c.window->grdRis()->rowCount(), 0);
        EXPECT_EQ(c.window->cboMaxRis()->currentText(), "100");
        for (int i = 0; i < c.imports; ++i) {
            EXPECT_FALSE(c.window->importButton(i)->isEnabled());
        }
        EXPECT_TRUE(c.window->cmdElabora()->isEnabled());
        EXPECT_FALSE(c.window->search().isRunning());
    }
}

TEST_F(FrequencyWindowTest, SearchFillsTheMostFrequentPairsUpToTheLimitWithTheFirstSelected) {
    wStatsFreqAmbi* window = SingleInstance<wStatsFreqAmbi>::get();
    searchAndWait(*window);
    const ListGrid& grid = *window->grdRis();
    ASSERT_EQ(grid.rowCount(), 100);
    EXPECT_EQ(grid.listIndex(), 0);
    // The same query run directly serves as the reference: the count of its first record must
    // stand in the last column of the grid's first row.
    std::unique_ptr<RecordSet> expected = mDB::GetRs_StatsFreqAmbi();
    ASSERT_NE(expected, nullptr);
    const QStringList first = rowCells(grid, 0);
    EXPECT_EQ(first[0], "1°");
    EXPECT_EQ(first[3], expected->field("TotVolte")->stringValue());
    EXPECT_EQ(rowCells(grid, 99)[0], "100°");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(window->importButton(i)->isEnabled());
    }
    EXPECT_TRUE(window->cmdElabora()->isEnabled());
    EXPECT_TRUE(window->cmdClose()->isEnabled());
    EXPECT_FALSE(window->search().isRunning());

    // With the choice at index 3 the grid takes every record of the reference query. The exact row
    // count also shows that a new search replaces the earlier 100 rows and does not add to them.
    window->cboMaxRis()->setCurrentIndex(3);
    searchAndWait(*window);
    EXPECT_EQ(grid.rowCount(), expected->rowCount());
}

TEST_F(FrequencyWindowTest, ImportsPutTheNumbersOnTheCreationBoardAndMarkTheSystem) {
    wStatsFreqTerni* window = SingleInstance<wStatsFreqTerni>::get();
    searchAndWait(*window);
    const QStringList first = rowCells(*window->grdRis(), 0);
    window->importButton(0)->Push();
    // Cell 0 is the position, so the numbers stand in cells 1 to 3. They are sorted because
    // selectedNumbers lists the board in ascending order.
    std::vector<int> expected = {first[1].toInt(), first[2].toInt(), first[3].toInt()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(host.selectedNumbers(), expected);
    EXPECT_TRUE(host.cntCreaSist()->bSistemaDaRiElaborare);
    EXPECT_EQ(host.cntCreaSist()->lblNumSel->text(), "Numeri selezionati: 3");
}

TEST_F(FrequencyWindowTest, AnImportWhileTheCreationPageGeneratesIsRefusedAndLeavesTheBoardAsItWas) {
    ShownDialogs shown;
    wStatsFreqTerni* window = SingleInstance<wStatsFreqTerni>::get();
    searchAndWait(*window);
    const QStringList first = rowCells(*window->grdRis(), 0);
    const std::set<int> imported = {first[1].toInt(), first[2].toInt(), first[3].toInt()};
    // Eight numbers of the board that the import would not bring.
    std::vector<int> board;
    // Takes the lowest eight numbers outside the first row's triple: for a triple of 2, 5 and 9
    // that is 1, 3, 4, 6, 7, 8, 10 and 11. Since the two sets share no number, an import that went
    // through would be sure to change the selection.
    for (int n = 1; board.size() < 8; ++n) {
        if (!imported.contains(n))
            board.push_back(n);
    }

    contCreaSistema& creation = *host.cntCreaSist();
    creation.open();
    creation.ParentWindow = &host;
    auto gate = std::make_shared<StageGate>();
    creation.setGenerationRun(std::make_unique<GenerationRun>(RandomSource(7), StageGate::sink(gate)));
    for (int n : board)
        host.setState(n, NumberBoard::kSelected);
    // The stop has to be set before the press, so that the generation is still at this stage when
    // the import is tried.
    gate->holdAt("thrIntegrali");
    creation.cmdElabora->Push();
    ASSERT_TRUE(creation.isGenerating());
    // The result is only stored here and asserted after the release. An ASSERT that failed at this
    // point would end the test with the generation still held at the gate. The board is copied
    // into afterImport before the release for the same reason: it must show the state during the
    // generation.
    const bool held = gate->waitUntilHeld();

    window->importButton(0)->Push();
    const std::vector<int> afterImport = host.selectedNumbers();
    gate->release();
    ASSERT_TRUE(held);
    EXPECT_EQ(afterImport, board);
    ASSERT_FALSE(shown.requests.isEmpty());
    EXPECT_EQ(shown.requests.first().title, "Elaborazione in corso");
    // Runs the event loop until the generation has ended, for at most 20 seconds. The board is
    // then compared once more, so a refused import may not be applied late either.
    ASSERT_TRUE(QTest::qWaitFor([&creation] { return !creation.isGenerating(); }, 20000));
    EXPECT_EQ(host.selectedNumbers(), board);
}

TEST_F(FrequencyWindowTest, ImportButtonsDoNothingWhileANewSearchHasEmptiedTheGrid) {
    wStatsFreqAmbi* window = SingleInstance<wStatsFreqAmbi>::get();
    searchAndWait(*window);
    // The first search has filled the grid and enabled the buttons. The end of the second one is
    // delivered when ended.wait runs the event loop, so the four import presses fall within the
    // search however fast it is. That wait also lets the search end before TearDown deletes the
    // window.
    QSignalSpy ended(&window->search(), &StatsSearch::finished);
    window->cmdElabora()->Push();
    EXPECT_FALSE(window->cmdElabora()->isEnabled());
    EXPECT_FALSE(window->cmdClose()->isEnabled());
    for (int i = 0; i < 4; ++i) {
        window->importButton(i)->Push();
    }
    EXPECT_TRUE(host.selectedNumbers().empty());
    EXPECT_FALSE(host.cntCreaSist()->bSistemaDaRiElaborare);
    ASSERT_TRUE(ended.wait(10000));
}

TEST_F(FrequencyWindowTest, EscapeClosesTheWindowDuringASearchAndTheNextOneStartsAfresh) {
    // A QPointer turns null when its object is deleted, so the comparison below shows that Escape
    // destroyed the window and did not merely hide it.
    QPointer<wStatsFreqAmbi> window = SingleInstance<wStatsFreqAmbi>::get();
    searchAndWait(*window);
    // Moves the limit away from its first entry, so that finding index 0 later proves that the
    // next window starts anew.
    window->cboMaxRis()->setCurrentIndex(2);
    window->cmdElabora()->Push();
    // The close button is disabled during a search, while Escape still closes the window.
    ASSERT_FALSE(window->cmdClose()->isEnabled());
    closeWithEscape(window);
    EXPECT_EQ(window, nullptr);

    wStatsFreqAmbi* next = SingleInstance<wStatsFreqAmbi>::get();
    EXPECT_EQ(next->grdRis()->rowCount(), 0);
    EXPECT_EQ(next->cboMaxRis()->currentIndex(), 0);
    EXPECT_FALSE(next->importButton(0)->isEnabled());
}

TEST_F(FrequencyWindowTest, GuidaOpensEachWindowsOwnHelpPage) {
    QStringList opened;
    // The opener is static and outlasts the windows, and this one refers to the local list. It is
    // therefore reset before the test ends; otherwise a later press would write to a list that is
    // gone.
    StatsWindow::setHelpOpener([&opened](const QString& path) { opened.append(path); });
    SingleInstance<wStatsFreqAmbi>::get()->cmdGuida()->Push();
    SingleInstance<wStatsFreqTerni>::get()->cmdGuida()->Push();
    StatsWindow::setHelpOpener({});
    EXPECT_EQ(opened, (QStringList{"/frequenze-ambi/", "/frequenze-terni/"}));
}

// An archive without draws, or one whose key list is gone, ends the search with the reason on the status line.
class FrequencyWindowOutcomeTest : public ::testing::Test {
protected:
    void TearDown() override { delete SingleInstance<wStatsFreqAmbi>::existing(); }

    // Members are destroyed in reverse order, so the archive stays in use until the host is gone.
    // TearDown has deleted the window before that.
    ArchiveInUse archive;
    TestHost host;
    Log::Capture log;
};

TEST_F(FrequencyWindowOutcomeTest, EmptyArchiveEndsTheSearchSayingSo) {
    wStatsFreqAmbi* window = SingleInstance<wStatsFreqAmbi>::get();
    searchAndWait(*window);
    EXPECT_EQ(window->grdRis()->rowCount(), 0);
    EXPECT_FALSE(window->importButton(0)->isEnabled());
    EXPECT_TRUE(window->cmdElabora()->isEnabled());
    EXPECT_TRUE(window->cmdClose()->isEnabled());
    // An empty result and a failed query both end with finished, an empty grid and the buttons
    // enabled again. The text of this label tells the two apart.
    EXPECT_EQ(window->findChild<QLabel*>("lblStato")->text(),
              "Nessun ambo trovato: l'archivio non contiene estrazioni.");
}

TEST_F(FrequencyWindowOutcomeTest, FailedQueryEndsTheSearchSayingSo) {
    // The table is dropped before the search starts, so the query itself fails and the window has
    // to recover from it.
    ASSERT_TRUE(archive.database().run("drop table TB02_STATS_DOPPIE;"));
    wStatsFreqAmbi* window = SingleInstance<wStatsFreqAmbi>::get();
    searchAndWait(*window);
    EXPECT_EQ(window->grdRis()->rowCount(), 0);
    EXPECT_TRUE(window->cmdElabora()->isEnabled());
    EXPECT_TRUE(window->cmdClose()->isEnabled());
    EXPECT_EQ(window->findChild<QLabel*>("lblStato")->text(),
              "Ricerca non riuscita: impossibile leggere l'archivio delle estrazioni.");
    EXPECT_TRUE(log.contains("mDB.GetRs_StatsFreqAmbi - 1 - no such table: TB02_STATS_DOPPIE"));
}

// A window whose search never ends by itself: it counts for ever until interrupted.
class EndlessSearchWindow : public FrequencyWindow {
public:
    // Written by the query function on the search thread and read by the test's thread, hence
    // atomic. Being static, it keeps its value from one test to the next, so a test that waits on
    // it resets it first.
    static inline std::atomic<bool> entered{false};

    EndlessSearchWindow() : FrequencyWindow(settings(), nullptr) {}

private:
    // Static because it is called to build the argument of the base constructor, before this
    // object's own part exists.
    static Settings settings() {
        Settings s;
        s.frame = {"EndlessSearchWindow", {}, {}, {}, QSize(750, 560), {}, {}, {}, {}, QRect(412, 503, 318, 32)};
        s.headings = {"Posizione", "Estratto 1", "Estratto 2", "N.Uscite"};
        s.columnWidths = "90,80,80,90";
        // The recursion yields 1, 2, 3 and so on without a stop condition, and count(*) gives its
        // row only after the last of them, so select does not return until SQLite is interrupted.
        // entered is set just before that call.
        s.query = [](DbSQLite& db) {
            entered = true;
            return db.select("with recursive n(x) as (select 1 union all select x + 1 from n) select count(*) from n");
        };
        return s;
    }
};

TEST_F(FrequencyWindowOutcomeTest, ClosingDuringASearchInterruptsTheQueryAndJoinsTheWorker) {
    EndlessSearchWindow::entered = false;
    QPointer<EndlessSearchWindow> window = SingleInstance<EndlessSearchWindow>::get();
    QSignalSpy ended(&window->search(), &StatsSearch::finished);
    window->cmdElabora()->Push();
    // Holds the close back until the worker has reached the query function. Without this the close
    // could come before the query, which is the case of the next test.
    while (!EndlessSearchWindow::entered) {
        QThread::yieldCurrentThread();
    }
    closeAndDelete(window);
    EXPECT_EQ(window, nullptr);
    // A search cut off by closing must not report an end through finished.
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(FrequencyWindowOutcomeTest, ClosingRightAfterTheStartStopsTheSearchToo) {
    QPointer<EndlessSearchWindow> window = SingleInstance<EndlessSearchWindow>::get();
    // There is no wait for entered here, so the close may come before the worker has begun its
    // query. A stop request made that early must still count, because the query would not end by
    // itself.
    window->cmdElabora()->Push();
    closeAndDelete(window);
    EXPECT_EQ(window, nullptr);
}

} // namespace
