#pragma once

#include <array>
#include <cstdint>

#include "stats/DelayForecast.h"
#include "stats/RatingStars.h"
#include "stats/StatsWindow.h"

class CustButton;
class Graphics;
class ListGrid;
class QLabel;
class contOptionalBox;

// "Pronostico numeri in base ai ritardi": every number with its times drawn, its maximum, average and current
// delay, its break point and a rating of 0 to 5 stars, in the order and under the filter that two groups of
// option boxes choose. The list is computed when the window opens and after each accepted option click; two
// imports put the selected number, or every listed number, on the creation page's board. Reached through
// SingleInstance<wStatsPronNumRit>. Main thread only.
class wStatsPronNumRit : public StatsWindow {
    Q_OBJECT
public:
    explicit wStatsPronNumRit(QWidget* parent = nullptr);

    ListGrid* grdRis() const { return m_grdRis; }
    CustButton* cmdImporta() const { return m_cmdImporta; }
    CustButton* cmdImportaTutto() const { return m_cmdImportaTutto; }
    contOptionalBox* orderBox(DelayForecast::Order order) const { return m_orderBoxes[static_cast<size_t>(order)]; }
    contOptionalBox* filterBox(DelayForecast::Filter filter) const {
        return m_filterBoxes[static_cast<size_t>(filter)];
    }

    // The clauses of the last computation.
    QString QueryOrder;
    QString QueryFiltro;

    // Recomputes the list with the chosen order and filter, selects its first row and enables the imports when it
    // has rows. A failed query leaves the list empty and says so on the status line.
    void Elabora();

    // The cell painting, public so that it can be drawn on any surface.
    bool grdRis_CellBackgroundPaint(Graphics& g, int row, int column) const;
    bool grdRis_CellTextPaint(Graphics& g, int row, int column) const;

    // Colours 0x00RRGGBB.
    std::uint32_t ColorTextNum = 0x222222;
    std::uint32_t ColorTextNumSel = 0xFFFFFF;
    std::uint32_t ColorRisBack = 0xFEFEFE;
    std::uint32_t ColorRisBackAlt = 0xEDEDED;
    std::uint32_t ColorRisBackSel = 0xDDDDDD;
    std::uint32_t ColorSchedBack = 0xEEEEEE;
    std::uint32_t ColorSchedBackAlt = 0xDDDDDD;
    std::uint32_t ColorSchedBackSel = 0x808080;
    std::uint32_t ColorCellDivider = 0xC0C0C0;
    RatingStars::Colors Reviews;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;
    std::uint32_t ColorRowBack = 0xFFFFFF;
    std::uint32_t ColorRowBackAlt = 0xFFFBEC;

private:
    static constexpr size_t kOrders = 5;
    static constexpr size_t kFilters = 4;

    void CreateControls();
    contOptionalBox* addOption(const char* name, const QString& caption, const QRect& rect);
    void addGroupFrame(const char* name, const QRect& rect);
    void Event_Open();
    void SettaGriglia();
    void SelezionaOpt(contOptionalBox* clicked);
    DelayForecast::Order chosenOrder() const;
    DelayForecast::Filter chosenFilter() const;
    static bool archiveHasDraws();
    void grdRis_Change();
    void cmdImporta_Action();
    void cmdImportaTutto_Action();

    QLabel* m_lblOrdina;
    QLabel* m_lblFiltro;
    std::array<contOptionalBox*, kOrders> m_orderBoxes{};
    std::array<contOptionalBox*, kFilters> m_filterBoxes{};
    ListGrid* m_grdRis;
    CustButton* m_cmdImporta;
    CustButton* m_cmdImportaTutto;
};
