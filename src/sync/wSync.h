#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/DateTime.h"
#include "platform/ModalWindow.h"
#include "sync/ArchiveTotals.h"
#include "sync/DrawPage.h"

class Anchors;
class BackgroundStep;
class ClsHttp;
class CustButton;
class Graphics;
class ListGrid;
class RankLookup;
class SyncMainWindow;

// The modal window in which the user brings the draw archive up to date. A run has three steps, each driven by a
// timer on the main thread: the program data of the maker's site is stored in the online-play site table, the
// archive page of draws is downloaded and read into rows on a worker (parsing a page of thousands of draws would hold
// the window), and every draw newer than the last stored one is stored, oldest first, one per tick, each in one
// transaction. "Ferma aggiornamento" ends a run at the next tick.
// Program data that cannot be brought is told in the sync log and the run goes on to the draws; a failed download
// of the draw page, a page cut short or without a draw that reads, or a failed store ends the run with a line in
// the sync log. Closing the window stops everything. Main thread only.
class wSync : public ModalWindow {
    Q_OBJECT

public:
    explicit wSync(QWidget* parent = nullptr);
    ~wSync() override;

    // The single sync window: the open one, or a new one (deleted when it closes).
    static wSync* Instance();

    // Reads the last-sync row into the window, then shows it modally and returns at once; whenClosed runs once
    // the window has closed (the archive page reloads there). The archive page gives the ranks of each stored
    // draw's numbers; the main window hears of the program data. Both must outlive the window.
    void ShowModal(RankLookup& archivio, SyncMainWindow& mainWindow, std::function<void()> whenClosed = {});

    // Test seam: the periods of the two download timers and of the storing timer (1000 ms and 100 ms, the latter
    // given to the storing timer when step 3 starts).
    void setTimerPeriods(std::chrono::milliseconds polling, std::chrono::milliseconds storing);

    // Controls, named as the tests find them.
    CustButton* cmdSync() const { return m_cmdSync; }
    CustButton* cmdFerma() const { return m_cmdFerma; }
    CustButton* cmdClose() const { return m_cmdClose; }
    QLabel* lblLastSync() const { return m_lblLastSync; }
    QLabel* lblLog() const { return m_lblLog; }
    // The sync log: one row per line, date and time, then the message; the newest row is selected. A message longer
    // than its column wraps, and its row grows to show it whole.
    ListGrid* lstInfo() const { return m_lstInfo; }
    // The trace list, placed below the window's visible area.
    ListGrid* lstLog() const { return m_lstLog; }
    QProgressBar* prgEstr() const { return m_prgEstr; }
    QTimer* tmrSync1_ProgramData() const { return m_tmrSync1; }
    QTimer* tmrSync2_GetEstrazioni() const { return m_tmrSync2; }
    QTimer* tmrSync3_ElabEstrazione() const { return m_tmrSync3; }
    ClsHttp* cHttpProgramData() const { return m_cHttpProgramData; }
    ClsHttp* cHttpGetEstrazioni() const { return m_cHttpGetEstrazioni; }
    // Whether the downloaded page is being read on the worker.
    bool readingPage() const { return m_reading != nullptr; }

    // Run state: a run is under way from the start button until CheckIsFerma ends it; FERMA asks it to end.
    bool FERMA = false;
    bool bAggiornaStorico = false;

    // The last-sync row as last read, and its date and time (seconds 0); no date while none could be read.
    qint64 UP01_LAST_ANNO = 0;
    std::optional<DateTime> UP01_LAST_DATA;
    QString UP01_LAST_ORA;
    qint64 UP01_LAST_COUNTER = 0;
    std::optional<DateTime> dSyncLast;
    // The date and time of the draw being stored.
    std::optional<DateTime> dSyncCurr;

    // The archive page's marked rows as read (element 0 stands for its head) and the index of the next row to examine.
    QList<DrawPage::Row> Estrazioni;
    qint64 EstrazioniContatore = 0;
    bool bProgMaxValueSetted = false;

    // Sync-log colours (0x00RRGGBB).
    std::uint32_t ColorSchedBack = 0xEEEEEE;
    std::uint32_t ColorSchedBackAlt = 0xDDDDDD;
    std::uint32_t ColorSchedBackSel = 0x808080;
    std::uint32_t ColorRowBackAlt = 0xFFFBEC;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;
    std::uint32_t ColorCellDivider = 0xC0C0C0;
    std::uint32_t ColorRowBack = 0xFFFFFF;

    // Appends a row to the sync log (the current date and time, then the message) and selects it.
    void AddLogInfo(const QString& message);
    // While b: "Aggiorna estrazioni" and "Chiudi" enabled, "Ferma aggiornamento" disabled; the other way round
    // while not b.
    void AbilitaPulsantiPerSync(bool b);
    // Reads the newest last-sync row into the UP01_ copies and dSyncLast. False, with the copies kept, when no
    // row could be read.
    bool SetLastSync();
    // When FERMA is set, ends the run: buttons idle, both requests abandoned and their replies cleared, every
    // timer stopped, "Fine Aggiornamento." in the sync log, both flags cleared. True when it ended the run.
    bool CheckIsFerma();

    void Avvia1_SyncDatiProgramma();
    void Avvia2_SyncGetEstrazioni();
    void Avvia3_SyncElabEstrazione();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The form (wSync.cpp).
    void buildForm();
    CustButton* makeButton(const QString& caption, const QRect& rect, int edges);
    QLabel* makeLabel(const QString& text, const QRect& rect, Qt::Alignment alignment);
    void buildLists();
    bool lstInfo_CellBackgroundPaint(Graphics& g, int row, int column);
    bool lstInfo_CellTextPaint(Graphics& g, int row, int column);
    // A sync-log message as the lines it takes in the message column: one when it fits, else wrapped so that the
    // whole message reads.
    QStringList logTextLines(const QString& message, const QFont& font) const;
    // Makes a sync-log row high enough for every line of its message; fitLogRows does it for every row.
    void fitLogRow(int row);
    void fitLogRows();
    void trace(const QString& line);

    // The buttons and the steps (wSyncRun.cpp).
    void cmdSync_Action();
    void cmdFerma_Action();
    void cmdClose_Action();
    void tmrSync1_ProgramData_Action();
    void tmrSync2_GetEstrazioni_Action();
    void tmrSync3_ElabEstrazione_Action();
    void cHttpProgramData_ContentReceived(const QString& content);
    void cHttpProgramData_ErrorReceived(qint64 code, const QString& message);
    void cHttpGetEstrazioni_ContentReceived(const QString& content);
    void cHttpGetEstrazioni_ErrorReceived(qint64 code, const QString& message);
    // Traces a failed download of the wrapper of that name with its code and message and, while its step's timer
    // still waits for it, writes what and why to the sync log and returns true; false for a failure that no step
    // waits for any more.
    bool downloadFailed(const QString& name, const ClsHttp& http, const QTimer& step, const QString& what, qint64 code,
                        const QString& message);
    // Stores the program data. A document that cannot be read stores nothing and says why in the sync log; a site
    // that cannot be stored is passed over, the first such site saying why, and the later sites are stored. The run
    // goes on to the draws.
    void storeProgramData(const QString& json);
    // Starts reading the downloaded page on a worker, whose end posts readingEnded.
    void startReading(const QString& page, DrawPage::Transfer transfer);
    // While a reading is under way: takes its rows once it is done, and returns true; false when there is none.
    bool takeReadRows();
    // The worker has read the page: unless a stop was asked meanwhile, which ends the run, the rows are taken.
    void readingEnded();
    // Takes the rows of the page read and goes on to storing them, or ends the run when they cannot be stored from.
    void pageRead();
    // Stops a reading still under way at the parser's next block of memory, and leaves its worker to end on its own:
    // the window does not wait for it.
    void dropReading();
    // Writes to the sync log why a downloaded page in that state gives no draw to store, and returns true; false for
    // a page ready to be stored from. characters: the page's length, for the debug log.
    bool pageRefused(DrawPage::PageState state, qsizetype characters);
    void storeNextDraw();
    // Ends step 3 when no row is left to store, or none may be stored before a row that does not read.
    void finishStoring();
    // What a run that breaks off while storing leaves, for the sync log: that nothing was stored, or how many draws.
    QString storedSoFar() const;
    // Ends the run at once, as a stop request would at the next tick, the progress bar empty.
    void endRun();
    // Lets go of the rows of the page that a run has read, once the run is over.
    void releaseRows();
    // Stops every timer and request and leaves the window idle, without a log line (when the window hides).
    void stopEverything();

    RankLookup* m_archivio = nullptr;
    // The sums behind the aggregates of the totals rows, kept for one run, and the draws that the run has stored.
    ArchiveTotals m_totals;
    qint64 m_drawsStored = 0;
    SyncMainWindow* m_mainWindow = nullptr;

    Anchors* m_anchors;
    CustButton* m_cmdSync = nullptr;
    CustButton* m_cmdFerma = nullptr;
    QLabel* m_lblLastSync = nullptr;
    QLabel* m_lblLog = nullptr;
    CustButton* m_cmdClose = nullptr;
    QTimer* m_tmrSync2;
    QTimer* m_tmrSync1;
    ListGrid* m_lstInfo = nullptr;
    QTimer* m_tmrSync3;
    QProgressBar* m_prgEstr = nullptr;
    ListGrid* m_lstLog = nullptr;
    ClsHttp* m_cHttpProgramData;
    ClsHttp* m_cHttpGetEstrazioni;
    std::chrono::milliseconds m_storingPeriod{100};
    // The reading of the downloaded page while it is under way, the parser's memory (which stops it), what it gives
    // once done, and the page's length.
    std::shared_ptr<BackgroundStep> m_reading;
    std::shared_ptr<PageTree::Memory> m_readMemory;
    std::shared_ptr<DrawPage::Page> m_read;
    qsizetype m_readCharacters = 0;
};
