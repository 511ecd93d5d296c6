#pragma once

#include <QList>
#include <QString>

struct SqliteConnection;
struct sqlite3;

// How a connection opens its file: as asked where SQLite can share the file's log with other programs, and read-only
// without locks where the folder takes none of the files that sharing needs (a read-only folder, disk or mount), with
// the stamp that tells when such a file has changed on the disk; in a read-only run, reading only. Any thread, on the
// connection being opened.
namespace DatabaseOpening {

// Opens the file as the flags say. A file that cannot be read for want of what a write-ahead log needs beside it, in
// a folder that takes none, is opened read-only without locks: its log, when one is beside it, read into the
// connection's own memory, and the file's stamp kept on the connection (stampOf), since SQLite no longer sees the
// file change. For a connection of a read-only run (its readOnlyRun), the file, its journal, its log and the log's
// index all open for reading only, and the files beside it are never made: a file that keeps a log without the log
// or its index beside it is read as in a folder that takes none. Null, with the error recorded, when the file cannot
// be opened either way.
sqlite3* openReadable(const QString& path, int flags, SqliteConnection* connection);

// How the file and the files SQLite keeps beside it stand on the disk: which are there, which file each path names,
// their sizes and their last changes. Two stamps differ when any of them was written, replaced, made or removed.
QList<qint64> stampOf(const QString& path);

// Gives the owner write permission again on the log files of a database file that is writable, when an earlier run
// left them read-only (made while the file was read-only, they took its permissions): SQLite would otherwise refuse
// every write to the file. Only for a file no connection of this program has open. What the log holds is kept.
void makeLogWritable(const QString& path);

} // namespace DatabaseOpening
