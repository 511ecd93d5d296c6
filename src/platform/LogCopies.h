#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>

struct sqlite3;

// The program's copies of one database file's write-ahead log into the file, whichever connection makes them (the
// file's checkpoint thread, a long write's own copy, the switch back to the rollback journal, the last close). They
// take turns, and each begins only once the disk holds the room the file takes after it, so that a full disk never
// stops a copy half-way and the file alone stays whole, older at worst. The room covers the log up to its last commit
// as the room is reserved, commits that other connections make while it is reserved included (see copy), and the copy
// goes no further. The room is reserved without a byte written into the file: only SQLite writes there, under its own
// locks, and a byte of ours could land on a page that another connection has just copied. What may still stop a copy
// half-way, leaving the file alone unreadable until a later copy ends (the file and its log together stay whole): a
// disk that fails a write for another reason than its fullness; an interrupt (sqlite3_interrupt) of the connection
// that copies, which nothing of the program sends while it copies; on a file system that reserves no room (fallocate
// unsupported), a full disk, as with SQLite's own copies; and another program's copies of the same log, which take no
// turn and reserve nothing, as do its commits made in the instant between the room reserved for a switch or a last
// close and the copy that follows (see leave and close). A copy that stops short of the log's end, because a reader
// still reads an older commit or a commit came in the instant before the copy began, copies only the pages that no
// later commit changed again, as SQLite's own copies do: the file alone may then mix older and newer pages until a
// later copy reaches the end. Any thread; one for every file, made and ended with SharedDatabaseFile.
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
    // writer (a passive checkpoint), once db has read the file: before, it would find no log to copy. A reader of the
    // copy's own, opened once the turn is held, keeps the copy from going past the commit it reads, whose size is the
    // room reserved; when other connections commit meanwhile, the room is reserved again for their commits, a few
    // times at most. A commit that comes after that stays in the log (copied then falls short of logged, as when a
    // reader keeps part of the log). A copy that the disk would refuse half-way never begins: without the room,
    // nothing is copied (SQLITE_FULL). SQLite's code (also SQLITE_BUSY, or the error, when the copy's reader cannot
    // read the file); logged tells how many pages the log holds, copied how many of them are now in the file.
    int copy(sqlite3* db, int& logged, int& copied);
    // Gives the file back to its rollback journal on db, which copies the log into the file first: only once the
    // room for it is reserved (SQLITE_FULL when the disk lacks it, and nothing is switched). The switch needs every
    // other connection to the file closed, so that the log cannot grow between the room reserved, at the commit db
    // reads, and the copy; but for another program's commit and close in that instant. SQLite's code.
    int leave(sqlite3* db);
    // Closes db, a connection to the file. The last connection to a file that keeps a write-ahead log copies the log
    // into the file as it closes: unless the room for it is reserved, the copy is left out and the log stays beside
    // the file, which stays whole. As for leave, the room is that of the commit db reads. A connection open read-only
    // copies nothing as it closes, and closes at once. Null is ignored.
    void close(sqlite3* db);

    // Stands in a reservation of a test's own for the system's (fallocate); the system's again when null. Returns the
    // one it replaces. Any thread; for the connections' copies from then on.
    static Reservation setReservation(Reservation reservation);

private:
    // Reserves the room the file takes once the log, up to the commit that reader reads, is copied into it: the
    // database's size at that commit. No page of a commit lies past it, and the program's files never shrink. SQLITE_OK
    // when the room is there, or when this file system reserves none (the copy then goes on as SQLite's own would);
    // SQLITE_FULL when the disk refuses it; another code when it cannot be asked. Holding the turn.
    int reserveRoom(sqlite3* reader);
    // The descriptor of the file now at the path, opened at the first reservation; -1 when it cannot be had (the
    // file cannot be written, or another file has come in its place since). Holding the turn.
    int descriptor();

    // The file's path, as the system names it.
    const QByteArray m_path;
    std::mutex m_turn;
    int m_descriptor = -1;
    static std::atomic<Reservation> s_reservation;
};
