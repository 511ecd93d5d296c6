#pragma once

#include <optional>
#include <vector>

#include <QStringList>

#include "stats/StatsSearch.h"
#include "stats/StatsWindow.h"

class CustButton;
class ListGrid;
class QComboBox;

// The pair and triple frequency windows: "Ricerca" counts, over the whole archive and off the main thread, the
// draws that contain each listed combination, and the grid shows the most frequent ones up to the chosen limit;
// the import buttons put the numbers of the selected row, of the rows passing a count test, or of every row on the
// creation page's board. The two windows differ only in the settings below. Main thread only.
class FrequencyWindow : public StatsWindow {
    Q_OBJECT
public:
    // Which rows an import button takes.
    struct ImportRule {
        enum class Rows { Selected, All, CountAbove, CountBelow };
        Rows rows = Rows::All;
        qint64 threshold = 0; // for CountAbove and CountBelow; equal counts are not taken
    };

    struct ImportButton {
        const char* name;
        QString caption;
        QRect rect;
        ImportRule rule;
    };

    struct Settings {
        FrameSettings frame;
        QString searchCaption;
        QRect searchRect;
        QString limitCaption;
        QRect limitCaptionRect;
        QRect limitRect;
        QRect gridRect;
        QString columnWidths;
        QStringList headings;
        std::vector<ImportButton> imports;
        QRect statusRect;
        QString nothingFound; // the status line when the archive holds no draw with a listed combination
        StatsSearch::Query query;
    };

    // The limits of the pop-up menu, in its order.
    static constexpr qint64 kLimits[] = {100, 500, 1000, 5000};

    CustButton* cmdElabora() const { return m_cmdElabora; }
    QComboBox* cboMaxRis() const { return m_cboMaxRis; }
    ListGrid* grdRis() const { return m_grdRis; }
    CustButton* importButton(int index) const { return m_importButtons.at(static_cast<size_t>(index)); }
    StatsSearch& search() { return m_search; }

    // The numbers an import rule takes from the grid, row by row from the top; nothing when it finds no row to
    // take from (no selected row, or an empty grid).
    static std::optional<std::vector<int>> numbersToImport(const ListGrid& grid, const ImportRule& rule);

protected:
    FrequencyWindow(const Settings& settings, QWidget* parent);

private:
    void cmdElabora_Action();
    void search_Finished(StatsSearch::Outcome outcome);
    void import(const ImportRule& rule);
    void SettaGriglia();

    QStringList m_headings;
    QString m_nothingFound;
    CustButton* m_cmdElabora;
    QComboBox* m_cboMaxRis;
    ListGrid* m_grdRis;
    std::vector<CustButton*> m_importButtons;
    StatsSearch m_search;
};
