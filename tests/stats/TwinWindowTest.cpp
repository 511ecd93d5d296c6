/*
 * Drives the twin frequency window through its buttons and checks its three grids, its status line
 * and the numbers it imports into the creation board. One press starts three searches, indexed 0
 * for single twins, 1 for pairs and 2 for triples, and each index also selects the matching grid
 * and import button. searchAndWait() presses and then waits for all three finished signals. The
 * fixtures supply the archive that is searched and the host that receives the imports, and delete
 * the window after each test.
 */
#include "SchemaDatabase.h"
#include "StatsTestSupport.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/SingleInstance.h"
#include "stats/wStatsFreqGemelli.h"
#include "ui/CustButton.h"
#include "ui/NumberBoard.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

constexpr int kTriples = wStatsFreqGemelli::kSearches - 1;

// Finds the label by its object name; the window must have one called lblStato, as the pointer is
// used unchecked.
QString statusOf(const wStatsFreqGemelli& window) {
    return window.findChild<QLabel*>("lblStato")->text();
}

// Presses "Ricerca Gemelli" and waits until all three searches have ended.
void searchAndWait(wStatsFreqGemelli& window) {
    // One spy for each search, all connected before the press so that no early end is missed. They
    // are held by pointer because a QSignalSpy can be neither copied nor moved into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> ended;
    for (int i = 0; i < wStatsFreqGemelli::kSearches; ++i) {
        ended.push_back(std::make_unique<QSignalSpy>(&window.search(i), &StatsSearch::finished));
    }
    window.cmdElabora()->Push();
    for (const auto& spy : ended) {
        // The count is looked at first: while one spy waits, another search may end, and wait() on
        // its spy would then time out, since it only reacts to a new signal. A failed assertion
        // leaves this helper, not the test that called it.
        ASSERT_TRUE(spy->count() > 0 || spy->wait(10000));
    }
}

// Six draws whose twins are known: 11 in five, 22 in four, 33 in two, 44 in one, 55 in none; the pair 11-22 in
// three, 11-33 in two, three more pairs once; the triples 11-22-33 and 11-33-44 once each.
class TwinWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A draw counts once for each combination it contains: the third, with 11, 33 and 44, adds
        // to three singles, three pairs and one triple. The 12 in the fourth is no twin, so that
        // draw adds only to 11.
        ASSERT_TRUE(archive.database().run(R"(
            insert into ES01_ESTRAZIONI (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5, ES01_COUNTER) values
                (1, 2, 11, 22, 33, 1), (3, 4, 5, 11, 22, 2), (6, 7, 11, 33, 44, 3),
                (8, 9, 10, 11, 12, 4), (13, 14, 15, 16, 22, 5), (11, 17, 18, 19, 22, 6);)"));
    }
    // Runs before the fixture's members are destroyed, so the window goes while the archive and
    // the host still exist.
    void TearDown() override { delete SingleInstance<wStatsFreqGemelli>::existing(); }

    ArchiveInUse archive;
    TestHost host;
};

TEST_F(TwinWindowTest, OpensWithHeadingsEmptyGridsAndDisabledImports) {
    wStatsFreqGemelli* window = SingleInstance<wStatsFreqGemelli>::get();
    EXPECT_EQ(window->size(), QSize(960, 560));
    EXPECT_EQ(window->windowTitle(), "Frequenze Gemelli");
    const QStringList headings[] = {{"Posizione", "Gemello", "N.Uscite"},
                                    {"Posizione", "Gemello 1", "Gemello 2", "N.Uscite"},
                                    {"Posizione", "Gemello 1", "Gemello 2", "Gemello 3", "N.Uscite"}};
    for (int i = 0; i < wStatsFreqGemelli::kSearches; ++i) {
        SCOPED_TRACE(i);
        const ListGrid& grid = *window->grdRis(i);
        QStringList shown;
        for (int column = 0; column < grid.columnCount(); ++column) {
            shown.append(grid.heading(column));
        }
        EXPECT_EQ(shown, headings[i]);
        EXPECT_EQ(grid.rowCount(), 0);
        // An import button needs rows in its grid, so all three start disabled.
        EXPECT_FALSE(window->cmdImporta(i)->isEnabled());
        EXPECT_EQ(window->cmdImporta(i)->geometry().top(), 450);
    }
}

TEST_F(TwinWindowTest, SearchFillsTheThreeGridsMostFrequentFirstWithTheFirstRowSelected) {
    wStatsFreqGemelli* window = SingleInstance<wStatsFreqGemelli>::get();
    searchAndWait(*window);

    const ListGrid& singles = *window->grdRis(0);
    // Four rows, not five: 55 was never drawn and gets no row.
    ASSERT_EQ(singles.rowCount(), 4);
    const QStringList expectedSingles[] = {{"1°", "11", "5"}, {"2°", "22", "4"}, {"3°", "33", "2"}, {"4°", "44", "1"}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(rowCells(singles, row), expectedSingles[row]);
    }

    const ListGrid& pairs = *window->grdRis(1);
    ASSERT_EQ(pairs.rowCount(), 5);
    EXPECT_EQ(rowCells(pairs, 0), (QStringList{"1°", "11", "22", "3"}));
    EXPECT_EQ(rowCells(pairs, 1), (QStringList{"2°", "11", "33", "2"}));
    // Three pairs share the count 1, so their order is left open and only the last position is
    // checked.
    EXPECT_EQ(rowCells(pairs, 4)[0], "5°");

    const ListGrid& triples = *window->grdRis(kTriples);
    ASSERT_EQ(triples.rowCount(), 2);
    // Both triples have the count 1 and may come in either order, so their keys are collected and
    // sorted before the comparison.
    QStringList keys;
    for (int row = 0; row < 2; ++row) {
        const QStringList cells = rowCells(triples, row);
        EXPECT_EQ(cells[0], QString::number(row + 1) + "°");
        EXPECT_EQ(cells[4], "1");
        keys.append(cells.mid(1, 3).join('-'));
    }
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"11-22-33", "11-33-44"}));

    for (int i = 0; i < wStatsFreqGemelli::kSearches; ++i) {
        // Index 0 means that the most frequent row is already selected, so an import works without
        // a click.
        EXPECT_EQ(window->grdRis(i)->listIndex(), 0);
        EXPECT_TRUE(window->cmdImporta(i)->isEnabled());
        EXPECT_FALSE(window->search(i).isRunning());
    }
    EXPECT_TRUE(window->cmdElabora()->isEnabled());
    EXPECT_TRUE(window->cmdClose()->isEnabled());
    EXPECT_EQ(statusOf(*window), "");
}

TEST_F(TwinWindowTest, ImportsAddTheSelectedRowsTwinsToTheCreationBoard) {
    wStatsFreqGemelli* window = SingleInstance<wStatsFreqGemelli>::get();
    searchAndWait(*window);
    // The first pair is 11-22. With 22 disabled on the board, the import must select 11 alone and
    // leave 22 as it is.
    host.setState(22, NumberBoard::kDisabled);

    window->cmdImporta(1)->Push();
    EXPECT_EQ(host.selectedNumbers(), (std::vector<int>{11}));
    EXPECT_TRUE(host.cntCreaSist()->bSistemaDaRiElaborare);

    host.setState(22, NumberBoard::kFree);
    // Row 2 of the singles is 33. The 11 from the first import stays selected, as imports add to
    // the board.
    window->grdRis(0)->setListIndex(2);
    window->cmdImporta(0)->Push();
    window->cmdImporta(kTriples)->Push();
    // Either triple may be in the first row, so the expected numbers are read from the grid. With
    // 11-33-44 there, the board ends with 11, 33 and 44.
    const QStringList firstTriple = rowCells(*window->grdRis(kTriples), 0);
    std::vector<int> expected = {11, 33, firstTriple[1].toInt(), firstTriple[2].toInt(), firstTriple[3].toInt()};
    std::sort(expected.begin(), expected.end());
    // std::unique only drops equal neighbours, hence the sort before it; selectedNumbers() is
    // ascending as well.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(host.selectedNumbers(), expected);
    EXPECT_EQ(host.cntCreaSist()->lblNumSel->text(), QString("Numeri selezionati: %1").arg(expected.size()));
}

TEST_F(TwinWindowTest, ImportWithoutASelectedRowDoesNothing) {
    wStatsFreqGemelli* window = SingleInstance<wStatsFreqGemelli>::get();
    searchAndWait(*window);
    // Index -1 takes away the selection that the search made. The board and its flag must then
    // stay untouched.
    window->grdRis(0)->setListIndex(-1);
    window->cmdImporta(0)->Push();
    EXPECT_TRUE(host.selectedNumbers().empty());
    EXPECT_FALSE(host.cntCreaSist()->bSistemaDaRiElaborare);
}

TEST_F(TwinWindowTest, ANewSearchEmptiesEveryGridAndFillsThemAgainFromTheFirstPosition) {
    wStatsFreqGemelli* window = SingleInstance<wStatsFreqGemelli>::get();
    searchAndWait(*window);
    window->cmdElabora()->Push();
    // No events are processed between the press and these checks, so they see what the press
    // itself does: clear the grids and lock the buttons.
    for (int i = 0; i < wStatsFreqGemelli::kSearches; ++i) {
        EXPECT_EQ(window->grdRis(i)->rowCount(), 0);
        EXPECT_FALSE(window->cmdImporta(i)->isEnabled());
    }
    EXPECT_FALSE(window->cmdElabora()->isEnabled());
    EXPECT_FALSE(window->cmdClose()->isEnabled());
    EXPECT_EQ(statusOf(*window), "Ricerca in corso...");

    // A press while the searches still run starts none of them twice; they fill their grids once.
    searchAndWait(*window);
    // The same row counts as after one search; rows added to old ones, or filled in twice, would
    // give 8, 10 and 4.
    EXPECT_EQ(window->grdRis(0)->rowCount(), 4);
    EXPECT_EQ(window->grdRis(1)->rowCount(), 5);
    EXPECT_EQ(window->grdRis(kTriples)->rowCount(), 2);
    EXPECT_EQ(rowCells(*window->grdRis(0), 0)[0], "1°");
}

TEST_F(TwinWindowTest, EscapeClosesTheWindowWhileTheSearchesRunAndTheNextOneIsFresh) {
    // A QPointer becomes null when its object is deleted, which is how the test sees that the
    // window is gone.
    QPointer<wStatsFreqGemelli> window = SingleInstance<wStatsFreqGemelli>::get();
    searchAndWait(*window);
    window->cmdElabora()->Push();
    // With the close button disabled, Escape is tested as a way out during a search.
    ASSERT_FALSE(window->cmdClose()->isEnabled());
    closeWithEscape(window);
    EXPECT_EQ(window, nullptr);

    // The old instance is deleted, so this is a new window, and nothing from the interrupted
    // searches may show up in it.
    wStatsFreqGemelli* next = SingleInstance<wStatsFreqGemelli>::get();
    for (int i = 0; i < wStatsFreqGemelli::kSearches; ++i) {
        EXPECT_EQ(next->grdRis(i)->rowCount(), 0);
        EXPECT_FALSE(next->cmdImporta(i)->isEnabled());
        EXPECT_FALSE(next->search(i).isRunning());
    }
}

// Archives on which some or all of the searches find nothing, or fail: each such search ends, the buttons come
// back and the status line says why a grid stayed empty.
class TwinWindowOutcomeTest : public ::testing::Test {
protected:
    void TearDown() override { delete SingleInstance<wStatsFreqGemelli>::existing(); }

    ArchiveInUse archive;
    TestHost host;
    // A member, so that it records the log over all cases of a test.
    Log::Capture log;
};

TEST_F(TwinWindowOutcomeTest, EndedSearchesGiveTheButtonsBackAndSayWhyAGridIsEmpty) {
    struct Case {
        const char* name;
        QString sql;
        // Expected row counts of the singles, pairs and triples grids, in that order.
        std::array<int, 3> rows;
        QString status;
    };
    // Each case adds to the archive of the one before.
    const Case cases[] = {
        {"empty archive", "", {0, 0, 0}, "Nessun gemello trovato: l'archivio non contiene estrazioni."},
        {"twins drawn alone",
         "insert into ES01_ESTRAZIONI (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5) values (1, 2, 3, 4, 55);",
         {1, 0, 0},
         "Nessuna estrazione dell'archivio contiene una coppia di gemelli né una tripla di gemelli."},
        {"no triple drawn",
         "insert into ES01_ESTRAZIONI (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5) values (1, 2, 3, 11, "
         "22);",
         {3, 1, 0},
         "Nessuna estrazione dell'archivio contiene una tripla di gemelli."},
        {"lost key list",
         "drop table TB07_STATS_GEMELLI_2;",
         {3, 0, 0},
         "Ricerca non riuscita: impossibile leggere l'archivio delle estrazioni."},
    };
    // After the third case the archive holds two draws, one with 55 and one with 11 and 22: three
    // singles, one pair, no triple. Dropping the pairs' table then makes that search fail while
    // the singles still give three rows, and the status reports the failure rather than the
    // missing triple.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.sql.isEmpty()) {
            ASSERT_TRUE(archive.database().run(c.sql));
        }
        wStatsFreqGemelli* window = SingleInstance<wStatsFreqGemelli>::get();
        searchAndWait(*window);
        for (int i = 0; i < wStatsFreqGemelli::kSearches; ++i) {
            EXPECT_EQ(window->grdRis(i)->rowCount(), c.rows[static_cast<size_t>(i)]);
            // A button comes back only where its own grid has rows, whatever the other searches
            // found.
            EXPECT_EQ(window->cmdImporta(i)->isEnabled(), c.rows[static_cast<size_t>(i)] > 0);
        }
        EXPECT_TRUE(window->cmdElabora()->isEnabled());
        EXPECT_TRUE(window->cmdClose()->isEnabled());
        EXPECT_EQ(statusOf(*window), c.status);
        // Deleted in each round, so that the next get() makes a new window and no rows or status
        // carry over.
        delete window;
    }
    // The status line gives only a general message; the failed query and the database's own error
    // text go to the log.
    EXPECT_TRUE(log.contains("mDB.GetRs_StatsFreqGemelli2 - 1 - no such table: TB07_STATS_GEMELLI_2"));
}

TEST_F(TwinWindowOutcomeTest, ClosingRightAfterThePressStopsAndJoinsTheThreeSearches) {
    QPointer<wStatsFreqGemelli> window = SingleInstance<wStatsFreqGemelli>::get();
    // No wait follows the press, so the window is closed and destroyed with its searches just
    // started.
    window->cmdElabora()->Push();
    closeAndDelete(window);
    EXPECT_EQ(window, nullptr);
}

} // namespace
