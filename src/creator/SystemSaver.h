#pragma once

#include <QString>

#include <atomic>
#include <thread>

#include "creator/ReducedSystem.h"
#include "data/SS01_SISTEMI.h"
#include "data/userDB.h"

// Saves a system on a worker with a connection of its own to the user database, so that saving millions of
// columns never freezes the window nor holds the main thread's connection: the header and every column
// all-or-nothing, the columns under the identifier SQLite gives the header. The main thread creates it, polls it
// and reads the outcome once done(); the destructor waits for the worker, which is never stopped half-way.
class SystemSaver {
public:
    // Saves count columns, each filled by columns on the worker: columns owns or shares what it reads, and nothing
    // changes that while the save runs.
    SystemSaver(const QString& databaseFile, SS01_SISTEMI header, qint64 count, userDB::ColumnFiller columns);
    // Saves the reduced system's columns, numbered as it holds them.
    SystemSaver(const QString& databaseFile, SS01_SISTEMI header, ReducedSystem columns);
    ~SystemSaver();
    SystemSaver(const SystemSaver&) = delete;
    SystemSaver& operator=(const SystemSaver&) = delete;

    // Any thread.
    bool done() const { return m_done.load(std::memory_order_acquire); }
    qint64 written() const { return m_written.load(std::memory_order_relaxed); }
    qint64 total() const { return m_total; }
    // The save button's caption while the save runs: how far it has got, as a percentage.
    QString progressCaption() const;

    // Once done(): whether the system was saved and its header (with SS01_ID when saved). A failed save has logged
    // its database error; failure() tells why it failed in plain words for the player, when the database told why
    // (the file could not be opened, the disk is full, ...), and is empty otherwise.
    bool saved() const { return m_saved; }
    const SS01_SISTEMI& header() const { return m_header; }
    QString failure() const { return m_failure; }
    // Once done() with the system saved: empty when the database file alone holds it; otherwise, in plain words for
    // the player, why it does not yet and which files hold it together.
    QString notInFile() const { return m_notInFile; }
    // Once done() with the system saved: the heading and the text that tell the player so. The plain "Sistema
    // salvato" only when the database file alone holds the system; otherwise the text says what holds it.
    QString reportHeading() const;
    QString reportText() const;

private:
    void work(QString databaseFile);

    SS01_SISTEMI m_header;
    const qint64 m_total;
    const userDB::ColumnFiller m_columns;
    bool m_saved = false;
    QString m_failure;
    QString m_notInFile;
    std::atomic<qint64> m_written{0};
    std::atomic<bool> m_done{false};
    std::thread m_worker;
};
