#include "platform/SqliteConnection.h"

#include <QByteArray>

void bindVariant(sqlite3_stmt* statement, int position, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(statement, position);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, position, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, position, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, position, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                            SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text64(statement, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    }
}

QVariant columnVariant(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant();
    }
}

int runBound(sqlite3* db, const QString& sql, const QList<QVariant>& values) {
    StatementGuard guard;
    const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &guard.statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    for (int i = 0; i < values.size(); ++i) {
        bindVariant(guard.statement, i + 1, values[i]);
    }
    return sqlite3_step(guard.statement);
}

void SqliteConnection::undoRefusedWrite() {
    sqlite3* db = handle.load();
    // Inside a transaction that is still open, the journal is the transaction's own, undone by its rollback. Other
    // failures (busy, a constraint) leave no journal of theirs; a read after a busy one would wait in vain again.
    if (db == nullptr || !failed || ((errorCode & 0xFF) != SQLITE_FULL && (errorCode & 0xFF) != SQLITE_IOERR) ||
        sqlite3_get_autocommit(db) == 0) {
        return;
    }
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

void SqliteConnection::useWriteAheadLog() {
    sqlite3* db = handle.load();
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        setErrorFromHandle(rc);
        undoRefusedWrite();
        return;
    }
    // Without a limit, the log keeps the size of the largest write (hundreds of megabytes after saving the largest
    // system) until the program ends; with it, the log shrinks back once its pages are in the file.
    sqlite3_exec(db, "PRAGMA journal_size_limit = 4194304", nullptr, nullptr, nullptr);
}
