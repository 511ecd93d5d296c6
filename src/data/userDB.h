#pragma once

#include "data/AL01_ALGORITMI.h"
#include "data/AL02_REGOLE.h"
#include "data/IM01_IMP_STAMPANTE.h"
#include "data/SS01_SISTEMI.h"
#include "data/SS02_COLONNE.h"
#include "data/SS03_SISTEMI_MATRICE.h"
#include "data/SS04_MATRICE.h"
#include "data/userDBSavedColumns.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DbSQLite;
class RecordSet;

// The user data store: saved systems and their columns, matrices and their rows, algorithms and their rules, the
// slip calibration and the user database's version, all on the one connection uDB.
//
// Every function runs on the caller's thread (the main thread) and builds its SQL one clause per line. Failures
// are values, each logged as one line "code - message": record-set readers give null (also for an empty result),
// identifier readers -1, position readers 0, writers false. A missing connection is such a failure too.
// The single-statement writers each commit on their own; the functions in lowerCamelCase at the end group the
// writes that belong together into one transaction.
namespace userDB {

// The user database connection; null until the main window creates it.
extern std::unique_ptr<DbSQLite> uDB;

// Why the last statement on that connection failed, in plain words for the player (DbSQLite::PlainReason: a full
// disk, a read-only or busy file, ...); empty when it did not fail. Ask it at once after the failed write, on the
// thread that ran it.
QString FailureReason(const DbSQLite& db);
// The same for uDB, or that the user database is not open.
QString LastFailureReason();
// True when the last statement on that connection gave way to a long write of the program's own that has the file
// locked (Database::MetLongWrite), so that the main thread is never held for it: what it would have read is there
// once the write has ended. Ask it at once after the failed read, on the thread that ran it.
bool GaveWayToLongWrite(const DbSQLite& db);
// The same for uDB.
bool GaveWayToLongWrite();

// Saved-system headers (SS01_SISTEMI): listed newest day first, then in the order they were saved.
std::unique_ptr<RecordSet> GetRs_SS01(qint64 limit);
[[nodiscard]] bool Insert_SS01(const SS01_SISTEMI& sistema);
qint64 GetRs_LastSS01();
[[nodiscard]] bool Delete_SS01(qint64 id);
// Renames one saved system.
[[nodiscard]] bool Update_SS01(qint64 id, const QString& nome);

// Saved-system columns (SS02_COLONNE), in column-number order. For showing, verifying or printing a whole system
// use readSystemColumns, which does not materialise a record set.
[[nodiscard]] bool Insert_SS02(const SS02_COLONNE& colonna);
std::unique_ptr<RecordSet> GetRs_SS02(qint64 idSistema, qint64 limit);
[[nodiscard]] bool Delete_SS02(qint64 idSistema);

// The slip calibration row (IM01_ID 1). No value when the row cannot be read.
std::optional<IM01_IMP_STAMPANTE> GetClass_IM01();
[[nodiscard]] bool Update_IM01(const IM01_IMP_STAMPANTE& impostazioni);

// Algorithms (AL01_ALGORITMI), listed by name.
std::unique_ptr<RecordSet> GetRs_AL01(qint64 limit);
qint64 GetRs_LastAL01();
[[nodiscard]] bool Insert_AL01(const AL01_ALGORITMI& algoritmo);
[[nodiscard]] bool Delete_AL01(const AL01_ALGORITMI& algoritmo);
// A record without a date writes NULL, as the insert does.
[[nodiscard]] bool Update_AL01(const AL01_ALGORITMI& algoritmo);

// Rules of algorithms (AL02_REGOLE), in ascending position within their algorithm.
std::unique_ptr<RecordSet> GetRs_AL02(const AL01_ALGORITMI& algoritmo);
qint64 GetRs_LastAL02();
double GetRs_LastPosAL02(qint64 idAlgoritmo);
[[nodiscard]] bool Insert_AL02(const AL02_REGOLE& regola);
[[nodiscard]] bool Update_AL02(const AL02_REGOLE& regola);
// Deletes every rule of the algorithm.
[[nodiscard]] bool Delete_AL02(const AL01_ALGORITMI& algoritmo);
// Deletes one rule.
[[nodiscard]] bool Delete_AL02(const AL02_REGOLE& regola);

// Matrix headers (SS03_SISTEMI_MATRICE), by total of numbers. clausola is empty or a whole "where ..." clause
// written by the program itself, never by the user.
std::unique_ptr<RecordSet> GetRs_SS03(qint64 limit, const QString& clausola);
qint64 GetRs_LastSS03();
[[nodiscard]] bool Insert_SS03(const SS03_SISTEMI_MATRICE& matrice);
[[nodiscard]] bool Update_SS03(const SS03_SISTEMI_MATRICE& matrice);
[[nodiscard]] bool Delete_SS03(const SS03_SISTEMI_MATRICE& matrice);

// Matrix rows (SS04_MATRICE), in ascending position within their matrix.
std::unique_ptr<RecordSet> GetRs_SS04(qint64 idMatrice, qint64 limit);
double GetRs_LastPosSS04(qint64 idMatrice);
qint64 GetRs_LastSS04();
[[nodiscard]] bool Insert_SS04(const SS04_MATRICE& riga);
[[nodiscard]] bool Update_SS04(const SS04_MATRICE& riga);
// Deletes every row of the matrix.
[[nodiscard]] bool Delete_SS04(const SS03_SISTEMI_MATRICE& matrice);
// Deletes one row.
[[nodiscard]] bool Delete_SS04(const SS04_MATRICE& riga);

// The user database's version table (IM00_SETTINGS) and the table check used by the start-up upgrade, on uDB, or on
// the connection given: the upgrade runs on the start-up check's own connection, on its worker.
bool ChekIfTableExists(const QString& tabella, DbSQLite* db = nullptr);
// IM00_VERSION of row 1, or "" when it cannot be read.
QString GetDatabaseVersion(DbSQLite* db = nullptr);
[[nodiscard]] bool AggiornaVersioneDatabase(const QString& versione, DbSQLite* db = nullptr);

// Fills the column at index 0..count-1 of a system being saved: its SS02_NCOL and SS02_NUM1..SS02_NUM5.
using ColumnFiller = std::function<void(qint64 index, SS02_COLONNE& colonna)>;

// The filler that stores columns held as five numbers each (an indexable list of arrays), in order, as columns 1, 2,
// 3, ... of the system. The columns must outlive the save.
template <typename Columns> ColumnFiller numberedColumns(const Columns& columns) {
    return [&columns](qint64 index, SS02_COLONNE& colonna) {
        const auto& numbers = columns[static_cast<std::size_t>(index)];
        colonna.SS02_NCOL = index + 1;
        colonna.SS02_NUM1 = numbers[0];
        colonna.SS02_NUM2 = numbers[1];
        colonna.SS02_NUM3 = numbers[2];
        colonna.SS02_NUM4 = numbers[3];
        colonna.SS02_NUM5 = numbers[4];
    };
}

// Saves a system all-or-nothing: the header, then count columns stored under the identifier SQLite gave the
// header, in place of any rows that a damaged file held under that identifier (they belong to no system). On success
// sets sistema.SS01_ID and returns true; on any failure nothing is stored and false is returned. A negative count, or
// columns without a filler, is refused with one log line before anything is written.
[[nodiscard]] bool saveSystem(SS01_SISTEMI& sistema, qint64 count, const ColumnFiller& fill);
// The same on another connection to the user database: a worker saving a big system on its own connection, so
// that the main thread's connection stays free. fill then runs on the worker.
[[nodiscard]] bool saveSystem(DbSQLite& db, SS01_SISTEMI& sistema, qint64 count, const ColumnFiller& fill);
// Told, every few thousand rows, how many rows a long write has written so far.
using RowsWritten = std::function<void(qint64 rowsWritten)>;
// Told once, before a long delete removes anything, how many rows it removes in all.
using RowsInAll = std::function<void(qint64 rowsInAll)>;
// Deletes a saved system's columns and header all-or-nothing, on uDB.
[[nodiscard]] bool deleteSystem(qint64 id);
// The same on a connection to the user database of the caller's, for a worker: the columns are deleted a few
// thousand at a time, each time telling progress how many are gone, after telling counted (when given) how many are
// stored. False, with nothing deleted, when a step fails (logged).
[[nodiscard]] bool deleteSystem(DbSQLite& db, qint64 id, const RowsWritten& progress, const RowsInAll& counted = {});
// Runs a long write (saving, deleting millions of rows) on a connection of its own to the user database file at
// databaseFile, for a worker: holds the file's writes while it runs, so that a write of the program's other
// connections is refused at once with holdReason (in plain words for the player) instead of waiting, then copies the
// log into the file, so that the file alone holds the write once it is told, waiting a few seconds for reads that keep
// it out. True when write returned true; otherwise failure tells why in plain words (the file cannot be opened, another
// long write holds it, the disk is full, ...). A write stored whose log could not go into the file (a disk without
// the room, a read of another page that lasts) is kept in the log beside the file: notInFile, when given, then tells
// the player so in plain words (why, which files to keep together, when the file alone will hold it); it is left as
// it was when the file alone holds the write.
[[nodiscard]] bool longWrite(const QString& databaseFile, const QString& holdReason,
                             const std::function<bool(DbSQLite& db)>& write, QString& failure,
                             QString* notInFile = nullptr);
// The heading and the text that report a finished long write to the player: as given when the file alone holds it
// (notInFile empty); otherwise the heading says the file alone does not yet, and notInFile follows the text.
QString longWriteHeading(const QString& heading, const QString& notInFile);
QString longWriteReport(const QString& text, const QString& notInFile);
// Reads the columns of a saved system in column-number order without building a record set, every stored row as it
// is stored: numbers outside 1 to 55 (a 0 that a matrix position 0 develops to, a number no draw holds) and more or
// fewer rows than headerColumns, the count the system's header records (0 when the caller does not know it), each
// get one log line and nothing else. No value, with one log line and the reason in plain words for the player in
// failure (when given), only when the read itself fails: a query error, a damaged file, a missing table. An empty
// list when the system has no columns.
std::optional<SavedColumns> readSystemColumns(qint64 idSistema, qint64 headerColumns = 0, QString* failure = nullptr);
// Told, every few thousand rows, how many rows a long read has read so far and how many it reads in all; answering
// false stops the read.
using RowsRead = std::function<bool(qint64 rowsRead, qint64 rowsTotal)>;
// The same read on a connection of the caller's, for a worker thread with a connection of its own. The header's
// count spares counting the columns first, unless it records fewer columns than rowsStored, the rows that the
// caller has found stored (0 when it has not looked): the columns are then counted, so that the progress tells the
// true total. A read that the progress function stopped gives no value, without a log line or a reason.
std::optional<SavedColumns> readSystemColumns(DbSQLite& db, qint64 idSistema, qint64 headerColumns, qint64 rowsStored,
                                              const RowsRead& progress, QString* failure = nullptr);
// How many columns the saved system holds, counted no further than atMost, so that asking whether a system is large
// costs little however large it is; -1 when the query fails (logged).
qint64 countSystemColumns(qint64 idSistema, qint64 atMost);

// Inserts a rule and, on success, sets its AL02_ID to the identifier SQLite gave the new row.
[[nodiscard]] bool insertRule(AL02_REGOLE& regola);
// Deletes an algorithm's rules and the algorithm all-or-nothing.
[[nodiscard]] bool deleteAlgorithm(const AL01_ALGORITMI& algoritmo);
// Exchanges the positions of a rule and its neighbour and writes both rules (selected first) all-or-nothing.
[[nodiscard]] bool moveRule(const AL02_REGOLE& selezionata, const AL02_REGOLE& vicina);

// Stores a new matrix row and sets its SS04_ID to the identifier SQLite gave it. False, with SS04_ID unchanged,
// when the row was not stored.
[[nodiscard]] bool insertMatrixRow(SS04_MATRICE& riga);
// The five positions of one matrix row, in column order.
using MatrixPositions = std::array<qint64, 5>;
// Appends rows to a matrix all-or-nothing, on a connection to the user database (uDB, or a worker's own): each
// row is stored under idMatrice, the first at the matrix's highest position plus 1 (1 for a matrix without rows)
// and each next one place further, in the order given. Millions of rows are written in batches. False, with
// nothing stored, when a write fails (logged). progress, when given, runs on the caller's thread.
[[nodiscard]] bool appendMatrixRows(DbSQLite& db, qint64 idMatrice, const std::vector<MatrixPositions>& colonne,
                                    const RowsWritten& progress = {});
// The rows of a matrix in ascending position, read without a record set: the way to list a matrix of millions of
// rows. No value when the query fails (logged); an empty list for a matrix without rows.
std::optional<std::vector<SS04_MATRICE>> readMatrixRows(qint64 idMatrice);
// The same on a connection of the caller's, for a worker thread with a connection of its own. A read that the
// progress function stopped gives no value, without a log line.
std::optional<std::vector<SS04_MATRICE>> readMatrixRows(DbSQLite& db, qint64 idMatrice, const RowsRead& progress = {});
// How many rows the matrix holds, counted no further than atMost, so that asking whether a matrix is large costs
// little however large it is; -1 when the query fails (logged).
qint64 countMatrixRows(qint64 idMatrice, qint64 atMost);
// Deletes a matrix's rows and header all-or-nothing.
[[nodiscard]] bool deleteMatrix(const SS03_SISTEMI_MATRICE& matrice);
// The same on a connection to the user database of the caller's, for a worker: the rows are deleted a few thousand
// at a time, each time telling progress how many are gone, after telling counted (when given) how many are stored.
// False, with nothing deleted, when a step fails (logged).
[[nodiscard]] bool deleteMatrix(DbSQLite& db, qint64 idMatrice, const RowsWritten& progress,
                                const RowsInAll& counted = {});
// Exchanges the positions of a matrix row and its neighbour and writes both rows (selected first) all-or-nothing.
[[nodiscard]] bool moveMatrixRow(const SS04_MATRICE& selezionata, const SS04_MATRICE& vicina);

} // namespace userDB
