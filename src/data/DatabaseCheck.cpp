/*
 * Puts questions to SQLite about a database file and turns the answers into a verdict with a text
 * for the log. The quick check runs the schema check first, so a file whose table list cannot be
 * read never reaches the page check. The functions hold the connection's statement lock until the
 * error state has been read; the lock is recursive, which lets one check call the other.
 */
#include "data/DatabaseCheck.h"

#include <sqlite3.h>

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"

namespace DatabaseCheck {

namespace {

// Enough findings to tell what is wrong; a badly damaged file would list thousands, and take longer to.
constexpr int kMostFindings = 5;

// The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX, 779, masks to 11,
// which is SQLITE_CORRUPT.
bool isDamage(int errorCode) {
    const int primary = errorCode & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

QString errorDetail(const DbSQLite& db) {
    return QString::number(db.errorCode()) + QStringLiteral(" - ") + db.errorMessage();
}

} // namespace

Finding schemaCheck(DbSQLite& db) {
    const auto lock = db.lockStatement();
    if (!db.select(QStringLiteral("select count(*) from sqlite_master")))
        return {isDamage(db.errorCode()) ? Verdict::Unreadable : Verdict::Unchecked, errorDetail(db)};
    return {Verdict::Sound, QString()};
}

Finding quickCheck(DbSQLite& db) {
    const auto lock = db.lockStatement();
    if (Finding schema = schemaCheck(db); schema.verdict != Verdict::Sound)
        return schema;
    const std::unique_ptr<RecordSet> rs = db.select(QStringLiteral("pragma quick_check(%1)").arg(kMostFindings));
    if (!rs)
        return {isDamage(db.errorCode()) ? Verdict::Damaged : Verdict::Unchecked, errorDetail(db)};
    QStringList findings;
    for (; !rs->eof(); rs->moveNext())
        findings << rs->idxField(1)->stringValue();
    // A pass is exactly one row reading "ok"; otherwise the rows describe problems.
    if (findings == QStringList{QStringLiteral("ok")})
        return {Verdict::Sound, QString()};
    return {Verdict::Damaged, findings.join(QStringLiteral("; "))};
}

QStringList missingTables(DbSQLite& db, const QString& referenceFile) {
    const auto lock = db.lockStatement();
    if (!db.execute(QStringLiteral("attach database ") + mDB::SqlString(referenceFile) +
                    QStringLiteral(" as reference"))) {
        Log::write(QStringLiteral("DatabaseCheck.missingTables - ") + errorDetail(db));
        return {};
    }
    // The escaped underscore is literal, so SQLite's own sqlite_ tables drop out while a name such
    // as sqliteX would stay in.
    const QString sql = DbStatement::Lines(
        {QStringLiteral("select name from reference.sqlite_master"),
         QStringLiteral("where type = 'table' and name not like 'sqlite\\_%' escape '\\'"),
         QStringLiteral("and lower(name) not in"),
         QStringLiteral("(select lower(name) from main.sqlite_master where type in ('table', 'view'))"),
         QStringLiteral("order by name")});
    QStringList missing;
    const std::unique_ptr<RecordSet> rs = db.select(sql);
    if (!rs)
        Log::write(QStringLiteral("DatabaseCheck.missingTables - ") + errorDetail(db));
    // After a failed query the loop is skipped but the detach is still reached, so the name
    // "reference" does not stay taken.
    for (; rs && !rs->eof(); rs->moveNext())
        missing << rs->idxField(1)->stringValue();
    (void)db.execute(QStringLiteral("detach database reference"));
    return missing;
}

} // namespace DatabaseCheck
