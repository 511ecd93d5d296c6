// The main thread's writes while and after the largest system (every column of the 55 numbers, 3,478,761 columns)
// is saved by the saver that the pages use, on a worker with a connection of its own, and that save's time to done.
// - BM_RenameDuringTheLargestSave: the saved-systems page renames a small system again and again until the save ends;
//   longest_rename_ms is the longest such write held the main thread, refused and stored count how each ended.
// - BM_RenameRightAfterTheLargestSave: a reader (a column read of the page, the start-up's check) spans the save's
//   commit, so that the save cannot copy its log into the file; the reader ends, and the page renames a system at
//   once: rename_ms is how long the rename held the main thread, file_whole_ms how long after it the file alone
//   held the save.
// - BM_LargestSaveToDone/0 and /1: the save's time until the saver is done, its checkpoint included, with the
//   write-ahead log (0) and with the rollback journal (1) that the file keeps where no log can work.
// Each run works on a fresh copy of the shipped user database.
#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "IntegralSystems.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "creator/SystemSaver.h"
#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/RecordSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

constexpr qint64 kMostWaitForTheFileAloneMs = 60000;

const IntegralSystems::Columns& largest() {
    static const IntegralSystems::Columns columns = IntegralSystems::columns(55);
    return columns;
}

// Starts the save of the largest system on the saver of the pages.
std::unique_ptr<SystemSaver> saveTheLargest() {
    return std::make_unique<SystemSaver>(userDB::uDB->databaseFile(),
                                         IntegralSystems::header(55, static_cast<qint64>(largest().size())),
                                         static_cast<qint64>(largest().size()), userDB::numberedColumns(largest()));
}

// Saves a small system through the main connection; its identifier, or none.
std::optional<qint64> saveSmallSystem() {
    const IntegralSystems::Columns small(largest().begin(), largest().begin() + 3);
    SS01_SISTEMI header = IntegralSystems::header(55, 3);
    if (!userDB::saveSystem(header, 3, userDB::numberedColumns(small)))
        return std::nullopt;
    return header.SS01_ID;
}

// The systems a copy of the file alone holds, without the log beside it.
qint64 systemsInTheFileAlone(const QString& path) {
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("UserData.s3db"));
    if (!QFile::copy(path, copy))
        return -1;
    DbSQLite db;
    db.setDatabaseFile(copy);
    const std::unique_ptr<RecordSet> rs = db.Connect(Database::OpenMode::ReadOnly)
                                              ? db.select(QStringLiteral("select count(*) from SS01_SISTEMI"))
                                              : nullptr;
    return rs ? rs->idxField(1)->integerValue() : -1;
}

void BM_RenameDuringTheLargestSave(benchmark::State& state) {
    qint64 longestNs = 0;
    int refused = 0;
    int stored = 0;
    for (auto _ : state) {
        BenchDatabases::UserDatabaseCopy database;
        const std::optional<qint64> small = database.ready() ? saveSmallSystem() : std::nullopt;
        if (!small) {
            state.SkipWithError("cannot make the user database");
            return;
        }
        const std::unique_ptr<SystemSaver> saver = saveTheLargest();
        for (int rename = 0; !saver->done(); ++rename) {
            QElapsedTimer write;
            write.start();
            const bool renamed = userDB::Update_SS01(*small, QStringLiteral("Rinominato %1").arg(rename));
            longestNs = std::max(longestNs, write.nsecsElapsed());
            ++(renamed ? stored : refused);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!saver->saved())
            state.SkipWithError("the largest system was not saved");
    }
    state.counters["longest_rename_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["refused"] = refused;
    state.counters["stored"] = stored;
}
BENCHMARK(BM_RenameDuringTheLargestSave)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RenameRightAfterTheLargestSave(benchmark::State& state) {
    qint64 renameNs = 0;
    qint64 wholeNs = 0;
    for (auto _ : state) {
        BenchDatabases::UserDatabaseCopy database;
        const std::optional<qint64> small = database.ready() ? saveSmallSystem() : std::nullopt;
        DbSQLite reader;
        reader.setDatabaseFile(userDB::uDB->databaseFile());
        if (!small || !reader.Connect(Database::OpenMode::ReadOnly) ||
            !reader.execute(QStringLiteral("begin; select count(*) from SS02_COLONNE;"))) {
            state.SkipWithError("cannot make the user database");
            return;
        }
        const std::unique_ptr<SystemSaver> saver = saveTheLargest();
        while (!saver->done())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        reader.Close();
        QElapsedTimer write;
        write.start();
        if (!saver->saved() || !userDB::Update_SS01(*small, QStringLiteral("Rinominato"))) {
            state.SkipWithError("the save or the rename failed");
            return;
        }
        renameNs = std::max(renameNs, write.nsecsElapsed());
        // The file's checkpoint thread copies the log in once the reader has gone; a minute without it is a failure.
        while (systemsInTheFileAlone(userDB::uDB->databaseFile()) != 2) {
            if (write.elapsed() > kMostWaitForTheFileAloneMs) {
                state.SkipWithError("the file alone never held the save");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        wholeNs = std::max(wholeNs, write.nsecsElapsed());
    }
    state.counters["rename_ms"] = static_cast<double>(renameNs) / 1e6;
    state.counters["file_whole_ms"] = static_cast<double>(wholeNs) / 1e6;
}
BENCHMARK(BM_RenameRightAfterTheLargestSave)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LargestSaveToDone(benchmark::State& state) {
    const auto journal =
        state.range(0) == 0 ? BenchDatabases::Journal::WriteAheadLog : BenchDatabases::Journal::Rollback;
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<BenchDatabases::UserDatabaseCopy>(journal);
        if (!database->ready()) {
            state.SkipWithError("cannot make the user database");
            return;
        }
        state.ResumeTiming();
        const std::unique_ptr<SystemSaver> saver = saveTheLargest();
        while (!saver->done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Removing the copy and its log is no part of the save.
        state.PauseTiming();
        if (!saver->saved())
            state.SkipWithError("the largest system was not saved");
        database.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LargestSaveToDone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv);
}
