// Storing downloaded draws, one transaction each with every statistics row, into archives that already hold
// 1,000 to 20,000 draws: the cost of a draw must not grow with the archive.

#include "SyntheticArchive.h"
#include "SyntheticDraws.h"
#include "data/DbSQLite.h"
#include "data/mDB.h"
#include "sync/ArchiveTotals.h"
#include "sync/DrawStore.h"
#include "sync/RankQueries.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace {

constexpr qint64 kNewDraws = 400;

// One synthetic archive per size, made once per run; every benchmark stores into a fresh copy of it.
QString archiveOf(qint64 draws) {
    static QTemporaryDir folder;
    static std::map<qint64, QString> made;
    if (const auto found = made.find(draws); found != made.end()) {
        return found->second;
    }
    const QString path = folder.filePath(QStringLiteral("archive-%1.s3db").arg(draws));
    QString error;
    if (!SyntheticArchive::Create(SyntheticArchive::ShippedArchivePath(), path, {draws, 11}, &error)) {
        qFatal("cannot make the synthetic archive: %s", qPrintable(error));
    }
    made.emplace(draws, path);
    return path;
}

// The draws that follow the archive's last one, as the page reader hands them to the store.
std::vector<DrawPage::ParsedDraw> nextDraws(DbSQLite& db) {
    const auto last = db.select(QStringLiteral("select UP01_LAST_DATA, UP01_LAST_COUNTER from UP01_SYNC"));
    const DateTime day(last->idxField(1)->dateValue()->toQDate().addDays(1));
    std::vector<DrawPage::ParsedDraw> draws;
    for (const SyntheticArchive::Draw& d : SyntheticArchive::MakeDraws(kNewDraws, 99, day, 0)) {
        DrawPage::ParsedDraw parsed;
        parsed.when = d.when();
        parsed.anno = d.anno;
        parsed.data = d.data;
        parsed.ora = d.ora;
        parsed.numbers.numeri = d.numeri;
        parsed.numbers.numeriExt = d.extra;
        draws.push_back(parsed);
    }
    return draws;
}

void BM_StoreDraw(benchmark::State& state) {
    const qint64 size = state.range(0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Dorvane.s3db"));
    QFile::copy(archiveOf(size), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    mDB::DB = std::make_unique<DbSQLite>();
    mDB::DB->setDatabaseFile(path);
    if (!mDB::DB->Connect()) {
        state.SkipWithError("cannot open the archive");
        return;
    }
    const std::vector<DrawPage::ParsedDraw> draws = nextDraws(*mDB::DB);
    RankQueries ranks;
    ArchiveTotals totals;
    qint64 counter = size;
    size_t next = 0;
    DrawStore::StoreFailure failure;
    for (auto _ : state) {
        if (next == draws.size() || !DrawStore::StoreDraw(draws[next++], ++counter, ranks, totals, &failure)) {
            state.SkipWithError(failure.step.isEmpty() ? "out of draws" : qPrintable(failure.technical()));
            break;
        }
    }
    state.counters["draws_in_archive"] = double(size);
    mDB::DB->Close();
    mDB::DB.reset();
}

BENCHMARK(BM_StoreDraw)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(kNewDraws)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
