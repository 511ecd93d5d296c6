#pragma once

#include <QPointer>
#include <QStringList>

#include <vector>

#include "ArchiveFixture.h"
#include "ArchivePageWriter.h"
#include "LocalHttpServer.h"
#include "sync/RankQueries.h"
#include "sync/SyncMainWindow.h"
#include "sync/wSync.h"

// Notes what the sync window asked of the main window.
class RecordingMainWindow : public SyncMainWindow {
public:
    void RefreshDicGiocaOnline() override { ++rebuilds; }
    void VisualizzaPopupNuovaVersione(const QString& version) override { notices << version; }

    int rebuilds = 0;
    QStringList notices;
};

// The archive's own rank lookups, which fail on demand as a failing ranking query would.
class FailableRanks : public RankQueries {
public:
    bool RefreshRitardatari() override { return !failing && RankQueries::RefreshRitardatari(); }
    bool RefreshFrequenti() override { return !failing && RankQueries::RefreshFrequenti(); }

    bool failing = false;
};

// A sync window over a fresh archive, pointed at a local server that the test fills with a program-data document
// and a draw page; the timers run fast. The window is closed when the harness goes.
class SyncHarness {
public:
    SyncHarness();
    ~SyncHarness();

    void setProgramData(const QByteArray& json, int status = 200);
    // The reply tells where the page ends as bodyEnd says; without a length or chunks it ends where the server
    // closes the connection, as a cut transfer does.
    void setPage(const QByteArray& page, int status = 200,
                 LocalHttpServer::BodyEnd bodyEnd = LocalHttpServer::BodyEnd::Length);
    // The draw page sent as the answer says: compressed, cut short...
    void setPage(const LocalHttpServer::Answer& answer);
    void holdProgramData();
    // Points the program-data request, or the draw-page request, at a port of 127.0.0.1 where nothing listens, so
    // that its connection is refused.
    void refuseProgramData();
    void refusePage();

    // Opens the window as the archive page does.
    void open();
    // Presses a button as the user does: a disabled button ignores it.
    static void click(QWidget* button);
    // Presses "Aggiorna estrazioni" and waits until the run has ended; false when it did not end in time.
    bool runToEnd();
    bool waitUntilIdle();

    // The messages of the sync log, oldest first.
    QStringList logLines() const;
    qint64 drawCount();

    ArchiveFixture archive;
    LocalHttpServer server;
    FailableRanks ranks;
    RecordingMainWindow mainWindow;
    QPointer<wSync> window;
    int closings = 0;
};

// count made-up draws from the given day on, two a day, oldest first.
std::vector<PageDraw> madeUpDraws(int count, const DateTime& firstDay);
// The page of the draws, newest first, as the archive service lists them.
QByteArray pageOf(std::vector<PageDraw> oldestFirst);
