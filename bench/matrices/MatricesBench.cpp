// The matrix paths that grow with a matrix's size: reading an import file, storing its columns in one transaction
// and developing the matrix onto its chosen numbers. The matrix is every five-number column of 20 positions
// (15,504 columns), far more than a playable matrix holds.

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/MatrixDevelopment.h"
#include "matrices/MatrixImport.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace {

constexpr qint64 kPositions = 20;

std::vector<MatrixRules::Positions> everyColumnOf20() {
    std::vector<MatrixRules::Positions> columns;
    for (qint64 a = 1; a <= kPositions; ++a)
        for (qint64 b = a + 1; b <= kPositions; ++b)
            for (qint64 c = b + 1; c <= kPositions; ++c)
                for (qint64 d = c + 1; d <= kPositions; ++d)
                    for (qint64 e = d + 1; e <= kPositions; ++e)
                        columns.push_back({a, b, c, d, e});
    return columns;
}

QByteArray importFile(const std::vector<MatrixRules::Positions>& columns) {
    QByteArray content;
    for (const MatrixRules::Positions& p : columns)
        content += QByteArray::number(p[0]) + ';' + QByteArray::number(p[1]) + ';' + QByteArray::number(p[2]) + ';' +
                   QByteArray::number(p[3]) + ';' + QByteArray::number(p[4]) + "\r\n";
    return content;
}

void BM_ParseImportFile(benchmark::State& state) {
    const QByteArray content = importFile(everyColumnOf20());
    for (auto _ : state) {
        const MatrixImport::File file = MatrixImport::parseFile(content, kPositions);
        benchmark::DoNotOptimize(file.columns.data());
    }
    state.SetItemsProcessed(state.iterations() * 15504);
    state.SetBytesProcessed(state.iterations() * content.size());
}
BENCHMARK(BM_ParseImportFile)->Unit(benchmark::kMillisecond);

void BM_DevelopMatrix(benchmark::State& state) {
    const std::vector<MatrixRules::Positions> matrix = everyColumnOf20();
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
    std::vector<SS04_MATRICE> rows;
    for (const MatrixRules::Positions& positions : everyColumnOf20()) {
        SS04_MATRICE row;
        MatrixRules::setPositions(row, positions);
        rows.push_back(row);
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("UserData.s3db"));
        QFile::copy(QStringLiteral(DORVANE_RESOURCE_DIR "/UserData.s3db"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        userDB::uDB = std::make_unique<DbSQLite>();
        userDB::uDB->setDatabaseFile(path);
        if (!userDB::uDB->Connect()) {
            state.SkipWithError("cannot open the user database copy");
            break;
        }
        state.ResumeTiming();
        if (!userDB::appendMatrixRows(1, rows)) {
            state.SkipWithError("the rows were not stored");
            break;
        }
        state.PauseTiming();
        userDB::uDB.reset();
        state.ResumeTiming();
    }
    userDB::uDB.reset();
    state.SetItemsProcessed(state.iterations() * static_cast<qint64>(rows.size()));
}
BENCHMARK(BM_StoreImportedColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
