#pragma once

#include <QString>
#include <QTemporaryDir>

// The databases the benchmark programs work on: synthetic archives kept in the build tree, and copies of the
// shipped user database. Main thread only.
namespace BenchDatabases {

// Makes the synthetic archive of that many draws (seed 1) the archive connection mDB::DB, read-only. The archive is
// made on first use and kept in the build tree, where every benchmark program finds it. Ends the program with a
// message when the archive cannot be made or opened: no benchmark can run without it.
void useSyntheticArchive(qint64 draws);

// Makes a copy of the synthetic archive of that many draws (seed 1) at path, which must not exist, and connects it as
// mDB::DB, writable, in its write-ahead log as the program's start leaves the archive: for a benchmark that stores
// draws. Ends the program with a message when it cannot.
void useWritableSyntheticArchive(qint64 draws, const QString& path);

// Copies the shipped user database to path, which must not exist, writable by its owner. False when the copy fails.
bool copyShippedUserDatabase(const QString& path);

// How a user database keeps its changes: in a write-ahead log, as the program has it once the start has checked the
// file, or in the rollback journal it keeps where no log can work.
enum class Journal { WriteAheadLog, Rollback };

// Connects the user database at path as userDB::uDB, switched to the journal given. False when it cannot be opened
// or switched.
bool connectUserDatabase(const QString& path, Journal journal = Journal::WriteAheadLog);

// A fresh copy of the shipped user database in a temporary folder, connected as userDB::uDB while this lives; the
// connection is closed and the copy removed when it goes.
class UserDatabaseCopy {
public:
    explicit UserDatabaseCopy(Journal journal = Journal::WriteAheadLog);
    ~UserDatabaseCopy();
    UserDatabaseCopy(const UserDatabaseCopy&) = delete;
    UserDatabaseCopy& operator=(const UserDatabaseCopy&) = delete;

    // False when the copy could not be made or connected.
    bool ready() const { return m_ready; }

private:
    QTemporaryDir m_folder;
    bool m_ready = false;
};

} // namespace BenchDatabases
