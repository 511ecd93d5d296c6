#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// The file steps of start-up in the data folder: copying a shipped database into place, keeping a damaged one aside,
// and finding why the folder takes no file. None ever deletes a database file. A step that cannot write a file says
// why in plain words (the disk is full, the folder is read-only, ...), from the system's own answer. A database file
// comes with the files SQLite keeps beside it (its write-ahead log "-wal" and the log's index "-shm", or a rollback
// journal "-journal"), which SQLite applies to whatever file later stands at that path: the steps move them with their
// file, and never let them meet another. In a read-only run of the program (ReadOnlyRun) every step that would write
// or move a file is refused, with the reason. Any thread, one step at a time on a file.
namespace DatabaseFiles {

// Writes a copy of source beside target and renames it into place, so that a failed copy leaves target as it was.
// The files SQLite kept beside the target go with it: they belong to the file that is replaced. Source is read
// through a descriptor of its own, so it must be a file that no connection of the program has open: closing that
// descriptor would drop the connections' locks on it (such a source is refused as busy). False, with the file and the
// reason in plain words in why, when it failed.
[[nodiscard]] bool copyInto(const QString& source, const QString& target, QString& why);

// The system's error number for a small file written into the folder and removed again; 0 when the folder takes it.
int writeRefusal(const QString& folder);
// True for a system error of writeRefusal that no file written there will escape: a read-only disk, or no permission
// to write into the folder. A full disk, say, may take a file once some space is freed.
bool refusesForGood(int systemError);

// While it lives, every file that these steps write is refused with the given system error (ENOSPC for a full disk,
// EROFS for a read-only one, ...), as such a disk refuses it, on every thread: for tests of what the player is told
// then. One at a time.
class RefusedWrites {
public:
    explicit RefusedWrites(int systemError);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
};

// Removes the files SQLite keeps beside a database file at path, for a path whose file is missing and is about to
// be put in place: SQLite would read a log left by a file that is gone into the new one. False, with the file and
// the reason in why, when one of them could not be removed.
[[nodiscard]] bool removeLeftovers(const QString& path, QString& why);

// Renames a damaged database file to a name beside it that says what it is and when it was set aside, such as
// "Dorvane-danneggiato-2025-03-01-203000.s3db", together with the files SQLite keeps beside it, which then stay the
// set-aside file's own and never meet the file that takes its place. The new path, or none, with the reason in why,
// when it could not be renamed. No connection may have the file open.
std::optional<QString> setAside(const QString& path, const QDateTime& when, QString& why);

// Keeps a copy of the database file that the connection has open beside it, under the name setAside would give it,
// with the file's write-ahead log when one is beside it (the copy's own "-wal"), and leaves the file itself in use.
// The copy is the file and its log byte for byte as they stand: the connection holds the file's writes while it
// copies (a write from another connection of the program is refused meanwhile) and no checkpoint copies the log into
// the file. Both are read through the connection's own descriptors of them (Database::readStored), never one of
// ours, whose close would drop every lock the program's connections hold on the file. A copy kept before that holds
// the very same bytes is kept instead of a new one, so that a file that stays damaged over many starts is kept once.
// The path of the copy, or none, with the reason in why, when no copy could be written (also when another connection
// holds the file's writes). On the thread that uses the connection.
std::optional<QString> keepCopy(Database& db, const QDateTime& when, QString& why);

} // namespace DatabaseFiles
