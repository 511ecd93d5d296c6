#pragma once

#include <QString>

#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

// What a test sees of a folder of database files: the files in it and their bytes, the descriptors that this process
// holds of them, the locks that a process holds on them, and whether the index of a file's log is built. The files'
// bytes are read by other processes, so that the locks that SQLite holds on them in this one stay.

// The files in the folder, hidden ones included, by name, each with a digest of its bytes: two are equal only when the
// folder holds the same files with the same bytes.
std::map<std::string, std::string> folderContents(const QString& folder);

// The files in the folder that this process holds descriptors of, by name, each with whether every descriptor of it is
// open for reading only, as the system tells it (the flags in /proc/self/fdinfo).
std::map<std::string, bool> descriptorsHeldIn(const QString& folder);

// The locks that the process holds on the files in the folder, by name, as the kernel lists them (/proc/locks), each
// as its kind, its mode and its range of bytes, in the list's order: "POSIX READ 128-128", "FLOCK WRITE 0-EOF". A
// process that waits for a lock does not hold it: such a wait is left out.
std::map<std::string, std::vector<std::string>> locksHeldIn(const QString& folder, pid_t process);

// Whether the index of the write-ahead log beside the database file at path (its "-shm") is built, as SQLite leaves it
// between two writes: both copies of the index's header agree and say it is. False before any connection has built
// it, and while one builds it or writes its header.
bool logIndexIsBuilt(const QString& database);
