/*
 * Runs one SQL statement on the connection passed in and turns its outcome into a record set,
 * number, text or flag. The number and position readers go through Select, and SelectText through
 * ReadText, so the handling of errors and missing rows sits in those two. Select logs its
 * failures, whereas ReadText stays silent and leaves the error on the connection for its caller.
 */
#include "data/DbStatement.h"

#include "data/DbSQLite.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <sqlite3.h>

namespace DbStatement {

namespace {

const QString kNoConnection = QStringLiteral("no database connection");

void logError(const DbSQLite& db, const QString& prefix) {
    Log::write(ErrorLine(prefix, db.errorCode(), db.errorMessage()));
}

} // namespace

// Without a connection there is no SQLite error to read, so SQLITE_MISUSE fills the place of the
// code.
void LogMissingConnection(const QString& prefix) {
    Log::write(ErrorLine(prefix, SQLITE_MISUSE, kNoConnection));
}

QString Lines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String(Text::EndOfLine);
    }
    return text;
}

// The semicolon ends the statement, so this must be its last line.
QString LimitLine(qint64 count) {
    return QStringLiteral("limit ") + QString::number(count) + u';';
}

// Nothing is put between prefix and code, so a prefix brings its own separator: "Read: " with code
// 11 starts the line "Read: 11 - ".
QString ErrorLine(const QString& prefix, int code, const QString& message) {
    return prefix + QString::number(code) + QStringLiteral(" - ") + message;
}

// A record set that comes back holds at least one row. Null stands for both failure and an empty
// result; only the failure leaves a log line.
std::unique_ptr<RecordSet> Select(DbSQLite* db, const QString& sql, const QString& errorPrefix) {
    if (db == nullptr) {
        LogMissingConnection(errorPrefix);
        return nullptr;
    }
    const auto lock = db->lockStatement();
    std::unique_ptr<RecordSet> rs = db->select(sql);
    if (db->error()) {
        logError(*db, errorPrefix);
        return nullptr;
    }
    if (!rs || rs->rowCount() < 1) {
        return nullptr;
    }
    return rs;
}

// The -1 also covers a column name that the result lacks, which is not logged. In a column that
// can hold -1 the two cases look alike.
qint64 SelectNumber(DbSQLite* db, const QString& sql, const QString& column, const QString& errorPrefix) {
    const std::unique_ptr<RecordSet> rs = Select(db, sql, errorPrefix);
    const Field* field = rs ? rs->field(column) : nullptr;
    return field != nullptr ? field->integerValue() : -1;
}

// The limit sits in the inner query, so SQLite stops producing rows there: with atMost 1000 and a
// million matches the answer is 1000. A result equal to atMost therefore means "at least that
// many". Table and where line go into the SQL as they are.
qint64 CountUpTo(DbSQLite* db, const QString& table, const QString& where, qint64 atMost, const QString& errorPrefix) {
    const QString sql = Lines({QStringLiteral("select count(*) as TOT"), QStringLiteral("from (select 1 from ") + table,
                               where, QStringLiteral("limit ") + QString::number(atMost) + QStringLiteral(");")});
    return SelectNumber(db, sql, QStringLiteral("TOT"), errorPrefix);
}

double SelectPosition(DbSQLite* db, const QString& sql, const QString& column, const QString& errorPrefix) {
    const std::unique_ptr<RecordSet> rs = Select(db, sql, errorPrefix);
    const Field* field = rs ? rs->field(column) : nullptr;
    return field != nullptr ? static_cast<double>(field->integerValue()) : 0.0;
}

bool Execute(DbSQLite* db, const QString& sql, const QString& successTag, const QString& errorPrefix) {
    if (db == nullptr) {
        LogMissingConnection(errorPrefix);
        return false;
    }
    const auto lock = db->lockStatement();
    db->execute(sql);
    if (db->error()) {
        logError(*db, errorPrefix);
        return false;
    }
    db->commit();
    // A commit can fail after its statement succeeded, for instance on a busy file, so the error
    // is tested again before the success tag is logged.
    if (db->error()) {
        logError(*db, errorPrefix);
        return false;
    }
    if (!successTag.isEmpty()) {
        Log::write(successTag);
    }
    return true;
}

// All or nothing: the first missing column ends the search. The pointers come from rs, so use them
// only while it lives.
std::optional<std::vector<Field*>> RequiredFields(RecordSet& rs, const QStringList& names, const QString& reader) {
    std::vector<Field*> fields;
    fields.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        Field* field = rs.field(name);
        if (field == nullptr) {
            Log::write(reader + QStringLiteral(" - campo mancante: ") + name);
            return std::nullopt;
        }
        fields.push_back(field);
    }
    return fields;
}

std::optional<QString> ReadText(DbSQLite* db, const QString& sql, const QString& column) {
    if (db == nullptr) {
        return std::nullopt;
    }
    const auto lock = db->lockStatement();
    const std::unique_ptr<RecordSet> rs = db->select(sql);
    const Field* field = rs && rs->rowCount() > 0 ? rs->field(column) : nullptr;
    if (field == nullptr) {
        return std::nullopt;
    }
    return field->stringValue();
}

// An empty text in the column and a failed read look the same here; ReadText tells them apart.
QString SelectText(DbSQLite* db, const QString& sql, const QString& column) {
    return ReadText(db, sql, column).value_or(QString());
}

bool ExecuteThenCheck(DbSQLite* db, const QString& sql, const QString& functionName) {
    const QString prefix = functionName + QStringLiteral(" - ErrorCode: ");
    if (db == nullptr) {
        // Written out because this form labels its parts, unlike ErrorLine: the function name is
        // followed by " - ErrorCode: 21 - ErrorMessage: no database connection".
        Log::write(prefix + QString::number(SQLITE_MISUSE) + QStringLiteral(" - ErrorMessage: ") + kNoConnection);
        return false;
    }
    const auto lock = db->lockStatement();
    db->execute(sql);
    db->commit();
    if (db->error()) {
        Log::write(prefix + QString::number(db->errorCode()) + QStringLiteral(" - ErrorMessage: ") +
                   db->errorMessage().trimmed());
        return false;
    }
    return true;
}

} // namespace DbStatement
