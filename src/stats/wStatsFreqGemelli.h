#pragma once

#include <array>
#include <memory>
#include <optional>

#include "stats/StatsSearch.h"
#include "stats/StatsWindow.h"

class CustButton;
class ListGrid;

// "Frequenze Gemelli": how many draws of the archive hold each twin number (11, 22, 33, 44, 55), each pair of
// twins and each triple of twins, in three grids filled by three searches that "Ricerca Gemelli" starts at once,
// each on its own worker and read-only connection. The button and "Chiudi" come back when the search of triples
// ends; each grid fills when its own search ends. Under each grid an import button puts the twins of its selected
// row on the creation page's board. Reached through SingleInstance<wStatsFreqGemelli>. Main thread only.
class wStatsFreqGemelli : public StatsWindow {
    Q_OBJECT
public:
    // The searches in grid order: single twins, pairs, triples.
    static constexpr int kSearches = 3;

    explicit wStatsFreqGemelli(QWidget* parent = nullptr);

    CustButton* cmdElabora() const { return m_cmdElabora; }
    ListGrid* grdRis(int search) const { return m_searches.at(static_cast<size_t>(search)).grid; }
    CustButton* cmdImporta(int search) const { return m_searches.at(static_cast<size_t>(search)).import; }
    StatsSearch& search(int search) { return *m_searches.at(static_cast<size_t>(search)).search; }

private:
    struct Search {
        ListGrid* grid = nullptr;
        CustButton* import = nullptr;
        std::unique_ptr<StatsSearch> search;
        // How the search of the last press ended; none while it runs and before the first press.
        std::optional<StatsSearch::Outcome> outcome;
    };

    void CreateControls();
    void SettaGriglia();
    void cmdElabora_Action();
    void search_Finished(int index, StatsSearch::Outcome outcome);
    void cmdImporta_Action(int index);
    // Says on the status line what the searches are doing, or why a grid stayed empty once they all ended.
    void showStatus();

    CustButton* m_cmdElabora;
    std::array<Search, kSearches> m_searches;
};
