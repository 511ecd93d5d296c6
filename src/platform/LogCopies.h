#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>

struct sqlite3;

// The program's copies of one database file's write-ahead log into the file, whichever connection makes them (the
// file's checkpoint thread, a long write's own copy, the switch back to the rollback journal, the last close). They
// take turns, and each begins only once the disk holds the room the file takes after it, so that a full disk never
// stops a copy half-way and the file alone stays whole, older at worst. The room is reserved without a byte written
// into the file: only SQLite writes there, under its own locks, and a byte of ours could land on a page that another
// connection has just copied. Any thread; one for every file, made and ended with SharedDatabaseFile.
class LogCopies {
public:
    // How room is reserved for a file: the system's error number, 0 when the room is there. The file is open as
    // descriptor, at path; the room is bytes from its start, reserved without changing its size or any byte in it.
    using Reservation = int (*)(int descriptor, const char* path, qint64 bytes);

    explicit LogCopies(const QString& path);
    // Closes the file's descriptor, which lives as long as this does: closing it while any connection of the program
    // still has the file open would drop that connection's locks on the file.
    ~LogCopies();
    LogCopies(const LogCopies&) = delete;
    LogCopies& operator=(const LogCopies&) = delete;

    // Copies what it can of the log into the file on db, a connection to it, without waiting for a reader or a
    // writer (a passive checkpoint), once db has read the file: before, it would find no log to copy. A copy that
    // the disk would refuse half-way never begins: without the room, nothing is copied (SQLITE_FULL). SQLite's code;
    // logged tells how many pages the log holds, copied how many of them are now in the file.
    int copy(sqlite3* db, int& logged, int& copied);
    // Gives the file back to its rollback journal on db, which copies the log into the file first: only once the
    // room for it is reserved (SQLITE_FULL when the disk lacks it, and nothing is switched). SQLite's code.
    int leave(sqlite3* db);
    // Closes db, a connection to the file. The last connection to a file that keeps a write-ahead log copies the log
    // into the file as it closes: unless the room for it is reserved, the copy is left out and the log stays beside
    // the file, which stays whole. A connection open read-only copies nothing as it closes, and closes at once. Null
    // is ignored.
    void close(sqlite3* db);

    // Stands in a reservation of a test's own for the system's (fallocate); the system's again when null. Returns the
    // one it replaces. Any thread; for the connections' copies from then on.
    static Reservation setReservation(Reservation reservation);

private:
    // Reserves the room the file takes once db's log is wholly copied into it: the database's size at the commit db
    // reads. SQLITE_OK when the room is there, or when this file system reserves none (the copy then goes on as
    // SQLite's own would); SQLITE_FULL when the disk refuses it; another code when it cannot be asked. Holding the
    // turn.
    int reserveRoom(sqlite3* db);
    // The descriptor of the file now at the path, opened at the first reservation; -1 when it cannot be had (the
    // file cannot be written, or another file has come in its place since). Holding the turn.
    int descriptor();

    // The file's path, as the system names it.
    const QByteArray m_path;
    std::mutex m_turn;
    int m_descriptor = -1;
    static std::atomic<Reservation> s_reservation;
};
