// Times a reload of the algorithms page with the most algorithms it lists (3,000, each with ten rules): the list,
// the creation page's menu and the first algorithm's rules, as the main window's start and every algorithm
// operation run it on the main thread.
#include "algorithms/contAlgoritmi.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "FakeMainWindow.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A copy of the shipped user database holding the algorithms and their rules, connected as userDB::uDB.
bool useUserDatabase(const QTemporaryDir& folder, int algorithms) {
    const QString path = folder.filePath(QStringLiteral("UserData.s3db"));
    if (!QFile::copy(QStringLiteral(DORVANE_RESOURCE_DIR "/UserData.s3db"), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    userDB::uDB = std::make_unique<DbSQLite>();
    userDB::uDB->setDatabaseFile(path);
    return userDB::uDB->Connect() &&
           userDB::uDB->execute(QStringLiteral(
               "with recursive n(x) as (select 1 union all select x + 1 from n where x < %1) "
               "insert into AL01_ALGORITMI (AL01_DATA, AL01_NOME, AL01_DESCR) "
               "select '2024-06-01', printf('Algoritmo %05d', x), 'Una descrizione di media lunghezza' from n; "
               "with recursive r(k) as (select 1 union all select k + 1 from r where k < 10) "
               "insert into AL02_REGOLE (AL02_ID_AL01, AL02_POS, AL02_COMANDO, AL02_TIPO, AL02_DAL, AL02_AL) "
               "select AL01_ID, k, k % 3, k % 8, 1, 30 from AL01_ALGORITMI, r;")
                                        .arg(algorithms));
}

void BM_RefreshData(benchmark::State& state) {
    QTemporaryDir folder;
    if (!useUserDatabase(folder, static_cast<int>(state.range(0)))) {
        std::fprintf(stderr, "cannot build the user database\n");
        std::exit(1);
    }
    FakeMainWindow host;
    contAlgoritmi page;
    page.ParentWindow = &host;
    page.resize(1260, 719);
    page.show();
    for (auto _ : state)
        page.RefreshData();
    state.counters["algorithms"] = static_cast<double>(state.range(0));
    userDB::uDB.reset();
}
BENCHMARK(BM_RefreshData)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
