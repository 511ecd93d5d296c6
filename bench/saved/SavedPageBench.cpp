// Selecting a saved system on the saved-systems page until its columns are shown and verified against a typed
// draw: every column of 30 numbers (142,506 columns) and of 55 numbers (3,478,761 columns). The user database
// that holds both systems is made on the first run and kept in the build tree.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/ListGrid.h"
#include "saved/contSistemiSalvati.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Every five-number column of the numbers 1 to n, each ascending, in order.
std::vector<std::array<qint64, 5>> allColumnsOf(int n) {
    std::vector<std::array<qint64, 5>> columns;
    for (qint64 a = 1; a <= n; ++a)
        for (qint64 b = a + 1; b <= n; ++b)
            for (qint64 c = b + 1; c <= n; ++c)
                for (qint64 d = c + 1; d <= n; ++d)
                    for (qint64 e = d + 1; e <= n; ++e)
                        columns.push_back({a, b, c, d, e});
    return columns;
}

bool saveIntegralSystem(int numbers) {
    const auto columns = allColumnsOf(numbers);
    SS01_SISTEMI sistema;
    sistema.SS01_DATA = DateTime(2024, 3, 1);
    sistema.SS01_NOME = QStringLiteral("Integrale di %1 numeri").arg(numbers);
    QStringList numeri;
    for (int n = 1; n <= numbers; ++n)
        numeri.append(QString::number(n));
    sistema.SS01_NUMERI = numeri.join(u',');
    sistema.SS01_TOT_NUMERI = numbers;
    sistema.SS01_TOT_COLONNE = static_cast<qint64>(columns.size());
    return userDB::saveSystem(sistema, sistema.SS01_TOT_COLONNE, [&columns](qint64 index, SS02_COLONNE& colonna) {
        const auto& c = columns[static_cast<size_t>(index)];
        colonna.SS02_NCOL = index + 1;
        colonna.SS02_NUM1 = c[0];
        colonna.SS02_NUM2 = c[1];
        colonna.SS02_NUM3 = c[2];
        colonna.SS02_NUM4 = c[3];
        colonna.SS02_NUM5 = c[4];
    });
}

bool connect(const QString& path) {
    userDB::uDB = std::make_unique<DbSQLite>();
    userDB::uDB->setDatabaseFile(path);
    return userDB::uDB->Connect();
}

// Makes the user database with both systems (identifier 1: 30 numbers, 2: 55 numbers) the first time, then
// connects it.
void useBenchDatabase() {
    const QString folder = QStringLiteral(DORVANE_BENCH_DATA_DIR);
    const QString path = folder + QStringLiteral("/UserData.s3db");
    if (!QFile::exists(path)) {
        const QString part = path + QStringLiteral(".part");
        QDir().mkpath(folder);
        QFile::remove(part);
        QFile::copy(QStringLiteral(DORVANE_RESOURCE_DIR "/UserData.s3db"), part);
        QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
        if (!connect(part) || !saveIntegralSystem(30) || !saveIntegralSystem(55)) {
            std::fprintf(stderr, "cannot make the bench user database\n");
            std::exit(1);
        }
        userDB::uDB.reset();
        QFile::rename(part, path);
    }
    if (!connect(path)) {
        std::fprintf(stderr, "cannot open the bench user database\n");
        std::exit(1);
    }
}

// The page at its form size with a draw typed in, as the player sees it.
struct ShownPage {
    ShownPage() {
        page.resize(1260, 719);
        page.show();
        const QStringList numbers = {"3", "11", "17", "28", "30"};
        const QStringList extra = {"5", "12", "22", "40", "55"};
        for (int k = 1; k <= 5; ++k) {
            page.txtNum(k)->setText(numbers[k - 1]);
            page.txtExt(k)->setText(extra[k - 1]);
        }
    }
    contSistemiSalvati page;
};

// From the selection of the system to its columns read, shown and verified.
void selectAndVerify(contSistemiSalvati& page, qint64 id) {
    page.RefreshData(id);
    // The page's timer wakes the loop, which otherwise sleeps as the program's own does.
    while (page.isLoadingColumns())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_SelectAndVerify(benchmark::State& state) {
    const qint64 id = state.range(0);
    ShownPage shown;
    for (auto _ : state) {
        // Another system first, so that each iteration reads the system afresh.
        selectAndVerify(shown.page, id == 1 ? 2 : 1);
        QElapsedTimer clock;
        clock.start();
        selectAndVerify(shown.page, id);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(shown.page.grdColonne()->cell(0, 6));
    }
    state.counters["columns"] = static_cast<double>(shown.page.Ridotte()->size());
}
BENCHMARK(BM_SelectAndVerify)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The verification alone, of a system already shown.
void BM_Verify(benchmark::State& state) {
    ShownPage shown;
    selectAndVerify(shown.page, state.range(0));
    for (auto _ : state)
        shown.page.VerificaSistema();
    state.counters["columns"] = static_cast<double>(shown.page.Ridotte()->size());
}
BENCHMARK(BM_Verify)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useBenchDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    userDB::uDB.reset();
    return 0;
}
