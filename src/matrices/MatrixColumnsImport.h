#pragma once

#include <QString>

#include <atomic>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "data/SS04_MATRICE.h"
#include "matrices/MatrixRules.h"

class DbSQLite;

// Imports the columns of a text file into one matrix on a worker with a connection of its own to the user
// database, so that a file of millions of lines never freezes the window: the worker reads the whole file first,
// then appends its columns all-or-nothing, then reads the matrix's columns back for the page's list. The main
// thread creates it, polls it and reads the outcome once done(); the destructor waits for the worker, which is
// never stopped half-way.
class MatrixColumnsImport {
public:
    struct Request {
        QString databaseFile; // the user database
        QString path;         // the file to import
        qint64 idMatrice = -1;
        qint64 totalNumbers = 0; // bounds the positions
    };
    enum class Stage { Reading, Writing };
    enum class Outcome {
        Imported,       // the file's columns are stored (maybe none)
        Unreadable,     // the file could not be opened or read: nothing stored
        TooManyColumns, // the file holds more columns than any matrix: nothing stored
        WriteFailed,    // the database could not be opened or written: nothing stored
    };

    explicit MatrixColumnsImport(Request request);
    ~MatrixColumnsImport();
    MatrixColumnsImport(const MatrixColumnsImport&) = delete;
    MatrixColumnsImport& operator=(const MatrixColumnsImport&) = delete;

    // Any thread.
    bool done() const { return m_done.load(std::memory_order_acquire); }
    Stage stage() const { return m_stage.load(std::memory_order_relaxed); }
    // How far the current stage has got, 0 to 100.
    int percent() const { return m_percent.load(std::memory_order_relaxed); }
    const Request& request() const { return m_request; }

    // Once done(). failure() tells why the file could not be read, or in plain words why the database refused the
    // columns; empty otherwise.
    Outcome outcome() const { return m_outcome; }
    qint64 imported() const { return m_imported; }
    qint64 skipped() const { return m_skipped; }
    QString failure() const { return m_failure; }
    // Once done() with the columns imported: empty when the database file alone holds them; otherwise, in plain words
    // for the player, why it does not yet and which files hold them together.
    QString notInFile() const { return m_notInFile; }
    // The matrix's columns after an import (also of no column), in ascending position; none when the import failed
    // or they could not be read back. Leaves the import without them.
    std::optional<std::vector<SS04_MATRICE>> takeColumns() { return std::exchange(m_columns, std::nullopt); }

private:
    void work();
    std::optional<std::vector<MatrixRules::Positions>> readColumns();
    // Stores the columns on db; false when the database refuses them (db's error tells why).
    bool store(DbSQLite& db, const std::vector<MatrixRules::Positions>& columns);
    // The matrix's rows as stored now, read on a connection of the worker's own; none when they cannot be read.
    std::optional<std::vector<SS04_MATRICE>> readBack() const;
    void fail(Outcome outcome, const QString& failure);
    void publish(Stage stage, qint64 part, qint64 whole);

    const Request m_request;
    Outcome m_outcome = Outcome::Imported;
    qint64 m_imported = 0;
    qint64 m_skipped = 0;
    QString m_failure;
    QString m_notInFile;
    std::optional<std::vector<SS04_MATRICE>> m_columns;
    std::atomic<Stage> m_stage{Stage::Reading};
    std::atomic<int> m_percent{0};
    std::atomic<bool> m_done{false};
    std::thread m_worker;
};
