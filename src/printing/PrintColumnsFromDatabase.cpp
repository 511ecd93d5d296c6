/*
 * Reads a saved system's columns from the user database a page at a time. After each successful
 * page read() keeps where it ended, and pageSql() seeks straight past that row when the next page
 * follows on. Another starting position is reached with an offset, which gives the same order but
 * makes SQLite step over the skipped rows.
 */
#include "printing/PrintColumnsFromDatabase.h"

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/Log.h"

PrintColumnsFromDatabase::PrintColumnsFromDatabase(qint64 idSistema) : m_idSistema(idSistema) {}

qint64 PrintColumnsFromDatabase::count() {
    const QString sql =
        DbStatement::Lines({QStringLiteral("select count(*) as TOT"), QStringLiteral("from SS02_COLONNE"),
                            QStringLiteral("where SS02_ID_SS01 = ") + mDB::SqlInteger(m_idSistema)});
    return DbStatement::SelectNumber(userDB::uDB.get(), sql, QStringLiteral("TOT"),
                                     QStringLiteral("PrintColumnsFromDatabase.count - "));
}

QString PrintColumnsFromDatabase::pageSql(qint64 from, qint64 max) const {
    // After a page of positions 0 to 99 m_nextPosition is 100, so a page from 100 continues. At
    // the start it is -1, and a page from 0 needs neither the seek nor an offset.
    const bool continues = from == m_nextPosition;
    QStringList lines = {
        QStringLiteral("select SS02_ID, SS02_NCOL, SS02_NUM1, SS02_NUM2, SS02_NUM3, SS02_NUM4, SS02_NUM5"),
        QStringLiteral("from SS02_COLONNE"),
        QStringLiteral("where SS02_ID_SS01 = ") + mDB::SqlInteger(m_idSistema),
    };
    if (continues) {
        // Compares the same pair that the rows are ordered by: the row identifier separates rows
        // with equal column numbers, so none is lost or repeated between two pages.
        lines.append(QStringLiteral("and (SS02_NCOL, SS02_ID) > (") + mDB::SqlInteger(m_lastColumnNumber) +
                     QStringLiteral(", ") + mDB::SqlInteger(m_lastRowId) + u')');
    }
    lines.append(QStringLiteral("order by SS02_NCOL asc, SS02_ID asc"));
    lines.append(QStringLiteral("limit ") + mDB::SqlInteger(max));
    if (!continues && from > 0)
        lines.append(QStringLiteral("offset ") + mDB::SqlInteger(from));
    return DbStatement::Lines(lines);
}

bool PrintColumnsFromDatabase::read(qint64 from, qint64 max, std::vector<ClsColonna>& out) {
    out.clear();
    DbSQLite* db = userDB::uDB.get();
    if (db == nullptr) {
        DbStatement::LogMissingConnection(QStringLiteral("PrintColumnsFromDatabase.read - "));
        return false;
    }
    // The page's end is gathered in locals and kept only once the whole page has been read.
    qint64 lastColumnNumber = m_lastColumnNumber;
    qint64 lastRowId = m_lastRowId;
    const auto keep = [&](const StreamRow& row) {
        // The indexes follow the select list in pageSql(); change both together.
        lastRowId = row.integer(0);
        lastColumnNumber = row.integer(1);
        out.push_back(ClsColonna{row.integer(2), lastColumnNumber, row.integer(3), row.integer(4), row.integer(5),
                                 row.integer(6)});
        return true;
    };
    // Held until read() returns, so it also covers fetching the error after a failed stream().
    const auto lock = db->lockStatement();
    // A negative limit would mean no limit to SQLite, hence the floor of 0.
    if (!db->stream(pageSql(from, std::max<qint64>(max, 0)), keep)) {
        Log::write(DbStatement::ErrorLine(QStringLiteral("PrintColumnsFromDatabase.read - "), db->errorCode(),
                                          db->errorMessage()));
        out.clear();
        m_nextPosition = -1;
        return false;
    }
    // Only a page that ended on a column can be continued after it.
    m_nextPosition = out.empty() ? -1 : from + static_cast<qint64>(out.size());
    m_lastColumnNumber = lastColumnNumber;
    m_lastRowId = lastRowId;
    return true;
}
