// Saves through the pages' saver on a machine kept busy, while the program's other connections copy the file's log
// into the file at the same time: the copies of one file must never write over one another. Each iteration is one
// round on a fresh copy of the shipped user database, opened as the program opens it, in a folder on a tmpfs
// (DORVANE_STRESS_DIR, /dev/shm unless set): one busy loop per processor runs beside it; twelve systems of 30 numbers
// (142,506 columns each) are saved one after another, each saver copying its own log in, while the file's checkpoint
// thread and a second connection that copies again and again do the same. After every save the file with its log
// must pass integrity_check and hold every column saved so far with its five numbers in 1-55; after the program's
// clean close, the file as the close left it must. Counters, summed over the iterations: damaged_saves and
// damaged_closes must stay 0; saves counts the saves made. Run it with --benchmark_repetitions=20 to see a race that
// shows once in a few rounds.
#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "BusyMachine.h"
#include "IntegralSystems.h"

#include <QDir>
#include <QTemporaryDir>

#include "creator/SystemSaver.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int kSavesPerRound = 12;
constexpr int kNumbers = 30;

const IntegralSystems::Columns& thirtyNumbers() {
    static const IntegralSystems::Columns columns = IntegralSystems::columns(kNumbers);
    return columns;
}

QString stressFolder() {
    const QByteArray chosen = qgetenv("DORVANE_STRESS_DIR");
    return chosen.isEmpty() ? QStringLiteral("/dev/shm") : QString::fromLocal8Bit(chosen);
}

// Another page's connection that copies the log into the file again and again until stopped.
class RepeatedCopies {
public:
    explicit RepeatedCopies(const QString& path)
        : m_thread([path](std::stop_token stop) {
              Database db;
              db.setDatabaseFile(path);
              if (!db.connect())
                  return;
              while (!stop.stop_requested()) {
                  (void)db.checkpoint();
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}

private:
    std::jthread m_thread;
};

// True when the file at path, with its log when one is beside it, passes integrity_check and holds that many columns,
// each with its five numbers in 1-55.
bool whole(const QString& path, qint64 columns) {
    Database db;
    db.setDatabaseFile(path);
    if (!db.connect(Database::OpenMode::ReadOnly))
        return false;
    const std::unique_ptr<RecordSet> check = db.select(QStringLiteral("PRAGMA integrity_check"));
    const std::unique_ptr<RecordSet> count = db.select(QStringLiteral(
        "select count(*), sum(SS02_NUM1 between 1 and 55 and SS02_NUM2 between 1 and 55 and SS02_NUM3 between 1 and 55 "
        "and SS02_NUM4 between 1 and 55 and SS02_NUM5 between 1 and 55) from SS02_COLONNE"));
    return check && count && check->idxField(1)->stringValue() == QStringLiteral("ok") &&
           count->idxField(1)->integerValue() == columns && count->idxField(2)->integerValue() == columns;
}

bool saveThirtyNumbers() {
    const SystemSaver saver(userDB::uDB->databaseFile(),
                            IntegralSystems::header(kNumbers, static_cast<qint64>(thirtyNumbers().size())),
                            static_cast<qint64>(thirtyNumbers().size()), userDB::numberedColumns(thirtyNumbers()));
    while (!saver.done())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return saver.saved();
}

void BM_SavesWhileCopying(benchmark::State& state) {
    int saves = 0;
    int damagedSaves = 0;
    int damagedCloses = 0;
    for (auto _ : state) {
        QTemporaryDir folder(QDir(stressFolder()).filePath(QStringLiteral("dorvane-stress-XXXXXX")));
        const QString path = folder.filePath(QStringLiteral("UserData.s3db"));
        if (!folder.isValid() || !BenchDatabases::copyShippedUserDatabase(path) ||
            !BenchDatabases::connectUserDatabase(path)) {
            state.SkipWithError("cannot make the user database");
            return;
        }
        qint64 columns = [] {
            const std::unique_ptr<RecordSet> rs =
                userDB::uDB->select(QStringLiteral("select count(*) from SS02_COLONNE"));
            return rs ? rs->idxField(1)->integerValue() : -1;
        }();
        {
            const BusyMachine busy;
            const RepeatedCopies copies(path);
            for (int i = 0; i < kSavesPerRound; ++i) {
                if (!saveThirtyNumbers()) {
                    state.SkipWithError("a save failed");
                    userDB::uDB.reset();
                    return;
                }
                ++saves;
                columns += static_cast<qint64>(thirtyNumbers().size());
                damagedSaves += whole(path, columns) ? 0 : 1;
            }
        }
        // The program's clean close: back to the rollback journal, then closed.
        (void)userDB::uDB->leaveWriteAheadLog();
        userDB::uDB.reset();
        damagedCloses += whole(path, columns) ? 0 : 1;
    }
    state.counters["saves"] = saves;
    state.counters["damaged_saves"] = damagedSaves;
    state.counters["damaged_closes"] = damagedCloses;
}
BENCHMARK(BM_SavesWhileCopying)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv);
}
