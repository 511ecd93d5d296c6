// The matrix paths that grow with a matrix's size: reading an import file, storing its columns in one transaction
// and developing the matrix onto its chosen numbers. The matrix is every five-number column of 20 positions
// (15,504 columns), far more than a playable matrix holds.

#include "BenchDatabases.h"
#include "IntegralSystems.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/MatrixDevelopment.h"
#include "matrices/MatrixImport.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
