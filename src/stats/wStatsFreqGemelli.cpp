/*
 * Runs three searches over the archive side by side, for single twins, pairs and triples, each
 * with its own grid and import button. One index ties together a search's entry in
 * searchSettings(), its entry in m_searches and the argument of its callbacks. cmdElabora_Action
 * empties the grids, clears the outcomes and starts the searches; search_Finished then records
 * each outcome and fills that search's grid. showStatus works out the status line from the three
 * outcomes together, so it has to run after each change to them.
 */
#include "stats/wStatsFreqGemelli.h"

#include <algorithm>

#include "data/mDBStatistics.h"
#include "platform/ListGrid.h"
#include "platform/RecordSet.h"
#include "stats/FrequencyGrid.h"
#include "ui/CustButton.h"

namespace {

// What tells the three searches apart, in grid order.
struct SearchSettings {
    const char* grid;
    QRect gridRect;
    // The position comes first and the count of outings last, with one column for each twin
    // between them: three, four and five columns for the three searches.
    QStringList headings;
    const char* import;
    QString importCaption;
    // How the status line names what the search looks for when no draw holds it.
    QString lookedFor;
    StatsSearch::Query query;
};

const std::array<SearchSettings, wStatsFreqGemelli::kSearches>& searchSettings() {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid. The order of the entries matters: kTriples relies on the triples being last.
    static const std::array<SearchSettings, wStatsFreqGemelli::kSearches> settings = {{
        {"grdRis1",
         QRect(20, 134, 230, 310),
         {QStringLiteral("Posizione"), QStringLiteral("Gemello"), QStringLiteral("N.Uscite")},
         "cmdImporta1",
         QStringLiteral("Importa gemello nel sistema"),
         QStringLiteral("un gemello"),
         [](DbSQLite& db) { return mDB::GetRs_StatsFreqGemelli1(db); }},
        {"grdRis2",
         QRect(260, 134, 300, 310),
         {QStringLiteral("Posizione"), QStringLiteral("Gemello 1"), QStringLiteral("Gemello 2"),
          QStringLiteral("N.Uscite")},
         "cmdImporta2",
         QStringLiteral("Importa coppia di gemelli nel sistema"),
         QStringLiteral("una coppia di gemelli"),
         [](DbSQLite& db) { return mDB::GetRs_StatsFreqGemelli2(db); }},
        {"grdRis3",
         QRect(570, 134, 370, 310),
         {QStringLiteral("Posizione"), QStringLiteral("Gemello 1"), QStringLiteral("Gemello 2"),
          QStringLiteral("Gemello 3"), QStringLiteral("N.Uscite")},
         "cmdImporta3",
         QStringLiteral("Importa tripla di gemelli nel sistema"),
         QStringLiteral("una tripla di gemelli"),
         [](DbSQLite& db) { return mDB::GetRs_StatsFreqGemelli3(db); }},
    }};
    return settings;
}

// The search whose end gives the buttons back.
constexpr int kTriples = wStatsFreqGemelli::kSearches - 1;

StatsWindow::FrameSettings frameSettings() {
    return {"wStatsFreqGemelli",
            QStringLiteral("Frequenze Gemelli"),
            QStringLiteral("Frequenze Gemelli"),
            QStringLiteral("La Frequenza Gemelli è il numero di volte che un gemello, una coppia o una tripla sono "
                           "usciti in tutte le estrazioni.\n"
                           "Verranno ricercate tutte le combinazioni di Gemelli possibili e confrontati con tutte le "
                           "estrazioni dall'inizio ad oggi."),
            QSize(960, 560),
            QStringLiteral("/frequenze-gemelli/"),
            QRect(20, 20, 600, 40),
            QRect(20, 72, 920, 50),
            QRect(850, 10, 100, 32),
            QRect(20, 508, 200, 32)};
}

} // namespace

wStatsFreqGemelli::wStatsFreqGemelli(QWidget* parent) : StatsWindow(frameSettings(), parent) {
    // The grids must exist before SettaGriglia can give them their headings.
    CreateControls();
    SettaGriglia();
}

void wStatsFreqGemelli::CreateControls() {
    m_cmdElabora = addButton("cmdElabora", QStringLiteral("Ricerca Gemelli"), QRect(740, 508, 200, 32));
    connect(m_cmdElabora, &CustButton::Action, this, &wStatsFreqGemelli::cmdElabora_Action);
    for (int i = 0; i < kSearches; ++i) {
        const SearchSettings& settings = searchSettings()[static_cast<size_t>(i)];
        Search& search = m_searches[static_cast<size_t>(i)];
        // Five widths are enough for the widest grid, the triples; the other two have fewer
        // headings.
        search.grid = addGrid(settings.grid, settings.gridRect, QStringLiteral("70,70,70,70,70"));
        FrequencyGrid::attachPainting(*search.grid);
        QRect importRect = settings.gridRect;
        // setTop moves the top edge and keeps the bottom one, so the height has to be set
        // afterwards. The grid runs from y 134 with height 310, so its bottom() is 443 and the
        // button starts at 450 and ends at 481.
        importRect.setTop(settings.gridRect.bottom() + 7);
        importRect.setHeight(32);
        search.import = addButton(settings.import, settings.importCaption, importRect, false);
        // i is captured by value, because the loop variable is gone by the time the button is
        // pressed.
        connect(search.import, &CustButton::Action, this, [this, i] { cmdImporta_Action(i); });
        search.search = std::make_unique<StatsSearch>(settings.query);
        // Naming the window as receiver makes the handler run in the window's thread and ends the
        // connection when the window is destroyed.
        connect(search.search.get(), &StatsSearch::finished, this,
                [this, i](StatsSearch::Outcome outcome) { search_Finished(i, outcome); });
    }
    // Between "Chiudi" and "Ricerca Gemelli".
    addStatusLine(QRect(232, 508, 496, 32));
}

void wStatsFreqGemelli::SettaGriglia() {
    for (int i = 0; i < kSearches; ++i) {
        FrequencyGrid::setUp(*m_searches[static_cast<size_t>(i)].grid,
                             searchSettings()[static_cast<size_t>(i)].headings);
    }
}

// A search still running from the previous press is not started again: it goes on, and its rows fill the grid
// emptied here, since nothing can change the archive while the window is open.
void wStatsFreqGemelli::cmdElabora_Action() {
    SettaGriglia();
    for (Search& search : m_searches) {
        search.grid->deleteAllRows();
        search.import->setEnabled(false);
    }
    m_cmdElabora->setEnabled(false);
    cmdClose()->setEnabled(false);
    for (Search& search : m_searches) {
        // Cleared for a search that is still running too, so that it counts as pending until it
        // reports again.
        search.outcome.reset();
        if (!search.search->isRunning()) {
            search.search->start();
        }
    }
    showStatus();
}

void wStatsFreqGemelli::search_Finished(int index, StatsSearch::Outcome outcome) {
    Search& search = m_searches[static_cast<size_t>(index)];
    search.outcome = outcome;
    if (outcome == StatsSearch::Outcome::Rows) {
        // The result is fetched just for the outcome that has rows. The record set belongs to this
        // block and is released once the grid has been filled.
        const std::unique_ptr<RecordSet> rs = search.search->takeResult();
        FrequencyGrid::fill(*search.grid, *rs, 0);
    }
    // The grid was emptied when the search was started, so after a failure or an empty result the
    // row count is 0 and the button stays disabled.
    search.import->setEnabled(search.grid->rowCount() > 0);
    // The end of the triples alone decides this. If the pairs take longer, the buttons are already
    // back while the status line still reports a search in progress.
    if (index == kTriples) {
        m_cmdElabora->setEnabled(true);
        cmdClose()->setEnabled(true);
    }
    showStatus();
}

void wStatsFreqGemelli::cmdImporta_Action(int index) {
    const ListGrid& grid = *m_searches[static_cast<size_t>(index)].grid;
    // The import button is enabled as soon as the grid has rows, so it can be pressed with no row
    // selected; nothing is imported then.
    if (grid.listIndex() < 0) {
        return;
    }
    importNumbers(FrequencyGrid::numbersOfRow(grid, grid.listIndex()));
}

// The cases are tested in order of weight: a pending search hides a failure, and a failure hides
// an empty result. The line is cleared when each search has found rows.
void wStatsFreqGemelli::showStatus() {
    using Outcome = StatsSearch::Outcome;
    // Two empty optionals compare equal, so passing std::nullopt finds the searches that have not
    // reported yet.
    const auto anyOutcome = [this](std::optional<Outcome> outcome) {
        return std::any_of(m_searches.begin(), m_searches.end(),
                           [outcome](const Search& search) { return search.outcome == outcome; });
    };
    QStringList notFound;
    for (int i = 0; i < kSearches; ++i) {
        if (m_searches[static_cast<size_t>(i)].outcome == Outcome::NoRows) {
            notFound.append(searchSettings()[static_cast<size_t>(i)].lookedFor);
        }
    }
    if (anyOutcome(std::nullopt)) {
        setStatus(QStringLiteral("Ricerca in corso..."));
    } else if (anyOutcome(Outcome::Failed)) {
        setStatus(QStringLiteral("Ricerca non riuscita: impossibile leggere l'archivio delle estrazioni."));
    } else if (notFound.size() == kSearches) {
        setStatus(QStringLiteral("Nessun gemello trovato: l'archivio non contiene estrazioni."));
    } else if (!notFound.isEmpty()) {
        // Names just the searches that found nothing. With pairs and triples empty it reads
        // "Nessuna estrazione dell'archivio contiene una coppia di gemelli né una tripla di
        // gemelli."
        setStatus(QStringLiteral("Nessuna estrazione dell'archivio contiene ") + notFound.join(QStringLiteral(" né ")) +
                  QStringLiteral("."));
    } else {
        setStatus(QString());
    }
}
