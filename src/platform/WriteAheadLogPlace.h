#pragma once

#include <QString>

// Whether a folder can hold a database file's write-ahead log: the log keeps its index in shared memory, mapped from a
// file beside the database, which SQLite must not use on a network file system (two computers would not share the
// memory) and which some file systems cannot map at all. Any thread.
namespace WriteAheadLogPlace {

// Why the folder cannot hold a write-ahead log, in words for the log; empty when it can: the folder is on a network
// file system, or a small database made there for the purpose cannot keep a log (no shared memory, a read-only
// folder, a full disk). The trial database is removed again, with its log.
QString whyNot(const QString& folder);

// The name of the network file system that the file system type of statfs() names, such as "nfs"; empty for a
// file system on this computer.
QString networkFileSystem(long fileSystemType);

} // namespace WriteAheadLogPlace
