// The matrix paths that grow with a matrix's size: reading an import file, storing its columns in one transaction
// and developing the matrix onto its chosen numbers, on every five-number column of 20 positions (15,504 columns),
// far more than a playable matrix holds; and the page's whole import of the largest file it accepts, every column
// of 55 positions (3,478,761 lines), with the longest wait of the window's event loop and the memory it takes.

#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "IntegralSystems.h"
#include "ProcessMemory.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/MatrixDevelopment.h"
#include "matrices/MatrixImport.h"
#include "matrices/contMatrici.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/mFunz.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr qint64 kPositions = 20;

QByteArray importFile(const std::vector<MatrixRules::Positions>& columns) {
    QByteArray content;
    for (const MatrixRules::Positions& p : columns)
        content += QByteArray::number(p[0]) + ';' + QByteArray::number(p[1]) + ';' + QByteArray::number(p[2]) + ';' +
                   QByteArray::number(p[3]) + ';' + QByteArray::number(p[4]) + "\r\n";
    return content;
}

void BM_ParseImportFile(benchmark::State& state) {
    const std::vector<MatrixRules::Positions> matrix = IntegralSystems::columns(kPositions);
    const QByteArray content = importFile(matrix);
    for (auto _ : state) {
        QBuffer buffer(const_cast<QByteArray*>(&content));
        buffer.open(QIODevice::ReadOnly);
        const MatrixImport::File file = MatrixImport::readFile(buffer, kPositions);
        benchmark::DoNotOptimize(file.columns.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<qint64>(matrix.size()));
    state.SetBytesProcessed(state.iterations() * content.size());
}
BENCHMARK(BM_ParseImportFile)->Unit(benchmark::kMillisecond);

void BM_DevelopMatrix(benchmark::State& state) {
    const std::vector<MatrixRules::Positions> matrix = IntegralSystems::columns(kPositions);
    std::vector<int> numbers(kPositions);
    std::iota(numbers.begin(), numbers.end(), 30);
    for (auto _ : state) {
        const MatrixDevelopment::Development d = MatrixDevelopment::develop(matrix, numbers);
        benchmark::DoNotOptimize(d.columns.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<qint64>(matrix.size()));
}
BENCHMARK(BM_DevelopMatrix)->Unit(benchmark::kMillisecond);

// Each iteration stores the whole matrix into a fresh copy of the shipped user database.
void BM_StoreImportedColumns(benchmark::State& state) {
    const std::vector<MatrixRules::Positions> rows = IntegralSystems::columns(kPositions);
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<BenchDatabases::UserDatabaseCopy>();
        if (!database->ready()) {
            state.SkipWithError("cannot open the user database copy");
            break;
        }
        state.ResumeTiming();
        if (!userDB::appendMatrixRows(*userDB::uDB, 1, rows)) {
            state.SkipWithError("the rows were not stored");
            break;
        }
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<qint64>(rows.size()));
}
BENCHMARK(BM_StoreImportedColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

// The largest file the import accepts, written once: every column of 55 positions, one per line.
const QString& largestImportFile() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("integrale55.csv"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(importFile(IntegralSystems::columns(55))) < 0)
            return QString();
        return file;
    }();
    return path;
}

// The matrices page showing a new matrix of 55 numbers, in a fresh copy of the user database.
struct MatrixPage {
    MatrixPage() {
        SS03_SISTEMI_MATRICE matrice;
        matrice.SS03_NOME = QStringLiteral("Integrale");
        matrice.SS03_TOT_NUMERI = 55;
        matrice.SS03_GARANZIA_DEL = 5;
        matrice.SS03_GARANZIA_CON = 5;
        ready = database.ready() && userDB::Insert_SS03(matrice);
        page.resize(1105, 700);
        page.show();
        page.RefreshData(0, QString());
    }
    BenchDatabases::UserDatabaseCopy database;
    bool ready = false;
    contMatrici page;
};

// From the press of the import button, with the file chosen, until the page shows the imported columns. The
// main thread's loop runs a 10 ms timer meanwhile: longest_stall_ms is the longest it waited. peak_MB is the
// highest resident memory of the process during the import, added_MB what it held beyond that before the import.
void BM_ImportLargestFile(benchmark::State& state) {
    const QString path = largestImportFile();
    const mFunz::PresetDialogAnswers answers([](const mFunz::DialogRequest&) { return true; });
    const FileDialogs::PresetFileChoice chooser([&path](const FileDialogs::OpenRequest&) { return path; });
    qint64 longestStall = 0;
    double peak = 0;
    double added = 0;
    int columns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<MatrixPage>();
        if (path.isEmpty() || !shown->ready) {
            state.SkipWithError("cannot write the file or prepare the user database");
            break;
        }
        const double before = ProcessMemory::residentMegabytes();
        if (!ProcessMemory::resetPeak()) {
            // The peak would still count the file's making just before.
            state.SkipWithError("cannot reset the peak resident memory");
            break;
        }
        QElapsedTimer sinceTick;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
        state.ResumeTiming();
        sinceTick.start();
        tick.start(10);
        shown->page.cmdImpColDaFile()->Push();
        // The page's timer wakes the loop, which otherwise sleeps as the program's own does.
        while (shown->page.isImporting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        longestStall = std::max(longestStall, sinceTick.elapsed());
        peak = std::max(peak, ProcessMemory::peakResidentMegabytes());
        added = std::max(added, ProcessMemory::peakResidentMegabytes() - before);
        columns = shown->page.grdColonne()->rowCount();
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["columns"] = columns;
    state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
    state.counters["peak_MB"] = peak;
    state.counters["added_MB"] = added;
}
BENCHMARK(BM_ImportLargestFile)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv);
}
