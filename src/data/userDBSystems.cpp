/*
 * Keeps the saved systems of the user database: one header row in SS01_SISTEMI and its column rows
 * in SS02_COLONNE, which point back to the header through SS02_ID_SS01. The small functions each
 * send one statement over the shared connection uDB, and what they do to a header and to its
 * columns are separate steps. saveSystem and deleteSystem join those steps in one transaction, on
 * uDB or on a connection the caller gives. A save writes the header first, as the columns need its
 * new identifier; a deletion goes the other way, columns before header.
 */
#include "data/userDB.h"

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/userDBTransaction.h"
#include "platform/Log.h"

#include <span>

namespace userDB {

namespace {

// Shared by Delete_SS01 and deleteSystem, so that both remove a header with the same statement. It
// names the header table alone: the columns are the caller's concern.
QString headerDeletion(qint64 id) {
    return DbStatement::Lines({QStringLiteral("delete from SS01_SISTEMI"),
                               QStringLiteral("where SS01_ID = ") + QString::number(id), QStringLiteral(";")});
}

// SS01_ID is left out of the column list, so the database assigns it. Values and columns are
// matched by position only: a new field has to enter both lists at the same place, as two integers
// exchanged would still make a valid statement. The date is not among the values, because it opens
// the list through SqlDateFormat.
QString insertSS01Sql(const SS01_SISTEMI& s) {
    using mDB::SqlInteger;
    using mDB::SqlString;
    // The values in the order of the column list above them.
    const QStringList values = {
        SqlString(s.SS01_NOME),           SqlInteger(s.SS01_TOT_NUMERI),    SqlString(s.SS01_NUMERI),
        SqlInteger(s.SS01_IDX_GARANZIA),  SqlInteger(s.SS01_GARANZIA_DEL),  SqlInteger(s.SS01_GARANZIA_CON),
        SqlInteger(s.SS01_TOT_COLONNE),   SqlInteger(s.SS01_SOMMA_MIN_MAX), SqlInteger(s.SS01_SOMMA_MIN_VAL),
        SqlInteger(s.SS01_SOMMA_MAX_VAL), SqlInteger(s.SS01_PARI_DISP),     SqlInteger(s.SS01_PARI_DISP_05),
        SqlInteger(s.SS01_PARI_DISP_14),  SqlInteger(s.SS01_PARI_DISP_23),  SqlInteger(s.SS01_PARI_DISP_32),
        SqlInteger(s.SS01_PARI_DISP_41),  SqlInteger(s.SS01_PARI_DISP_50),  SqlInteger(s.SS01_DISTANZA_MIN),
        SqlInteger(s.SS01_DISTANZA_MIN_VAL), SqlInteger(s.SS01_DISTANZA_MAX), SqlInteger(s.SS01_DISTANZA_MAX_VAL),
        SqlInteger(s.SS01_Grp_01_11),     SqlInteger(s.SS01_Grp_01_11_MIN), SqlInteger(s.SS01_Grp_01_11_MAX),
        SqlInteger(s.SS01_Grp_12_22),     SqlInteger(s.SS01_Grp_12_22_MIN), SqlInteger(s.SS01_Grp_12_22_MAX),
        SqlInteger(s.SS01_Grp_23_33),     SqlInteger(s.SS01_Grp_23_33_MIN), SqlInteger(s.SS01_Grp_23_33_MAX),
        SqlInteger(s.SS01_Grp_34_44),     SqlInteger(s.SS01_Grp_34_44_MIN), SqlInteger(s.SS01_Grp_34_44_MAX),
        SqlInteger(s.SS01_Grp_45_55),     SqlInteger(s.SS01_Grp_45_55_MIN), SqlInteger(s.SS01_Grp_45_55_MAX),
        SqlInteger(s.SS01_GEMELLI),       SqlInteger(s.SS01_GEMELLI_MIN),   SqlInteger(s.SS01_GEMELLI_MAX),
        SqlInteger(s.SS01_FISSA1),        SqlInteger(s.SS01_FISSA1_NUM),    SqlInteger(s.SS01_FISSA2),
        SqlInteger(s.SS01_FISSA2_NUM),    SqlInteger(s.SS01_GRUPPO1),       SqlInteger(s.SS01_GRUPPO1_MIN),
        SqlInteger(s.SS01_GRUPPO1_MAX),   SqlString(s.SS01_GRUPPO1_NUMS),   SqlInteger(s.SS01_GRUPPO2),
        SqlInteger(s.SS01_GRUPPO2_MIN),   SqlInteger(s.SS01_GRUPPO2_MAX),   SqlString(s.SS01_GRUPPO2_NUMS),
        SqlInteger(s.SS01_GRUPPO3),       SqlInteger(s.SS01_GRUPPO3_MIN),   SqlInteger(s.SS01_GRUPPO3_MAX),
        SqlString(s.SS01_GRUPPO3_NUMS),
    };
    QStringList lines = {
        QStringLiteral("insert into SS01_SISTEMI"),
        QStringLiteral("(SS01_DATA, SS01_NOME"),
        QStringLiteral(", SS01_TOT_NUMERI, SS01_NUMERI"),
        QStringLiteral(", SS01_IDX_GARANZIA, SS01_GARANZIA_DEL, SS01_GARANZIA_CON"),
        QStringLiteral(", SS01_TOT_COLONNE"),
        QStringLiteral(", SS01_SOMMA_MIN_MAX, SS01_SOMMA_MIN_VAL, SS01_SOMMA_MAX_VAL"),
        QStringLiteral(", SS01_PARI_DISP, SS01_PARI_DISP_05, SS01_PARI_DISP_14"),
        QStringLiteral(", SS01_PARI_DISP_23, SS01_PARI_DISP_32, SS01_PARI_DISP_41"),
        QStringLiteral(", SS01_PARI_DISP_50"),
        QStringLiteral(", SS01_DISTANZA_MIN, SS01_DISTANZA_MIN_VAL, SS01_DISTANZA_MAX, SS01_DISTANZA_MAX_VAL"),
        QStringLiteral(", SS01_Grp_01_11, SS01_Grp_01_11_MIN, SS01_Grp_01_11_MAX"),
        QStringLiteral(", SS01_Grp_12_22, SS01_Grp_12_22_MIN, SS01_Grp_12_22_MAX"),
        QStringLiteral(", SS01_Grp_23_33, SS01_Grp_23_33_MIN, SS01_Grp_23_33_MAX"),
        QStringLiteral(", SS01_Grp_34_44, SS01_Grp_34_44_MIN, SS01_Grp_34_44_MAX"),
        QStringLiteral(", SS01_Grp_45_55, SS01_Grp_45_55_MIN, SS01_Grp_45_55_MAX"),
        QStringLiteral(", SS01_GEMELLI, SS01_GEMELLI_MIN, SS01_GEMELLI_MAX"),
        QStringLiteral(", SS01_FISSA1, SS01_FISSA1_NUM"),
        QStringLiteral(", SS01_FISSA2, SS01_FISSA2_NUM"),
        QStringLiteral(", SS01_GRUPPO1, SS01_GRUPPO1_MIN, SS01_GRUPPO1_MAX, SS01_GRUPPO1_NUMS"),
        QStringLiteral(", SS01_GRUPPO2, SS01_GRUPPO2_MIN, SS01_GRUPPO2_MAX, SS01_GRUPPO2_NUMS"),
        QStringLiteral(", SS01_GRUPPO3, SS01_GRUPPO3_MIN, SS01_GRUPPO3_MAX, SS01_GRUPPO3_NUMS"),
        QStringLiteral(") values ("),
        QStringLiteral("  ") + mDB::SqlDateFormat(s.SS01_DATA),
    };
    // Each value brings the comma before it. The date already stands first without one, so no
    // comma is left over before the closing parenthesis.
    for (const QString& value : values) {
        lines.append(QStringLiteral(", ") + value);
    }
    lines.append(QStringLiteral(");"));
    return DbStatement::Lines(lines);
}

// Builds the statement for a single column row, used by Insert_SS02. saveSystem does not come
// through here: it hands its rows as integers to insertIntegerRows instead of building a text for
// each.
QString insertSS02Sql(const SS02_COLONNE& c) {
    using mDB::SqlInteger;
    return DbStatement::Lines({
        QStringLiteral("insert into SS02_COLONNE"),
        QStringLiteral("(SS02_ID_SS01"),
        QStringLiteral(", SS02_NCOL"),
        QStringLiteral(", SS02_NUM1"),
        QStringLiteral(", SS02_NUM2"),
        QStringLiteral(", SS02_NUM3"),
        QStringLiteral(", SS02_NUM4"),
        QStringLiteral(", SS02_NUM5"),
        QStringLiteral(") values ("),
        QStringLiteral("  ") + SqlInteger(c.SS02_ID_SS01),
        QStringLiteral(", ") + SqlInteger(c.SS02_NCOL),
        QStringLiteral(", ") + SqlInteger(c.SS02_NUM1),
        QStringLiteral(", ") + SqlInteger(c.SS02_NUM2),
        QStringLiteral(", ") + SqlInteger(c.SS02_NUM3),
        QStringLiteral(", ") + SqlInteger(c.SS02_NUM4),
        QStringLiteral(", ") + SqlInteger(c.SS02_NUM5),
        QStringLiteral(");"),
    });
}

// Shared by the insertion of one row and by the single log line of a whole save, so that both read
// alike in the log.
const QString kInsertSS02Tag = QStringLiteral("INSERT INTO SS02_COLONNE");

// Takes the connection as an argument so that saveSystem can insert the header on the connection
// that holds its transaction, while Insert_SS01 uses uDB.
bool insertSS01(DbSQLite* db, const SS01_SISTEMI& sistema) {
    return DbStatement::Execute(db, insertSS01Sql(sistema), QStringLiteral("INSERT INTO SS01_SISTEMI"));
}

// Column rows under the identifier a new header has just received belong to no system: SQLite never gives a header
// an identifier it gave before, so their header is long gone (a damaged or hand-edited file). They are removed in
// the save's own transaction, so that the new system reads back as exactly what was saved. False when they could
// not be counted or removed.
bool removeStrayColumns(DbSQLite& db, qint64 idSistema) {
    const QString where = QStringLiteral("where SS02_ID_SS01 = ") + mDB::SqlInteger(idSistema);
    const QString prefix = QStringLiteral("userDB.saveSystem - ");
    const qint64 stray = DbStatement::SelectNumber(
        &db, DbStatement::Lines({QStringLiteral("select count(*) as TOT"), QStringLiteral("from SS02_COLONNE"), where}),
        QStringLiteral("TOT"), prefix);
    // Zero is the usual case and needs no deletion. A negative number means the count failed, and
    // the false it gives makes the save fail too.
    if (stray <= 0) {
        return stray == 0;
    }
    if (!DbStatement::Execute(&db, DbStatement::Lines({QStringLiteral("delete from SS02_COLONNE"), where}), QString(),
                              prefix)) {
        return false;
    }
    Log::write(prefix + QStringLiteral("%1 column rows of no system under %2 removed").arg(stray).arg(idSistema));
    return true;
}

// The columns of a saved system, in the order ColumnFiller's values are written.
const QStringList kColumnFields = {QStringLiteral("SS02_ID_SS01"), QStringLiteral("SS02_NCOL"),
                                   QStringLiteral("SS02_NUM1"),    QStringLiteral("SS02_NUM2"),
                                   QStringLiteral("SS02_NUM3"),    QStringLiteral("SS02_NUM4"),
                                   QStringLiteral("SS02_NUM5")};

} // namespace

// Newest date first; headers of the same date follow in ascending identifier. A limit of 0 adds no
// limit line and so reads every header.
std::unique_ptr<RecordSet> GetRs_SS01(qint64 limit) {
    QStringList lines = {QStringLiteral("select *"), QStringLiteral("from SS01_SISTEMI"),
                         QStringLiteral("order by SS01_DATA desc, SS01_ID asc")};
    if (limit != 0) {
        lines.append(DbStatement::LimitLine(limit));
    }
    return DbStatement::Select(uDB.get(), DbStatement::Lines(lines));
}

// Writes the header alone and does not hand back its identifier, the header being const here;
// saveSystem is the one that sets SS01_ID.
bool Insert_SS01(const SS01_SISTEMI& sistema) {
    return insertSS01(uDB.get(), sistema);
}

// Takes the highest identifier in the table, not the last insertion of this connection: with
// headers 3, 7 and 9, it gives 9, and 7 once 9 is deleted. saveSystem asks the connection itself
// instead.
qint64 GetRs_LastSS01() {
    const QString sql = DbStatement::Lines({QStringLiteral("select SS01_ID"), QStringLiteral("from SS01_SISTEMI"),
                                            QStringLiteral("order by SS01_ID desc"), QStringLiteral("limit 1;")});
    return DbStatement::SelectNumber(uDB.get(), sql, QStringLiteral("SS01_ID"));
}

bool Delete_SS01(qint64 id) {
    return DbStatement::Execute(uDB.get(), headerDeletion(id), QStringLiteral("DELETE SS01_SISTEMI"));
}

// Changes the name and no other field. SQLite does not treat an update that matches no row as an
// error, so an unknown identifier does not make the statement fail.
bool Update_SS01(qint64 id, const QString& nome) {
    const QString sql = DbStatement::Lines({QStringLiteral("update SS01_SISTEMI"),
                                            QStringLiteral("set SS01_NOME = ") + mDB::SqlString(nome),
                                            QStringLiteral("where SS01_ID = ") + mDB::SqlInteger(id),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("UPDATE SS01_SISTEMI"));
}

// The caller sets SS02_ID_SS01 to the identifier of an existing header; nothing here checks it.
bool Insert_SS02(const SS02_COLONNE& colonna) {
    return DbStatement::Execute(uDB.get(), insertSS02Sql(colonna), kInsertSS02Tag);
}

// Reads whole rows in ascending column number, with 0 again meaning no limit. Rows that share a
// column number come in no promised order.
std::unique_ptr<RecordSet> GetRs_SS02(qint64 idSistema, qint64 limit) {
    QStringList lines = {QStringLiteral("select *"), QStringLiteral("from SS02_COLONNE"),
                         QStringLiteral("where SS02_ID_SS01 = ") + mDB::SqlInteger(idSistema),
                         QStringLiteral("order by SS02_NCOL asc")};
    if (limit != 0) {
        lines.append(DbStatement::LimitLine(limit));
    }
    return DbStatement::Select(uDB.get(), DbStatement::Lines(lines));
}

// Removes all the columns of the system in one statement and leaves its header, without the
// progress that deleteSystem can report.
bool Delete_SS02(qint64 idSistema) {
    const QString sql = DbStatement::Lines({QStringLiteral("delete from SS02_COLONNE"),
                                            QStringLiteral("where SS02_ID_SS01 = ") + QString::number(idSistema),
                                            QStringLiteral(";")});
    return DbStatement::Execute(uDB.get(), sql, QStringLiteral("DELETE SS02_COLONNE"));
}

bool saveSystem(SS01_SISTEMI& sistema, qint64 count, const ColumnFiller& fill) {
    if (!uDB) {
        DbStatement::LogMissingConnection(QStringLiteral("userDB.saveSystem - "));
        return false;
    }
    return saveSystem(*uDB, sistema, count, fill);
}

bool saveSystem(DbSQLite& db, SS01_SISTEMI& sistema, qint64 count, const ColumnFiller& fill) {
    // Checked before the transaction opens, so a refused call writes nothing. A count of 0 is
    // valid and saves a header without columns, for which fill may be empty.
    if (count < 0 || (count > 0 && !fill)) {
        Log::write(QStringLiteral("userDB.saveSystem - %1 columns cannot be saved").arg(count));
        return false;
    }
    qint64 id = -1;
    const bool saved = inOneTransaction(db, QStringLiteral("userDB.saveSystem"), [&] {
        if (!insertSS01(&db, sistema)) {
            return false;
        }
        // Read straight after the header's insertion: SQLite keeps only the latest row identifier
        // of the connection, and the column rows inserted below would replace it.
        id = db.lastInsertRowId();
        if (!removeStrayColumns(db, id)) {
            return false;
        }
        // The places of row follow kColumnFields, so a change in one needs the same change in the
        // other. The owner is the new header's id, whatever fill puts in SS02_ID_SS01, while the
        // column number is the one fill gives and not the index. With id 12, column 1 and numbers
        // 3, 17, 22, 40, 51, the row is 12, 1, 3, 17, 22, 40, 51.
        const auto column = [&](qint64 index, std::span<qint64> row) {
            SS02_COLONNE c;
            fill(index, c);
            row[0] = id;
            row[1] = c.SS02_NCOL;
            row[2] = c.SS02_NUM1;
            row[3] = c.SS02_NUM2;
            row[4] = c.SS02_NUM3;
            row[5] = c.SS02_NUM4;
            row[6] = c.SS02_NUM5;
        };
        const bool written = db.insertIntegerRows(QStringLiteral("SS02_COLONNE"), kColumnFields, count, column);
        // Logged before leaving the transaction's body, since a later statement on the same
        // connection can replace the error code and message.
        if (!written) {
            Log::write(DbStatement::ErrorLine(QStringLiteral("userDB.saveSystem - "), db.errorCode(),
                                              db.errorMessage()));
            return false;
        }
        // One tag for all the columns, after the last: a system can hold millions of them.
        Log::write(kInsertSS02Tag + QStringLiteral(" -> Colonne: ") + QString::number(count));
        return true;
    });
    // The identifier reaches the caller only once the whole transaction has succeeded; after a
    // failed save, sistema keeps the SS01_ID it came with.
    if (saved) {
        sistema.SS01_ID = id;
    }
    return saved;
}

bool deleteSystem(qint64 id) {
    if (!uDB) {
        DbStatement::LogMissingConnection(QStringLiteral("userDB.deleteSystem - "));
        return false;
    }
    return deleteSystem(*uDB, id, {});
}

bool deleteSystem(DbSQLite& db, qint64 id, const RowsWritten& progress, const RowsInAll& counted) {
    // Tells deleteOwnedRows the table, its own key, the field that names the owning system and the
    // log tag.
    const OwnedRows columns{QStringLiteral("SS02_COLONNE"), QStringLiteral("SS02_ID"), QStringLiteral("SS02_ID_SS01"),
                            QStringLiteral("DELETE SS02_COLONNE")};
    return inOneTransaction(db, QStringLiteral("userDB.deleteSystem"), [&] {
        // The header goes only if the removal of its columns returned true; otherwise the && skips
        // it and the transaction's body reports failure.
        return deleteOwnedRows(db, columns, id, progress, counted) &&
               DbStatement::Execute(&db, headerDeletion(id), QStringLiteral("DELETE SS01_SISTEMI"));
    });
}

} // namespace userDB
