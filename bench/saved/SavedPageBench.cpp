// Probe: how long the streamed read of the largest saved systems takes.
#include <QApplication>
#include <QDir>
#include <QFile>

#include "data/DbSQLite.h"
#include "data/userDB.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 kLarge = 142506;
constexpr qint64 kAll = 3478761;

template <typename Visit> void forEachColumn(int numbers, Visit visit) {
    for (int a = 1; a <= numbers; ++a)
        for (int b = a + 1; b <= numbers; ++b)
            for (int c = b + 1; c <= numbers; ++c)
                for (int d = c + 1; d <= numbers; ++d)
                    for (int e = d + 1; e <= numbers; ++e)
                        visit(std::array<qint64, 5>{a, b, c, d, e});
}

bool saveAllColumnsOf(int numbers, qint64 count) {
    std::vector<std::array<qint64, 5>> columns;
    columns.reserve(static_cast<size_t>(count));
    forEachColumn(numbers, [&](const std::array<qint64, 5>& c) { columns.push_back(c); });
    SS01_SISTEMI sistema;
    sistema.SS01_DATA = DateTime(2024, 3, 1);
    sistema.SS01_NOME = QStringLiteral("Integrale di %1 numeri").arg(numbers);
    sistema.SS01_TOT_NUMERI = numbers;
    sistema.SS01_TOT_COLONNE = count;
    return userDB::saveSystem(sistema, count, [&](qint64 index, SS02_COLONNE& colonna) {
        const auto& c = columns[static_cast<size_t>(index)];
        colonna.SS02_NCOL = index + 1;
        colonna.SS02_NUM1 = c[0];
        colonna.SS02_NUM2 = c[1];
        colonna.SS02_NUM3 = c[2];
        colonna.SS02_NUM4 = c[3];
        colonna.SS02_NUM5 = c[4];
    });
}

void useDatabase() {
    const QString folder = QStringLiteral(DORVANE_BENCH_DATA_DIR);
    const QString path = folder + QStringLiteral("/UserData.s3db");
    const bool made = QFile::exists(path);
    if (!made) {
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(DORVANE_RESOURCE_DIR "/UserData.s3db"), path + QStringLiteral(".part"));
        QFile::setPermissions(path + QStringLiteral(".part"), QFile::ReadOwner | QFile::WriteOwner);
    }
    userDB::uDB = std::make_unique<DbSQLite>();
    userDB::uDB->setDatabaseFile(made ? path : path + QStringLiteral(".part"));
    if (!userDB::uDB->Connect()) {
        std::fprintf(stderr, "cannot open the bench user database\n");
        std::exit(1);
    }
    if (!made) {
        if (!saveAllColumnsOf(30, kLarge) || !saveAllColumnsOf(55, kAll)) {
            std::fprintf(stderr, "cannot save the bench systems\n");
            std::exit(1);
        }
        userDB::uDB->Close();
        QFile::rename(path + QStringLiteral(".part"), path);
        userDB::uDB->setDatabaseFile(path);
        userDB::uDB->Connect();
    }
}

void BM_Read(benchmark::State& state) {
    useDatabase();
    for (auto _ : state) {
        auto columns = userDB::readSystemColumns(state.range(0));
        benchmark::DoNotOptimize(columns);
    }
}
BENCHMARK(BM_Read)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    userDB::uDB.reset();
    return 0;
}
