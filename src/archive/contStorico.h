#pragma once

#include <QStringList>

#include <array>
#include <cstdint>

#include "platform/PageContainer.h"
#include "sync/RankLookup.h"

class CustButton;
class Graphics;
class ListGrid;
class PageHost;
class QLabel;
class contRiepilogo;

// The draw archive page, page 0 of the main window. Read-only: the last 3000 draws with their statistics, the
// overdue and frequent numbers, the block patterns and their totals, the sum, even-odd and distance figures, the
// prize table and the button that downloads new draws. RefreshData reloads every list from the archive connection
// mDB::DB; the two rankings also answer the sync's rank lookups (RankLookup). Main thread only.
class contStorico : public PageContainer, public RankLookup {
    Q_OBJECT
public:
    explicit contStorico(QWidget* parent = nullptr);

    // Controls.
    // The caption with that index, 0 to 7; null for any other index.
    QLabel* lbl(int index) const;
    ListGrid* grdEstrazioni() const { return m_grdEstrazioni; }
    ListGrid* grdRitardatari() const { return m_grdRitardatari; }
    ListGrid* grdFrequenti() const { return m_grdFrequenti; }
    ListGrid* grdGruppi11() const { return m_grdGruppi11; }
    ListGrid* grdGruppi11Tot() const { return m_grdGruppi11Tot; }
    ListGrid* grdSomma() const { return m_grdSomma; }
    ListGrid* grdDistanze() const { return m_grdDistanze; }
    contRiepilogo* cntRiep() const { return m_cntRiep; }
    CustButton* cmdAggiornaEstrazioni() const { return m_cmdAggiornaEstrazioni; }
    ListGrid* grdPariDispari() const { return m_grdPariDispari; }

    // Figures of the archive that RefreshData writes (the average largest and smallest distance here, the average
    // sum of a draw in SommaMedia below); each keeps its value when a refresh stops before reaching it.
    qint64 DistanzaMax = 0;
    qint64 DistanzaMin = 0;

    // Colours of the lists' painting (0x00RRGGBB); the main window's form gives three of them other values.
    std::uint32_t ColorRowBack = 0xFFFFFF;
    std::uint32_t ColorRowBackAlt = 0xFFFBEC;
    std::uint32_t ColorCellDivider = 0xC0C0C0;
    // The main window, which must also be the sync window's SyncMainWindow. Set by the main window when the page
    // opens, before the first RefreshData; without it the creation page's sum bounds are not written and the
    // download button does nothing.
    PageHost* ParentWindow = nullptr;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;
    std::uint32_t ColorCellText = 0x222222;
    std::uint32_t ColorCellTextSel = 0xFFFFFF;
    std::uint32_t ColorRisBack = 0xFEFEFE;
    std::uint32_t ColorRisBackAlt = 0xEDEDED;
    std::uint32_t ColorRisBackSel = 0xCCCCCC;
    std::uint32_t ColorSchedBack = 0xEEEEEE;
    std::uint32_t ColorSchedBackAlt = 0xDDDDDD;
    std::uint32_t ColorSchedBackSel = 0x808080;
    std::uint32_t ColorTextPos = 0x808080;
    std::uint32_t ColorTextPosSel = 0x999999;
    std::uint32_t ColorRowBackExtSel = 0x149AFE;
    std::uint32_t ColorRowBackExt = 0xF9F9F9;
    std::uint32_t ColorRowBackExtAlt = 0xFEEDEA;

    qint64 SommaMedia = 0;

    // Refills the lists in order (draws, rankings, sums, even-odd, distances, block patterns, block totals) and
    // stops at the first list other than the rankings whose query fails or finds nothing, leaving that list empty
    // and the later ones as they were. When every list was filled it writes the creation page's sum bounds while
    // its sum condition is off, then raises AfterRefreshData. An archive that cannot be read (a damaged or busy
    // file) is told to the player in one dialog per refresh, with the reason in plain words.
    void RefreshData();

    // The overdue and frequent lists, refilled from the per-number table, and the position (from 1) of a number in
    // each as the list stands; 0 when no row holds it. An empty or failed ranking leaves its list empty; false
    // when the ranking could not be read.
    [[nodiscard]] bool RefreshRitardatari() override;
    [[nodiscard]] bool RefreshFrequenti() override;
    qint64 GetPosRitardo(qint64 number) override;
    qint64 GetPosFrequenza(qint64 number) override;

    // The cell painting of the page's eight lists, as each list calls it: the background handler paints the whole
    // cell and answers true; the text handler sets the colour (and the bold weight of a number of the selected
    // draw) and answers false, so that the list draws the text itself.
    bool CellBackgroundPaint(const ListGrid& list, Graphics& g, int row, int column) const;
    bool CellTextPaint(const ListGrid& list, Graphics& g, int row, int column) const;

signals:
    // The page has opened; the main window sets ParentWindow here.
    void Open();
    // Every list was filled by RefreshData.
    void AfterRefreshData();
    // A draw was selected in the draw list, for the verification fields of the saved-systems page: the year as
    // text, the draw as the draw pop-up of that page lists it (the date as dd/mm/yyyy, " - ", the stored time
    // trimmed), and the five numbers and five extra numbers as text (empty where the archive holds none).
    void EstrazioneSelezionata(const QString& anno, const QString& concorso, const QStringList& numeri,
                               const QStringList& extra);

protected:
    void opened() override;

private:
    // Form (contStoricoForm.cpp).
    void CreateControls();
    ListGrid* addList(const char* name, const QRect& rect, Anchors::Edges edges, int columns);
    QLabel* addCaption(int index, const QString& text, const QRect& rect, int pixelSize, Anchors::Edges edges);
    void addPrizeTable();
    void addDownloadButton();

    // Handlers.
    void grdEstrazioni_Change();
    void cmdAggiornaEstrazioni_Action();

    // The lists of RefreshData (contStoricoRefresh.cpp); each answers false when the refresh must stop.
    bool RefreshEstrazioni();
    bool RefreshSomma();
    bool RefreshPariDispari();
    bool RefreshDistanze();
    bool RefreshGruppi11();
    bool RefreshGruppi11Tot();
    void CompleteRefresh();
    void reportUnreadableArchive(const QString& reason);

    // Painting (contStoricoPaint.cpp).
    bool paintDrawBackground(Graphics& g, int row, int column) const;
    void paintDrawText(Graphics& g, int row, int column) const;
    bool isSelectedDrawNumber(const ListGrid& ranking, int row) const;

    std::array<QLabel*, 8> m_lbl{};
    ListGrid* m_grdEstrazioni = nullptr;
    ListGrid* m_grdRitardatari = nullptr;
    ListGrid* m_grdFrequenti = nullptr;
    ListGrid* m_grdGruppi11 = nullptr;
    ListGrid* m_grdGruppi11Tot = nullptr;
    ListGrid* m_grdSomma = nullptr;
    ListGrid* m_grdDistanze = nullptr;
    contRiepilogo* m_cntRiep = nullptr;
    CustButton* m_cmdAggiornaEstrazioni = nullptr;
    ListGrid* m_grdPariDispari = nullptr;
};
