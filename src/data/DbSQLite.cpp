/*
 * Opens and closes the platform connection, words SQLite and system errors in Italian for the
 * player, and runs a few schema and version operations on the file. Each operation that touches
 * the file takes the statement lock, connects, runs its SQL and closes again. The lock spans the
 * whole sequence because the open file and the error state are shared by the threads that use the
 * object; without it one thread could close the file under another's statement.
 */
#include "data/DbSQLite.h"

#include <cerrno>
#include <system_error>

#include <sqlite3.h>

#include "data/DbSettings.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {

// The default reporter. A failed column addition with error code 8 gives "Error: Routine
// CreateField module UTENTI - 8 - " and then SQLite's message.
void logReport(const QString& title, const QString& message, const QString& explanation) {
    Log::write(title + QStringLiteral(": ") + message + QStringLiteral(" - ") + explanation);
}

} // namespace

DbSQLite::DbSQLite() : m_reporter(logReport) {}

// Tests run from the particular to the general: the program's own codes and one extended SQLite
// code are compared whole, and only then is the code cut down to its primary value.
QString DbSQLite::PlainReason(int errorCode, const QString& errorMessage) {
    // Another connection of the program holds the file for a long write: its message says which, in plain words.
    if (errorCode == Database::WritesHeld || errorCode == Database::MetLongWrite)
        return errorMessage;
    // Must come before the masking below: this code is 1544, whose low byte is 8, so the switch
    // would take it for a plain read-only file.
    if (errorCode == SQLITE_READONLY_DIRECTORY)
        return QStringLiteral("la cartella è in sola lettura");
    // Not the folder's state, which may have changed since the start: this copy changes nothing until it ends.
    if (errorCode == Database::RunIsReadOnly)
        return QStringLiteral("Dorvane è aperto in sola lettura");
    // Extended codes share the sentence of their primary code: SQLITE_IOERR_WRITE, 778, masks to
    // 10, SQLITE_IOERR.
    switch (errorCode & 0xFF) {
    // No SQLite error, yet the caller asks for a reason: the text then puts it down to the file's
    // content.
    case SQLITE_OK:
        return QStringLiteral("il file non contiene i dati attesi");
    case SQLITE_READONLY:
        return QStringLiteral("il file è in sola lettura e non si può scrivere");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("il file è danneggiato");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("il file è occupato da un altro programma");
    case SQLITE_FULL:
        return QStringLiteral("il disco è pieno");
    case SQLITE_IOERR:
        return QStringLiteral("il disco non si lascia leggere o scrivere");
    case SQLITE_CANTOPEN:
        return QStringLiteral("il file non si può aprire");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("manca il permesso di usare il file");
    case SQLITE_INTERRUPT:
        return QStringLiteral("l'operazione è stata interrotta");
    // Codes such as SQLITE_ERROR, which covers many unrelated causes, have no sentence of their
    // own, so SQLite's message is shown.
    default:
        return QStringLiteral("errore del database (%1)").arg(errorMessage.trimmed());
    }
}

// Translates an errno into the SQLite code for the same cause, so that the wording is kept in one
// place: EDQUOT, an exhausted quota, becomes SQLITE_FULL and reads as a full disk. The empty
// message does no harm, since none of the codes passed on uses it.
QString DbSQLite::PlainSystemReason(int systemError) {
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return PlainReason(SQLITE_FULL, QString());
    case EROFS:
        return PlainReason(SQLITE_READONLY_DIRECTORY, QString());
    case EACCES:
    case EPERM:
        return PlainReason(SQLITE_PERM, QString());
    case EIO:
        return PlainReason(SQLITE_IOERR, QString());
    default:
        return QString::fromStdString(std::generic_category().message(systemError));
    }
}

bool DbSQLite::Connect(OpenMode mode) {
    return connect(mode);
}

void DbSQLite::Close() {
    close();
}

// Calling an empty std::function throws, so an empty reporter is swapped for the default here and
// report() can call m_reporter without testing it.
void DbSQLite::setErrorReporter(ErrorReporter reporter) {
    m_reporter = reporter ? std::move(reporter) : ErrorReporter(logReport);
}

// The mutex stays held as long as the returned object lives, so the caller must keep it in a named
// variable; a discarded result would unlock at once.
std::unique_lock<std::recursive_mutex> DbSQLite::lockStatement() {
    return std::unique_lock(m_statementMutex);
}

// Reads the error state at the moment of the call, so it has to run before Close or another
// statement.
void DbSQLite::report(const QString& message) {
    m_reporter(QStringLiteral("Error"), message, QString::number(errorCode()) + QStringLiteral(" - ") + errorMessage());
}

// Opens the file read-write and judges the outcome by the error state. After a false the failure
// is already reported, and the callers return without closing.
bool DbSQLite::connectForOperation(const QString& failureMessage) {
    Connect();
    if (error()) {
        report(failureMessage);
        return false;
    }
    return true;
}

// Finds the column by running a query on the table and comparing the names of the result's fields.
// A failed query, as on a table that does not exist, gives false just as a missing column does,
// and is not reported.
bool DbSQLite::CheckFiledExtist(const QString& table, const QString& field) {
    const auto lock = lockStatement();
    if (!connectForOperation(QStringLiteral("Routine Error CheckFiledExtist module DB"))) {
        return false;
    }
    // The table name is quoted so that it can only ever name a table.
    const std::unique_ptr<RecordSet> rs =
        select(QStringLiteral(" select * from ") + quoted(table) + QStringLiteral(" limit 1"));
    bool found = false;
    if (!error() && rs) {
        // Field positions start at 1, so the last one equals fieldCount().
        for (int position = 1; position <= rs->fieldCount() && !found; ++position) {
            found = rs->idxField(position)->name().compare(field, Qt::CaseInsensitive) == 0;
        }
    }
    Close();
    return found;
}

bool DbSQLite::CreateField(const QString& table, const QString& field, const QString& type, [[maybe_unused]] bool flag,
                           qint64 length) {
    const auto lock = lockStatement();
    if (!connectForOperation(QStringLiteral("Routine Error CreateField module DB"))) {
        return false;
    }
    QString sql =
        QStringLiteral(" ALTER TABLE ") + quoted(table) + QStringLiteral(" ADD COLUMN ") + quoted(field) + u' ' + type;
    // Type CHAR with length 20 becomes "CHAR(20)"; with length 0 it stays "CHAR".
    if (length > 0) {
        sql += u'(' + QString::number(length) + u')';
    }
    execute(sql);
    if (error()) {
        report(QStringLiteral("Routine CreateField module UTENTI"));
        Close();
        return false;
    }
    commit();
    Close();
    return true;
}

// A check that could not read the table also counts as "column missing", so the addition is tried.
// SQLite refuses a second column of the same name, and that case comes out as 2.
qint64 DbSQLite::CreateFieldIfNotExists(const QString& table, const QString& field, const QString& type, bool flag,
                                        qint64 length) {
    if (CheckFiledExtist(table, field)) {
        return 0;
    }
    return CreateField(table, field, type, flag, length) ? 1 : 2;
}

// The statement has no "if not exists", so on a file that already holds the table it fails, is
// reported and returns false before the insert, leaving the existing row alone.
bool DbSQLite::CreateTableSetting() {
    const auto lock = lockStatement();
    if (!connectForOperation(QStringLiteral("Routine Error CreateTableSetting module DB"))) {
        return false;
    }
    const QString eol = QString::fromLatin1(Text::EndOfLine);
    const QString sql = QStringLiteral("CREATE TABLE [ST01_SETTINGS] (") + eol +
                        QStringLiteral("[ST01_ID] INTEGER PRIMARY KEY NOT NULL,") + eol +
                        QStringLiteral("[ST01_PASSREQ] INTEGER NULL,") + eol +
                        QStringLiteral("[ST01_PASSUSER] CHAR(30) NULL,") + eol +
                        QStringLiteral("[ST01_PASSUSPASS] CHAR(30) NULL,") + eol +
                        QStringLiteral("[ST01_DBVERSION] CHAR(20) NULL") + eol + QStringLiteral(")") + eol;
    execute(sql);
    if (error()) {
        report(QStringLiteral("Routine CreateTableSetting module UTENTI"));
        Close();
        return false;
    }
    commit();
    // The numbers are given as text; the INTEGER type of their columns makes SQLite store them as
    // integers, so the later lookups of row 1 find this row.
    insertRecord(QStringLiteral("ST01_SETTINGS"), {{QStringLiteral("ST01_ID"), QStringLiteral("1")},
                                                   {QStringLiteral("ST01_PASSREQ"), QStringLiteral("1")},
                                                   {QStringLiteral("ST01_PASSUSER"), DbSettings::settingsTableUser()},
                                                   {QStringLiteral("ST01_PASSUSPASS"), QString()},
                                                   {QStringLiteral("ST01_DBVERSION"), DbSettings::programVersion()}});
    commit();
    Close();
    return true;
}

// The fallback text stands until a row has been read. A failed connection is reported, while a
// failed query or an absent row just gives "0.0.0".
QString DbSQLite::GetDatabaseVersion() {
    const auto lock = lockStatement();
    const QString failed = QStringLiteral("0.0.0");
    if (!connectForOperation(QStringLiteral("Routine Error GetDatabaseVersion module DB"))) {
        return failed;
    }
    const QString eol = QString::fromLatin1(Text::EndOfLine);
    const std::unique_ptr<RecordSet> rs =
        select(QStringLiteral("select ST01_DBVERSION") + eol + QStringLiteral("from ST01_SETTINGS") + eol +
               QStringLiteral("where ST01_ID = 1") + eol);
    QString version = failed;
    if (!error() && rs && rs->rowCount() >= 1) {
        version = rs->field(QStringLiteral("ST01_DBVERSION"))->stringValue();
    }
    Close();
    return version;
}

// An update that matches no row is no error in SQLite, so true does not prove that row 1 exists. A
// failed statement is not reported, only returned as false.
bool DbSQLite::UpdateDatabaseVersion() {
    const auto lock = lockStatement();
    if (!connectForOperation(QStringLiteral("Routine Error UpdateDatabaseVersion module DB"))) {
        return false;
    }
    const QString eol = QString::fromLatin1(Text::EndOfLine);
    QString version = DbSettings::programVersion();
    // Doubling a quote keeps it inside the SQL literal: a'b becomes a''b.
    version.replace(u'\'', QStringLiteral("''"));
    execute(QStringLiteral("update ST01_SETTINGS") + eol + QStringLiteral("set ST01_DBVERSION = '") + version +
            QStringLiteral("'") + eol + QStringLiteral("where ST01_ID = '1'") + eol);
    // Taken right after the update, so the result speaks of that statement and not of the commit
    // that follows.
    const bool ok = !error();
    if (ok) {
        commit();
    }
    Close();
    return ok;
}
