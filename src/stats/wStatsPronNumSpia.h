#pragma once

#include <array>
#include <cstdint>

#include "stats/CompanionNumbers.h"
#include "stats/RatingStars.h"
#include "stats/StatsWindow.h"

class CustButton;
class Graphics;
class ListGrid;
class QLabel;

// "Pronostico numeri Spia e Simpatici": the latest 3000 draws of the archive, newest first, and for the selected
// draw, for each of its five numbers, its five companion numbers with their score shown as a rating of 0 to 5
// stars. The number cells of the draw listed just above the selected one are outlined when they are among those
// companions. Two imports put the companions of the selected row, or of every row, on the creation page's board.
// Everything is read when the window opens and on each selection of a draw. Reached through
// SingleInstance<wStatsPronNumSpia>. Main thread only.
class wStatsPronNumSpia : public StatsWindow {
    Q_OBJECT
public:
    explicit wStatsPronNumSpia(QWidget* parent = nullptr);

    ListGrid* grdEstr() const { return m_grdEstr; }
    ListGrid* grdSimp() const { return m_grdSimp; }
    QLabel* lblDescrSimp() const { return m_lblDescrSimp; }
    CustButton* cmdImporta() const { return m_cmdImporta; }
    CustButton* cmdImportaTutto() const { return m_cmdImportaTutto; }

    // True while the companion grid holds the rows of a selected draw other than the newest, whose newer draw
    // (the row above it) then shows its outlines.
    bool SimpaticiCaricati = false;

    // The cell painting, public so that it can be drawn on any surface.
    bool grdEstr_CellBackgroundPaint(Graphics& g, int row, int column) const;
    bool grdEstr_CellTextPaint(Graphics& g, int row, int column) const;
    bool grdSimp_CellBackgroundPaint(Graphics& g, int row, int column) const;
    bool grdSimp_CellTextPaint(Graphics& g, int row, int column) const;

    // Colours 0x00RRGGBB.
    std::uint32_t ColorRowBack = 0xFFFFFF;
    std::uint32_t ColorRowBackAlt = 0xFFFBEC;
    std::uint32_t ColorTextNum = 0x222222;
    std::uint32_t ColorTextNumSel = 0xFFFFFF;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;
    std::uint32_t ColorRisBack = 0xFEFEFE;
    std::uint32_t ColorRisBackAlt = 0xEDEDED;
    std::uint32_t ColorRisBackSel = 0xCCCCCC;
    std::uint32_t ColorSchedBack = 0xEEEEEE;
    std::uint32_t ColorSchedBackAlt = 0xDDDDDD;
    std::uint32_t ColorSchedBackSel = 0x808080;
    std::uint32_t ColorCellDivider = 0xC0C0C0;
    RatingStars::Colors Reviews;

private:
    void CreateControls();
    void Event_Open();
    void SettaGriglie();
    void Elabora();
    void grdEstr_Change();
    void ElaboraSimpatici();
    void grdSimp_Change();
    void cmdImporta_Action();
    void cmdImportaTutto_Action();

    // Empties the companion grid with what was worked out for its rows, SimpaticiCaricati included.
    void clearCompanions();
    // The five numbers of a draw row, from its number cells.
    CompanionNumbers::Numbers drawNumbers(int row) const;
    // The companion numbers of a companion row, from its cells, without the zeros.
    std::vector<int> companionsOfRow(int row) const;

    QLabel* m_lblDescrSimp;
    ListGrid* m_grdEstr;
    ListGrid* m_grdSimp;
    CustButton* m_cmdImporta;
    CustButton* m_cmdImportaTutto;

    // Worked out once per selected draw for the painting: the rating of each companion row, and which number cells
    // of the draw above the selected one are among the companions.
    std::vector<int> m_ratings;
    std::array<bool, CompanionNumbers::kDrawSize> m_outlined{};
};
