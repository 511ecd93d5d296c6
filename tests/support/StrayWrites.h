#pragma once

#include <QStringList>

// While it lives, every change that reaches a main database file through SQLite's file system is checked against the
// locks SQLite writes the file under: a write or a truncation only while the connection holds the file's EXCLUSIVE
// lock (a commit on the rollback journal, a switch of the journal, a close that copies the log) or the write-ahead
// log's checkpoint lock (a copy of the log). So is a size hint while a chunk size is set on the file, with which the
// unix file system writes a byte into every block it adds. Any other such change is a stray write: it may land on a
// page that another connection has just copied into the file. Only connections opened while it lives are watched;
// open the connections under test after making it. One at a time, not together with a FullDisk; create and destroy
// it on one thread, while the connections may write from any.
class StrayWrites {
public:
    StrayWrites();
    ~StrayWrites();
    StrayWrites(const StrayWrites&) = delete;
    StrayWrites& operator=(const StrayWrites&) = delete;

    // One line for each kind of stray write so far: what it was, and the file.
    QStringList found() const;
};
