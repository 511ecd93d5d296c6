// The matrix paths that grow with a matrix's size: reading an import file, storing its columns in one transaction
// and developing the matrix onto its chosen numbers, on every five-number column of 20 positions (15,504 columns),
// far more than a playable matrix holds; the page's whole import of the largest file it accepts, every column of 55
// positions (3,478,761 lines), with the longest wait of the window's event loop and the memory it takes; and the
// page's three steps on the largest matrix, selecting it, developing it and saving the development, each with the
// longest wait of the window's event loop.

#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "IntegralSystems.h"
#include "ProcessMemory.h"
#include "StallWatch.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/MatrixDevelopment.h"
#include "matrices/MatrixImport.h"
#include "matrices/contMatrici.h"
#include "platform/FileDialogs.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/mFunz.h"
#include "ui/wNomeSistema.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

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
    double longestStall = 0;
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
        state.ResumeTiming();
        const Stall stall = watchStall([&shown] { shown->page.cmdImpColDaFile()->Push(); },
                                       [&shown] { return !shown->page.isImporting(); });
        state.PauseTiming();
        longestStall = std::max(longestStall, stall.longestMs);
        peak = std::max(peak, ProcessMemory::peakResidentMegabytes());
        added = std::max(added, ProcessMemory::peakResidentMegabytes() - before);
        columns = shown->page.grdColonne()->rowCount();
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["columns"] = columns;
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["peak_MB"] = peak;
    state.counters["added_MB"] = added;
}
BENCHMARK(BM_ImportLargestFile)->Unit(benchmark::kMillisecond)->Iterations(2);

// The matrices page on a matrix of 55 numbers holding every column of them (3,478,761), stored once in a fresh copy
// of the user database and kept for the three steps' benchmarks; null, with the benchmark skipped, when it cannot be
// stored.
contMatrici* largestMatrix(benchmark::State& state) {
    static const std::unique_ptr<MatrixPage> shown = [] {
        auto page = std::make_unique<MatrixPage>();
        const qint64 id = userDB::GetRs_LastSS03();
        const IntegralSystems::Columns columns = IntegralSystems::columns(55);
        page->ready = page->ready && userDB::appendMatrixRows(*userDB::uDB, id, columns);
        return page;
    }();
    if (!shown->ready) {
        state.SkipWithError("cannot store the largest matrix");
        return nullptr;
    }
    return &shown->page;
}

// Selects the matrix in the list afresh and waits for its columns.
Stall selectMatrix(contMatrici& page) {
    page.grdSistemi()->setListIndex(-1);
    return watchStall([&page] { page.grdSistemi()->setListIndex(0); }, [&page] { return !page.isLoadingColumns(); });
}

// Develops the listed matrix onto all 55 numbers and waits for the development.
Stall develop(contMatrici& page) {
    return watchStall([&page] { page.cmdSviluppo()->Push(); }, [&page] { return !page.isDeveloping(); });
}

void chooseEveryNumber(contMatrici& page) {
    for (int n = 1; n <= 55; ++n)
        page.oNumeri()->SelezionaNumero(n);
}

// Reports the slowest of the iterations' stalls and the time each took until the step was done.
void report(benchmark::State& state, const Stall& stall, double& longest) {
    state.SetIterationTime(stall.runMs / 1000);
    longest = std::max(longest, stall.longestMs);
    state.counters["longest_stall_ms"] = longest;
}

// Selecting the largest matrix in the list, until its columns are listed.
void BM_SelectLargestMatrix(benchmark::State& state) {
    contMatrici* shown = largestMatrix(state);
    if (shown == nullptr)
        return;
    contMatrici& page = *shown;
    double longest = 0;
    for (auto _ : state)
        report(state, selectMatrix(page), longest);
    state.counters["columns"] = page.grdColonne()->rowCount();
}
BENCHMARK(BM_SelectLargestMatrix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// "Sviluppa Sistema" on the largest matrix and all 55 numbers, until the development grid shows every row.
void BM_DevelopLargestMatrix(benchmark::State& state) {
    contMatrici* shown = largestMatrix(state);
    if (shown == nullptr)
        return;
    contMatrici& page = *shown;
    selectMatrix(page);
    chooseEveryNumber(page);
    double longest = 0;
    for (auto _ : state)
        report(state, develop(page), longest);
    state.counters["rows"] = page.grdSviluppo()->rowCount();
}
BENCHMARK(BM_DevelopLargestMatrix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// "Salva nei Sistemi Salvati" on the development of the largest matrix, its name confirmed, until the page has
// told the outcome. Each iteration adds one more saved system of 3,478,761 columns.
void BM_SaveLargestDevelopment(benchmark::State& state) {
    contMatrici* shown = largestMatrix(state);
    if (shown == nullptr)
        return;
    contMatrici& page = *shown;
    if (page.grdSviluppo()->rowCount() == 0) {
        selectMatrix(page);
        chooseEveryNumber(page);
        develop(page);
    }
    const mFunz::PresetDialogAnswers answers([](const mFunz::DialogRequest&) { return true; });
    double longest = 0;
    for (auto _ : state) {
        const Stall stall = watchStall(
            [&page] {
                page.cmdSalvaSviluppo()->Push();
                for (wNomeSistema* dialog : page.window()->findChildren<wNomeSistema*>()) {
                    if (dialog->isVisible())
                        dialog->cmdSalva->Push();
                }
            },
            [&page] { return !page.isSaving(); });
        if (page.lastSaveFailed()) {
            state.SkipWithError("the development was not saved");
            break;
        }
        report(state, stall, longest);
    }
    state.counters["rows"] = page.grdSviluppo()->rowCount();
}
BENCHMARK(BM_SaveLargestDevelopment)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv);
}
