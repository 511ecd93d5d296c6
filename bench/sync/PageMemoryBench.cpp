// The memory a reading of the archive page leaves behind. The sync window runs three updates in a row from a local
// server's page of 20,000 draws that the archive holds already, as a player pressing "Aggiorna estrazioni" three
// times does: each reading downloads the page, parses it on the worker, takes the rows and walks them, storing
// nothing. The process's resident size (VmRSS) is sampled before and after each reading, and its peak during the
// reading (the peak never falls by itself: it is reset before each one). A reading gives back what its page took
// when the size after it stays within 80 MB of the size before it, and no later reading peaks higher than the first.

#include "ArchivePageWriter.h"
#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "LocalHttpServer.h"
#include "ProcessMemory.h"
#include "QuietMainWindow.h"
#include "data/mDB.h"
#include "sync/RankQueries.h"
#include "sync/wSync.h"
#include "ui/CustButton.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kDraws = 20000;
constexpr int kReadings = 3;

// A writable copy of the synthetic archive of kDraws draws as the archive connection, while this lives.
class ArchiveCopy {
public:
    ArchiveCopy() {
        BenchDatabases::useWritableSyntheticArchive(kDraws, m_folder.filePath(QStringLiteral("Dorvane.s3db")));
    }
    ~ArchiveCopy() { mDB::DB.reset(); }

private:
    QTemporaryDir m_folder;
};

// Runs one update to its end; false when it did not end within ten minutes.
bool runUpdate(wSync& window) {
    window.cmdSync()->Push();
    QElapsedTimer clock;
    clock.start();
    while (window.bAggiornaStorico && clock.elapsed() < 600'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return !window.bAggiornaStorico;
}

void BM_ResidentSizeOverThreeReadings(benchmark::State& state) {
    const ArchiveCopy archive;
    std::vector<PageDraw> draws = ArchivePageWriter::DrawsOf(*mDB::DB);
    std::reverse(draws.begin(), draws.end());
    LocalHttpServer server;
    if (draws.size() != size_t(kDraws) || !server.listen()) {
        state.SkipWithError("no page to serve");
        return;
    }
    const QByteArray page = ArchivePageWriter::Page(draws);
    draws.clear();
    draws.shrink_to_fit();
    server.setAnswer(QStringLiteral("/get-program-data/"), {200, "[]", "application/json"});
    server.setAnswer(QStringLiteral("/archivio-estrazioni.php"), {200, page});
    qputenv("DORVANE_SITE_URL", server.baseUrl().toUtf8());
    qputenv("DORVANE_ARCHIVE_URL", server.baseUrl().toUtf8() + "/");
    RankQueries ranks;
    QuietMainWindow mainWindow;
    wSync* window = wSync::Instance();
    window->setTimerPeriods(std::chrono::milliseconds(20), std::chrono::milliseconds(2));
    window->ShowModal(ranks, mainWindow);
    bool peaksReset = true;
    for (auto _ : state) {
        for (int reading = 1; reading <= kReadings; ++reading) {
            const double before = ProcessMemory::residentMegabytes();
            peaksReset = ProcessMemory::resetPeak() && peaksReset;
            if (!runUpdate(*window)) {
                state.SkipWithError("the update did not end");
                break;
            }
            const QString name = QStringLiteral("reading%1_").arg(reading);
            state.counters[(name + QStringLiteral("before_MB")).toStdString()] = before;
            state.counters[(name + QStringLiteral("peak_MB")).toStdString()] = ProcessMemory::peakResidentMegabytes();
            state.counters[(name + QStringLiteral("after_MB")).toStdString()] = ProcessMemory::residentMegabytes();
        }
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qunsetenv("DORVANE_SITE_URL");
    qunsetenv("DORVANE_ARCHIVE_URL");
    state.counters["page_MB"] = double(page.size()) / (1024.0 * 1024.0);
    state.counters["peaks_reset"] = peaksReset ? 1 : 0;
}

BENCHMARK(BM_ResidentSizeOverThreeReadings)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv);
}
