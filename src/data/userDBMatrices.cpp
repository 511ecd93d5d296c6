/*
 * Stores matrices, each a header row with its positioned rows, using two routes to the database.
 * Small reads and writes build SQL text and run it through DbStatement on uDB. Work on many rows
 * takes a connection from the caller: appendMatrixRows binds integers in bulk, readMatrixRows
 * streams rows into a vector, and deleteMatrix removes rows in steps. Rows refer to their header
 * through SS04_ID_SS03 and are ordered by SS04_POS. The functions that make several writes wrap
 * them in inOneTransaction, so a false from any step undoes the rest.
 */
#include "data/userDB.h"

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/userDBTransaction.h"
#include "platform/Log.h"

#include <algorithm>
#include <span>
#include <utility>

namespace userDB {

namespace {

// Shared by Delete_SS03, which runs it on uDB, and deleteMatrix, which runs it on whichever
// connection it was given.
QString matrixHeaderDeletion(qint64 idMatrice) {
    return DbStatement::Lines({QStringLiteral("delete from SS03_SISTEMI_MATRICE"),
                               QStringLiteral("where SS03_ID = ") + QString::number(idMatrice), QStringLiteral(";")});
}

// Positions of matrix rows are written with five decimals.
constexpr qint64 kPositionDecimals = 5;

const QString kInsertSS04Tag = QStringLiteral("INSERT INTO SS04_MATRICE");
// The order is a contract with the row function in appendMatrixRows, which fills its values by
// index: owner, position, then the five numbers. SS04_ID is left out so that the database assigns
// it.
const QStringList kMatrixRowFields = {QStringLiteral("SS04_ID_SS03"), QStringLiteral("SS04_POS"),
                                      QStringLiteral("SS04_NUM1"),    QStringLiteral("SS04_NUM2"),
                                      QStringLiteral("SS04_NUM3"),    QStringLiteral("SS04_NUM4"),
                                      QStringLiteral("SS04_NUM5")};
// How often a long append or read reports how far it has got.
constexpr qint64 kRowsPerProgress = 4096;

// Unlike a rule's position, a row's position keeps its fraction: a row written at 2.5 sorts
// between those at 2 and 3.
QString insertSS04Sql(const SS04_MATRICE& riga) {
    using mDB::SqlInteger;
    return DbStatement::Lines({QStringLiteral("insert into SS04_MATRICE"),
                               QStringLiteral("(SS04_ID_SS03"),
                               QStringLiteral(", SS04_POS"),
                               QStringLiteral(", SS04_NUM1"),
                               QStringLiteral(", SS04_NUM2"),
                               QStringLiteral(", SS04_NUM3"),
                               QStringLiteral(", SS04_NUM4"),
                               QStringLiteral(", SS04_NUM5"),
                               QStringLiteral(") values ("),
                               QStringLiteral("  ") + SqlInteger(riga.SS04_ID_SS03),
                               QStringLiteral(", ") + mDB::SqlDecimal(riga.SS04_POS, kPositionDecimals),
                               QStringLiteral(", ") + SqlInteger(riga.SS04_NUM1),
                               QStringLiteral(", ") + SqlInteger(riga.SS04_NUM2),
                               QStringLiteral(", ") + SqlInteger(riga.SS04_NUM3),
                               QStringLiteral(", ") + SqlInteger(riga.SS04_NUM4),
                               QStringLiteral(", ") + SqlInteger(riga.SS04_NUM5),
                               QStringLiteral(");")});
}

// Takes the connection as a parameter because appendMatrixRows must ask the one that holds its
// transaction, which need not be uDB. A matrix without rows gives 0, and so does a failed read.
double lastPosition(DbSQLite* db, qint64 idMatrice) {
    const QString sql = DbStatement::Lines({QStringLiteral("select SS04_POS"), QStringLiteral("from SS04_MATRICE"),
                                            QStringLiteral("where SS04_ID_SS03 = ") + mDB::SqlInteger(idMatrice),
                                            QStringLiteral("order by SS04_POS desc"), QStringLiteral("limit 1;")});
    return DbStatement::SelectPosition(db, sql, QStringLiteral("SS04_POS"));
}

// Reads by index, not by name, so the numbers here must follow the select list in readMatrixRows:
// a column added or moved there has to be added or moved here too. The position is read as a real,
// the other columns as integers.
SS04_MATRICE matrixRow(const StreamRow& row) {
    SS04_MATRICE riga;
    riga.SS04_ID = row.integer(0);
    riga.SS04_ID_SS03 = row.integer(1);
    riga.SS04_POS = row.real(2);
    riga.SS04_NUM1 = row.integer(3);
    riga.SS04_NUM2 = row.integer(4);
    riga.SS04_NUM3 = row.integer(5);
    riga.SS04_NUM4 = row.integer(6);
    riga.SS04_NUM5 = row.integer(7);
    return riga;
}

} // namespace

// The clauses are added in the order SQL demands: the optional condition after from, then the
// sort, then the limit. A limit of 0 means no limit, and any other cuts the list after filtering
// and sorting.
std::unique_ptr<RecordSet> GetRs_SS03(qint64 limit, const QString& clausola) {
    QStringList lines = {QStringLiteral("select *"), QStringLiteral("from SS03_SISTEMI_MATRICE")};
    if (!clausola.isEmpty()) {
        lines.append(clausola);
    }
    lines.append(QStringLiteral("order by SS03_TOT_NUMERI asc"));
    if (limit != 0) {
        lines.append(DbStatement::LimitLine(limit));
    }
    return DbStatement::Select(uDB.get(), DbStatement::Lines(lines));
}

qint64 GetRs_LastSS03() {
    const QString sql = DbStatement::Lines({QStringLiteral("select SS03_ID"), QStringLiteral("from SS03_SISTEMI_MATRICE"),
                                            QStringLiteral("order by SS03_ID desc"), QStringLiteral("limit 1;")});
    return DbStatement::SelectNumber(uDB.get(), sql, QStringLiteral("SS03_ID"));
}

// SS03_TOT_COLONNE is stored as the record states it. It is not counted from the rows in
// SS04_MATRICE, so the caller must supply the right total. The new SS03_ID is not written back to
// the const record.
bool Insert_SS03(const SS03_SISTEMI_MATRICE& matrice) {
    using mDB::SqlInteger;
    const QString sql = DbStatement::Lines({QStringLiteral("insert into SS03_SISTEMI_MATRICE"),
                                            QStringLiteral("("),
                                            QStringLiteral("  SS03_NOME"),
                                            QStringLiteral(", SS03_TOT_NUMERI"),
                                            QStringLiteral(", SS03_GARANZIA_DEL"),
                                            QStringLiteral(", SS03_GARANZIA_CON"),
                                            QStringLiteral(", SS03_TOT_COLONNE"),
                                            QStringLiteral(") values ("),
                                            QStringLiteral("  ") + mDB::SqlString(matrice.SS03_NOME),
                                            QStringLiteral(", ") + SqlInteger(matrice.SS03_TOT_NUMERI),
                                            QStringLiteral(", ") + SqlInteger(matrice.SS03_GARANZIA_DEL),
                                            QStringLiteral(", ") + SqlInteger(matrice.SS03_GARANZIA_CON),
                                            QStringLiteral(", ") + SqlInteger(matrice.SS03_TOT_COLONNE),
                                            QStringLiteral(");")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("INSERT INTO SS03_SISTEMI_MATRICE"));
}

// All five fields are rewritten, the column total included: after adding or removing rows, the
// record must carry the new total, because nothing here works it out.
bool Update_SS03(const SS03_SISTEMI_MATRICE& matrice) {
    using mDB::SqlInteger;
    const QString sql = DbStatement::Lines({QStringLiteral("update SS03_SISTEMI_MATRICE"),
                                            QStringLiteral("set SS03_NOME = ") + mDB::SqlString(matrice.SS03_NOME),
                                            QStringLiteral(", SS03_TOT_NUMERI = ") + SqlInteger(matrice.SS03_TOT_NUMERI),
                                            QStringLiteral(", SS03_GARANZIA_DEL = ") + SqlInteger(matrice.SS03_GARANZIA_DEL),
                                            QStringLiteral(", SS03_GARANZIA_CON = ") + SqlInteger(matrice.SS03_GARANZIA_CON),
                                            QStringLiteral(", SS03_TOT_COLONNE = ") + SqlInteger(matrice.SS03_TOT_COLONNE),
                                            QStringLiteral("where SS03_ID = ") + SqlInteger(matrice.SS03_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("UPDATE SS03_SISTEMI_MATRICE"));
}

// Deletes the header alone. deleteMatrix is the one that takes the rows along in the same
// transaction.
bool Delete_SS03(const SS03_SISTEMI_MATRICE& matrice) {
    return DbStatement::Execute(uDB.get(), matrixHeaderDeletion(matrice.SS03_ID),
                                QStringLiteral("DELETE SS03_SISTEMI_MATRICE"));
}

// Builds a record set of whole rows, which suits a short list or a limited look at a matrix. For a
// complete large matrix, readMatrixRows fills a plain vector instead.
std::unique_ptr<RecordSet> GetRs_SS04(qint64 idMatrice, qint64 limit) {
    QStringList lines = {QStringLiteral("select *"), QStringLiteral("from SS04_MATRICE"),
                         QStringLiteral("where SS04_ID_SS03 = ") + mDB::SqlInteger(idMatrice),
                         QStringLiteral("order by SS04_POS asc")};
    if (limit != 0) {
        lines.append(DbStatement::LimitLine(limit));
    }
    return DbStatement::Select(uDB.get(), DbStatement::Lines(lines));
}

double GetRs_LastPosSS04(qint64 idMatrice) {
    return lastPosition(uDB.get(), idMatrice);
}

qint64 GetRs_LastSS04() {
    const QString sql = DbStatement::Lines({QStringLiteral("select SS04_ID"), QStringLiteral("from SS04_MATRICE"),
                                            QStringLiteral("order by SS04_ID desc"), QStringLiteral("limit 1;")});
    return DbStatement::SelectNumber(uDB.get(), sql, QStringLiteral("SS04_ID"));
}

bool Insert_SS04(const SS04_MATRICE& riga) {
    return DbStatement::Execute(uDB.get(), insertSS04Sql(riga), kInsertSS04Tag);
}

// The owner SS04_ID_SS03 is not among the fields set, so a row stays in its matrix whatever the
// record says. moveMatrixRow relies on this function writing the position; it rewrites the five
// numbers along with it, so they must be current.
bool Update_SS04(const SS04_MATRICE& riga) {
    using mDB::SqlInteger;
    const QString sql = DbStatement::Lines({QStringLiteral("update SS04_MATRICE"),
                                            QStringLiteral("set SS04_POS = ") + mDB::SqlDecimal(riga.SS04_POS, kPositionDecimals),
                                            QStringLiteral(", SS04_NUM1 = ") + SqlInteger(riga.SS04_NUM1),
                                            QStringLiteral(", SS04_NUM2 = ") + SqlInteger(riga.SS04_NUM2),
                                            QStringLiteral(", SS04_NUM3 = ") + SqlInteger(riga.SS04_NUM3),
                                            QStringLiteral(", SS04_NUM4 = ") + SqlInteger(riga.SS04_NUM4),
                                            QStringLiteral(", SS04_NUM5 = ") + SqlInteger(riga.SS04_NUM5),
                                            QStringLiteral("where SS04_ID = ") + SqlInteger(riga.SS04_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("UPDATE SS04_MATRICE"));
}

// Matches the owner column, so one statement removes all the matrix's rows without any progress
// report. The overload below matches SS04_ID and takes a single row.
bool Delete_SS04(const SS03_SISTEMI_MATRICE& matrice) {
    const QString sql = DbStatement::Lines({QStringLiteral("delete from SS04_MATRICE"),
                                            QStringLiteral("where SS04_ID_SS03 = ") + mDB::SqlInteger(matrice.SS03_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("DELETE SS04_MATRICE con SS03_ID"));
}

bool Delete_SS04(const SS04_MATRICE& riga) {
    const QString sql = DbStatement::Lines({QStringLiteral("delete from SS04_MATRICE"),
                                            QStringLiteral("where SS04_ID = ") + mDB::SqlInteger(riga.SS04_ID),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("DELETE SS04_MATRICE con SS04_ID"));
}

// Insert_SS04 ignores SS04_ID, so the record may arrive with any value there; insertWithId
// receives it by reference to set it once the row is stored.
bool insertMatrixRow(SS04_MATRICE& riga) {
    return insertWithId([&riga] { return Insert_SS04(riga); }, riga.SS04_ID);
}

bool appendMatrixRows(DbSQLite& db, qint64 idMatrice, const std::vector<MatrixPositions>& colonne,
                      const RowsWritten& progress) {
    // The starting position is read inside the same transaction as the inserts, so that both rest
    // on the same state of the table.
    return inOneTransaction(db, QStringLiteral("userDB.appendMatrixRows"), [&] {
        // The cast drops a fraction before 1 is added, so the new rows start at a whole position
        // past the last: 12 gives 13, 7.5 gives 8 and an empty matrix's 0 gives 1. Three columns
        // added after 12 therefore stand at 13, 14 and 15.
        const auto first = static_cast<qint64>(lastPosition(&db, idMatrice)) + 1;
        // insertIntegerRows asks for each row by its index from 0, and values has one slot per
        // name in kMatrixRowFields. Rows are thus produced on demand from colonne, without a
        // second list of them in memory.
        const auto row = [&](qint64 index, std::span<qint64> values) {
            const MatrixPositions& posizioni = colonne[static_cast<std::size_t>(index)];
            values[0] = idMatrice;
            // A whole position bound as an integer is stored as the real the column holds.
            values[1] = first + index;
            // The first two slots hold owner and position, so the five numbers go into slots 2 to
            // 6.
            std::copy(posizioni.begin(), posizioni.end(), values.begin() + 2);
            // index counts from 0, so index + 1 is the number of rows reached. With 10000 rows the
            // reports come at 4096 and 8192; the last 1808 get none, so a caller must take the end
            // from the return value.
            if (progress && (index + 1) % kRowsPerProgress == 0)
                progress(index + 1);
        };
        if (!db.insertIntegerRows(QStringLiteral("SS04_MATRICE"), kMatrixRowFields, static_cast<qint64>(colonne.size()),
                                  row)) {
            // Logged before returning, while the connection still holds this statement's error:
            // the false makes inOneTransaction roll back, which runs on the same connection.
            Log::write(DbStatement::ErrorLine(QStringLiteral("userDB.appendMatrixRows - "), db.errorCode(),
                                              db.errorMessage()));
            return false;
        }
        // One tag for all the rows, after the last: an imported file can hold millions of them.
        Log::write(kInsertSS04Tag + QStringLiteral(" -> Colonne: ") + QString::number(colonne.size()));
        return true;
    });
}

// Runs two queries with the same condition: the first counts the rows, to size the list and give
// progress its total, and the second streams them in position order. The result is a complete list
// or no value, not a partial list.
std::optional<std::vector<SS04_MATRICE>> readMatrixRows(DbSQLite& db, qint64 idMatrice, const RowsRead& progress) {
    const QString where = QStringLiteral("where SS04_ID_SS03 = ") + mDB::SqlInteger(idMatrice);
    // Held over both queries, so that another thread sharing this connection cannot run a
    // statement between them or replace the error that is read after the stream.
    const auto lock = db.lockStatement();
    const qint64 count = DbStatement::SelectNumber(
        &db, DbStatement::Lines({QStringLiteral("select count(*) as TOT"), QStringLiteral("from SS04_MATRICE"), where}),
        QStringLiteral("TOT"));
    // Only a failed count is negative. A matrix without rows counts 0, goes on and ends as an
    // empty list.
    if (count < 0)
        return std::nullopt;
    std::vector<SS04_MATRICE> righe;
    // The exact size keeps a read of millions of rows at the list's own size.
    righe.reserve(static_cast<std::size_t>(count));
    // Set by the row function and checked after the stream, because a read that the caller stopped
    // is not an error: it must be told apart from both a failed read and a finished one.
    bool stopped = false;
    const auto keep = [&](const StreamRow& row) {
        righe.push_back(matrixRow(row));
        const auto rowsRead = static_cast<qint64>(righe.size());
        // The tests run from left to right: without a progress function nothing is asked, and with
        // one it is asked only at multiples of 4096. For 10000 rows it is called with 4096 and
        // 8192 of 10000, and the first false ends the stream.
        stopped = progress && rowsRead % kRowsPerProgress == 0 && !progress(rowsRead, count);
        return !stopped;
    };
    const QString sql = DbStatement::Lines(
        {QStringLiteral(
             "select SS04_ID, SS04_ID_SS03, SS04_POS, SS04_NUM1, SS04_NUM2, SS04_NUM3, SS04_NUM4, SS04_NUM5"),
         QStringLiteral("from SS04_MATRICE"), where, QStringLiteral("order by SS04_POS asc")});
    if (!db.stream(sql, keep)) {
        Log::write(
            DbStatement::ErrorLine(QStringLiteral("userDB.readMatrixRows - "), db.errorCode(), db.errorMessage()));
        return std::nullopt;
    }
    // Without this check a stopped read would hand over the rows gathered so far as if they were
    // the whole matrix.
    if (stopped)
        return std::nullopt;
    return righe;
}

// The result is capped: with atMost 1000, a matrix of 300 rows gives 300 and one of five million
// gives 1000. A result equal to atMost therefore means that many or more.
qint64 countMatrixRows(qint64 idMatrice, qint64 atMost) {
    return DbStatement::CountUpTo(uDB.get(), QStringLiteral("SS04_MATRICE"),
                                  QStringLiteral("where SS04_ID_SS03 = ") + mDB::SqlInteger(idMatrice), atMost,
                                  QStringLiteral("userDB.countMatrixRows - "));
}

std::optional<std::vector<SS04_MATRICE>> readMatrixRows(qint64 idMatrice) {
    // The other overload takes a reference, so a null uDB must be caught before it is
    // dereferenced.
    if (!uDB) {
        DbStatement::LogMissingConnection(QStringLiteral("userDB.readMatrixRows - "));
        return std::nullopt;
    }
    return readMatrixRows(*uDB, idMatrice);
}

// Only SS03_ID is used of the record. The empty progress and the defaulted counted mean that the
// caller hears nothing until the deletion has ended.
bool deleteMatrix(const SS03_SISTEMI_MATRICE& matrice) {
    if (!uDB) {
        DbStatement::LogMissingConnection(QStringLiteral("userDB.deleteMatrix - "));
        return false;
    }
    return deleteMatrix(*uDB, matrice.SS03_ID, {});
}

bool deleteMatrix(DbSQLite& db, qint64 idMatrice, const RowsWritten& progress, const RowsInAll& counted) {
    // Describes the rows for deleteOwnedRows: their table, their own identifier, the column naming
    // the owner, and the tag for the log.
    const OwnedRows rows{QStringLiteral("SS04_MATRICE"), QStringLiteral("SS04_ID"), QStringLiteral("SS04_ID_SS03"),
                         QStringLiteral("DELETE SS04_MATRICE con SS03_ID")};
    // Rows first, then the header, and the header only when the rows went. If either step fails
    // the transaction is undone, so neither a header without its rows nor rows without a header
    // are left behind.
    return inOneTransaction(db, QStringLiteral("userDB.deleteMatrix"), [&] {
        return deleteOwnedRows(db, rows, idMatrice, progress, counted) &&
               DbStatement::Execute(&db, matrixHeaderDeletion(idMatrice),
                                    QStringLiteral("DELETE SS03_SISTEMI_MATRICE"));
    });
}

// Swaps on copies, leaving the caller's two records as they were. Rows at 2 and 2.5 come back as
// 2.5 and 2, since Update_SS04 keeps the decimals.
bool moveMatrixRow(const SS04_MATRICE& selezionata, const SS04_MATRICE& vicina) {
    SS04_MATRICE spostata = selezionata;
    SS04_MATRICE scambiata = vicina;
    std::swap(spostata.SS04_POS, scambiata.SS04_POS);
    // Both updates must be stored or neither: the first alone would leave two rows at the same
    // position, with no defined order between them.
    return inOneTransaction(QStringLiteral("userDB.moveMatrixRow"),
                            [&] { return Update_SS04(spostata) && Update_SS04(scambiata); });
}

} // namespace userDB
