// How long each storing tick of the sync window holds the main thread while the archive page's own lists answer the
// rank lookups: 2,000 new draws stored, one per tick, into a synthetic archive of 20,000, on an idle machine (busy 0)
// and beside one busy loop per processor (busy 1). Counters: the median and the longest hold of a tick in
// milliseconds, the ticks that held it over 10 ms and over 50 ms, and the draws stored.
#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "BusyMachine.h"
#include "QuietMainWindow.h"
#include "SyntheticDraws.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "archive/contStorico.h"
#include "data/mDB.h"
#include "data/mDBTotals.h"
#include "platform/RecordSet.h"
#include "sync/SyncMainWindow.h"
#include "sync/wSync.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr qint64 kArchiveDraws = 20000;
constexpr qint64 kNewDraws = 2000;

// Times every tick of a timer: from its timer event reaching it to the end of the last slot of its timeout, which
// the window's own tick precedes.
class TickHolds : public QObject {
public:
    explicit TickHolds(QTimer& timer) {
        timer.installEventFilter(this);
        connect(&timer, &QTimer::timeout, this, [this] { holds.push_back(double(m_tick.nsecsElapsed()) / 1e6); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            m_tick.start();
        return false;
    }

    std::vector<double> holds;

private:
    QElapsedTimer m_tick;
};

qint64 lastCounter() {
    const std::unique_ptr<RecordSet> mark = mDB::GetRs_UP01();
    return mark ? mark->field(QStringLiteral("UP01_LAST_COUNTER"))->integerValue() : -1;
}

// The rows of a downloaded page that lists the draws after the archive's last one, newest first after the head's.
QList<DrawPage::Row> pageRows() {
    const std::unique_ptr<RecordSet> mark = mDB::GetRs_UP01();
    const DateTime day(mark->field(QStringLiteral("UP01_LAST_DATA"))->dateValue()->toQDate().addDays(1));
    QList<DrawPage::Row> rows;
    for (const SyntheticArchive::Draw& d : SyntheticArchive::MakeDraws(kNewDraws, 99, day, 0)) {
        DrawPage::Row row;
        row.when = d.when();
        row.date = d.data.toQDate().toString(Qt::ISODate) + QStringLiteral(" ore ") + d.ora.left(5);
        row.numbers = DrawPage::Numbers{d.numeri, d.extra};
        row.blank = false;
        rows.prepend(row);
    }
    rows.prepend(DrawPage::Row{});
    return rows;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_StoringTickHold(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    std::vector<double> holds;
    qint64 stored = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        BenchDatabases::useWritableSyntheticArchive(kArchiveDraws, folder.filePath(QStringLiteral("Dorvane.s3db")));
        contStorico page;
        page.resize(1260, 719);
        page.show();
        page.RefreshData();
        QuietMainWindow mainWindow;
        wSync window;
        window.setTimerPeriods(1000ms, 1ms);
        window.ShowModal(page, mainWindow);
        const qint64 before = lastCounter();
        window.Estrazioni = pageRows();
        window.bAggiornaStorico = true;
        TickHolds ticks(*window.tmrSync3_ElabEstrazione());
        {
            std::optional<BusyMachine> machine;
            if (busy)
                machine.emplace();
            window.Avvia3_SyncElabEstrazione();
            while (window.bAggiornaStorico)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        stored += lastCounter() - before;
        holds.insert(holds.end(), ticks.holds.begin(), ticks.holds.end());
        window.close();
        mDB::DB.reset();
    }
    if (stored != kNewDraws * state.iterations())
        state.SkipWithError("not every draw was stored");
    state.counters["busy"] = busy ? 1 : 0;
    state.counters["draws_stored"] = double(stored);
    state.counters["median_ms"] = median(holds);
    state.counters["longest_ms"] = holds.empty() ? 0 : *std::max_element(holds.begin(), holds.end());
    state.counters["over_10ms"] = double(std::count_if(holds.begin(), holds.end(), [](double ms) { return ms > 10; }));
    state.counters["over_50ms"] = double(std::count_if(holds.begin(), holds.end(), [](double ms) { return ms > 50; }));
}
BENCHMARK(BM_StoringTickHold)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv, {}, [] { mDB::DB.reset(); });
}
