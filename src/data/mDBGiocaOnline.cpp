/*
 * Reads and writes the rows of TB01_GIOCAONLINE, and rebuilds the table when its identifier is
 * still a key. A record is saved by looking up its trimmed code, then either editing the row found
 * or inserting a new one. The column list kColumns fixes the field positions used both when a row
 * is updated and when it is read back, so the list and those indexes must change together. Saving
 * and upgrading take the connection's statement lock before their first query and hold it until
 * they return.
 */
#include "data/mDBGiocaOnline.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "platform/Log.h"
#include "platform/Transaction.h"

namespace mDB {

namespace {

// Writes 1 or 0 with its own leading comma; ReadTB01 takes 1 alone as true.
QString flagLine(bool flag) {
    return flag ? QStringLiteral(", 1") : QStringLiteral(", 0");
}

// The date-time as the insert writes it, so that rows read back the same whichever path wrote them.
QVariant dateTimeValue(const std::optional<DateTime>& date) {
    // A missing date becomes a null QVariant, not an empty text.
    return date ? QVariant(date->sqlDateTime()) : QVariant();
}

// The table's columns in the order of the record's fields below.
const QStringList kColumns = {QStringLiteral("TB01_ID"),
                              QStringLiteral("TB01_DATAREG"),
                              QStringLiteral("TB01_DATAMOD"),
                              QStringLiteral("TB01_CODICE"),
                              QStringLiteral("TB01_URL"),
                              QStringLiteral("TB01_HTMLFOCUS_WIN"),
                              QStringLiteral("TB01_HTMLFOCUS_MAC"),
                              QStringLiteral("TB01_INITIALTABS_WIN"),
                              QStringLiteral("TB01_INITIALTABS_MAC")};

// Works on the row rs stands on and relies on InsertUpdate_TB01 having checked DB and taken the
// lock.
bool updateRow(RecordSet& rs, const TB01_GIOCAONLINE& sito, const QString& codice) {
    // The columns are looked up before edit() begins, so a missing one ends the call with the row
    // untouched.
    const std::optional<std::vector<Field*>> fields =
        DbStatement::RequiredFields(rs, kColumns, QStringLiteral("mDB.InsertUpdate_TB01"));
    if (!fields) {
        return false;
    }
    const std::vector<Field*>& f = *fields;
    rs.edit();
    // The whole record replaces the row, identifier included, because rows are matched by code and
    // the identifier may have changed.
    f[0]->setIntegerValue(sito.TB01_ID);
    f[1]->setValue(dateTimeValue(sito.TB01_DATAREG));
    f[2]->setValue(dateTimeValue(sito.TB01_DATAMOD));
    f[3]->setStringValue(codice);
    f[4]->setStringValue(sito.TB01_URL);
    f[5]->setIntegerValue(sito.TB01_HTMLFOCUS_WIN ? 1 : 0);
    f[6]->setIntegerValue(sito.TB01_HTMLFOCUS_MAC ? 1 : 0);
    f[7]->setIntegerValue(sito.TB01_INITIALTABS_WIN);
    f[8]->setIntegerValue(sito.TB01_INITIALTABS_MAC);
    const bool updated = rs.update();
    if (updated) {
        DB->commit();
    }
    // The error state is read after the commit, so a commit that sets it also makes the result
    // false.
    if (!updated || DB->error()) {
        Log::write(DbStatement::ErrorLine(QString(), DB->errorCode(), DB->errorMessage()));
        return false;
    }
    return true;
}

// Takes the trimmed code separately: storing sito.TB01_CODICE with its outer spaces would make the
// next lookup miss the row and insert it again.
bool insertRow(const TB01_GIOCAONLINE& sito, const QString& codice) {
    const QString sql = DbStatement::Lines(
        {QStringLiteral("insert into TB01_GIOCAONLINE"), QStringLiteral("(TB01_ID, TB01_DATAREG, TB01_DATAMOD"),
         QStringLiteral(", TB01_CODICE, TB01_URL"), QStringLiteral(", TB01_HTMLFOCUS_WIN, TB01_HTMLFOCUS_MAC"),
         QStringLiteral(", TB01_INITIALTABS_WIN, TB01_INITIALTABS_MAC"), QStringLiteral(") values ("),
         QStringLiteral("  ") + SqlInteger(sito.TB01_ID), QStringLiteral(", ") + SqlDateTimeFormat(sito.TB01_DATAREG),
         QStringLiteral(", ") + SqlDateTimeFormat(sito.TB01_DATAMOD), QStringLiteral(", ") + SqlString(codice),
         QStringLiteral(", ") + SqlString(sito.TB01_URL), flagLine(sito.TB01_HTMLFOCUS_WIN),
         flagLine(sito.TB01_HTMLFOCUS_MAC), QStringLiteral(", ") + SqlInteger(sito.TB01_INITIALTABS_WIN),
         QStringLiteral(", ") + SqlInteger(sito.TB01_INITIALTABS_MAC), QStringLiteral(");")});
    return DbStatement::Execute(DB.get(), sql, QString());
}

// The identifier was the table's key in archives of earlier versions.
bool identifierIsKey() {
    const std::unique_ptr<RecordSet> rs = DbStatement::Select(DB.get(), QStringLiteral("pragma table_info(TB01_GIOCAONLINE)"));
    for (; rs && !rs->eof(); rs->moveNext()) {
        const Field* name = rs->field(QStringLiteral("name"));
        const Field* key = rs->field(QStringLiteral("pk"));
        if (name != nullptr && key != nullptr && name->stringValue().compare(kColumns[0], Qt::CaseInsensitive) == 0) {
            return key->integerValue() != 0;
        }
    }
    return false;
}

} // namespace

// SQLite can't remove a primary key with ALTER TABLE, so the rows are copied to a new table that
// takes the old name. Once that is done the key test fails, and a later call returns true without
// changing anything.
bool UpgradeTB01() {
    if (!DB) {
        DbStatement::LogMissingConnection();
        return false;
    }
    const auto lock = DB->lockStatement();
    if (!identifierIsKey()) {
        return !DB->error();
    }
    const QString columns = kColumns.join(QStringLiteral(", "));
    const QString prefix = QStringLiteral("mDB.UpgradeTB01 - ");
    // One transaction covers the copy, the drop and the rename; without it, a failure after the
    // drop would leave no table under the expected name.
    Transaction transaction(*DB);
    if (!transaction.isActive()) {
        Log::write(DbStatement::ErrorLine(prefix, DB->errorCode(), DB->errorMessage()));
        return false;
    }
    // Copying in identifier order gives the new rowids the same order: identifiers 3 and 7 get
    // rowids 1 and 2. The index comes last because dropping the old table removes its indexes,
    // which frees the name IX_TB01_CODICE if it was in use.
    const bool copied =
        DbStatement::Execute(
            DB.get(),
            DbStatement::Lines(
                {QStringLiteral("CREATE TABLE TB01_GIOCAONLINE_NEW ("),
                 QStringLiteral("    TB01_ID INTEGER NOT NULL DEFAULT 0, TB01_DATAREG TEXT, TB01_DATAMOD TEXT,"),
                 QStringLiteral("    TB01_CODICE TEXT, TB01_URL TEXT,"),
                 QStringLiteral("    TB01_HTMLFOCUS_WIN INTEGER DEFAULT 0, TB01_HTMLFOCUS_MAC INTEGER DEFAULT 0,"),
                 QStringLiteral("    TB01_INITIALTABS_WIN INTEGER DEFAULT 0, TB01_INITIALTABS_MAC INTEGER DEFAULT 0);"),
                 QStringLiteral("INSERT INTO TB01_GIOCAONLINE_NEW (") + columns + QStringLiteral(")"),
                 QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM TB01_GIOCAONLINE ORDER BY TB01_ID;"),
                 QStringLiteral("DROP TABLE TB01_GIOCAONLINE;"),
                 QStringLiteral("ALTER TABLE TB01_GIOCAONLINE_NEW RENAME TO TB01_GIOCAONLINE;"),
                 QStringLiteral("CREATE INDEX IX_TB01_CODICE ON TB01_GIOCAONLINE (TB01_CODICE);")}),
            QStringLiteral("mDB.UpgradeTB01"), prefix);
    // The commit is tried only when the whole script succeeded.
    if (copied && !transaction.commit()) {
        Log::write(DbStatement::ErrorLine(prefix, DB->errorCode(), DB->errorMessage()));
        return false;
    }
    return copied;
}

// The code decides between update and insert, not the identifier: " abc " and "abc" lead to the
// same row. If several rows share a code, one of them is updated.
bool InsertUpdate_TB01(const TB01_GIOCAONLINE& sito) {
    if (!DB) {
        DbStatement::LogMissingConnection();
        return false;
    }
    const auto lock = DB->lockStatement();
    const QString codice = sito.TB01_CODICE.trimmed();
    const std::unique_ptr<RecordSet> rs = DbStatement::Select(
        DB.get(),
        DbStatement::Lines({QStringLiteral("select *"), QStringLiteral("from TB01_GIOCAONLINE"),
                            QStringLiteral("where TB01_CODICE = ") + SqlString(codice), QStringLiteral("limit 1;")}));
    // A null record set can mean a failed query as well as no match. Without this test a failed
    // lookup would go on to the insert and could store a second row for the same code.
    if (DB->error()) {
        return false;
    }
    return rs ? updateRow(*rs, sito, codice) : insertRow(sito, codice);
}

// Identifiers may repeat once they are no longer the key, so rowid settles ties and keeps the
// order stable.
std::unique_ptr<RecordSet> GetRs_TB01() {
    return DbStatement::Select(DB.get(),
                               DbStatement::Lines({QStringLiteral("select *"), QStringLiteral("from TB01_GIOCAONLINE"),
                                                   QStringLiteral("order by TB01_ID asc, rowid asc")}));
}

// Reads the current row without moving the record set, so a caller that loops has to advance it. A
// missing column gives no record at all, not a partly filled one.
std::optional<TB01_GIOCAONLINE> ReadTB01(RecordSet& rs) {
    const std::optional<std::vector<Field*>> fields =
        DbStatement::RequiredFields(rs, kColumns, QStringLiteral("mDB.GetRs_TB01"));
    if (!fields) {
        return std::nullopt;
    }
    const std::vector<Field*>& f = *fields;
    TB01_GIOCAONLINE site;
    site.TB01_ID = f[0]->integerValue();
    site.TB01_DATAREG = f[1]->dateValue();
    site.TB01_DATAMOD = f[2]->dateValue();
    site.TB01_CODICE = f[3]->stringValue();
    site.TB01_URL = f[4]->stringValue();
    // The flags are true for exactly 1; a stored 2 reads as false.
    site.TB01_HTMLFOCUS_WIN = f[5]->integerValue() == 1;
    site.TB01_HTMLFOCUS_MAC = f[6]->integerValue() == 1;
    site.TB01_INITIALTABS_WIN = f[7]->integerValue();
    site.TB01_INITIALTABS_MAC = f[8]->integerValue();
    return site;
}

} // namespace mDB
