#include "platform/SqliteConnection.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#include "platform/Database.h"
#include "platform/SharedDatabaseFile.h"

namespace {

// How long a statement waits for a lock held by another connection that is not a long write of the program's own.
constexpr int kBusyTimeoutMs = 5000;

} // namespace

int waitWhileBusy(void* connection, int attempt) {
    // SQLite's own pauses: short at first, for a lock about to be released, then longer.
    static constexpr int kPausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    auto* self = static_cast<SqliteConnection*>(connection);
    if (attempt == 0) {
        self->longWriteMet.reset();
        self->busyWaitedMs = 0;
    }
    if (self->file) {
        if (std::optional<QString> reason = self->file->refusal(self)) {
            self->longWriteMet = std::move(reason);
            return 0;
        }
    }
    const int pause =
        std::min(kPausesMs[std::min<std::size_t>(static_cast<std::size_t>(attempt), std::size(kPausesMs) - 1)],
                 kBusyTimeoutMs - self->busyWaitedMs);
    if (pause <= 0)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    self->busyWaitedMs += pause;
    return 1;
}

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

void SqliteConnection::setErrorFromHandle(int code) {
    if (code == Database::WritesHeld)
        return;
    if ((code & 0xFF) == SQLITE_BUSY && longWriteMet) {
        setError(Database::MetLongWrite, *std::exchange(longWriteMet, std::nullopt));
        return;
    }
    sqlite3* db = handle.load();
    if (db == nullptr) {
        setError(code, QString::fromUtf8(sqlite3_errstr(code)));
        return;
    }
    // A copy of the log left out because its room could not be reserved (LogCopies) failed no call of the handle's own.
    if ((code == SQLITE_FULL || code == SQLITE_IOERR) && sqlite3_errcode(db) != code) {
        setError(code, QString::fromUtf8(sqlite3_errstr(code)));
        return;
    }
    // A full disk may come back as an input/output error, from the log's shared memory or a file that cannot grow.
    const int systemError = sqlite3_system_errno(db);
    if ((code & 0xFF) == SQLITE_IOERR && (systemError == ENOSPC || systemError == EDQUOT))
        code = SQLITE_FULL;
    // A read-only folder, which takes no journal or log beside the file, says more than a read-only file.
    if (code == SQLITE_READONLY && (readOnlyFolder || sqlite3_extended_errcode(db) == SQLITE_READONLY_DIRECTORY))
        code = SQLITE_READONLY_DIRECTORY;
    setError(code, QString::fromUtf8(sqlite3_errmsg(db)));
}

int SqliteConnection::prepare(const char* sql, int bytes, StatementGuard& statement, const char** tail) {
    sqlite3* db = openHandle();
    if (db == nullptr)
        return SQLITE_MISUSE;
    const int rc = sqlite3_prepare_v2(db, sql, bytes, &statement.statement, tail);
    if (rc != SQLITE_OK) {
        setErrorFromHandle(rc);
        return rc;
    }
    if (statement.statement == nullptr || sqlite3_stmt_readonly(statement.statement) != 0)
        return SQLITE_OK;
    if (readOnlyRun) {
        sqlite3_finalize(std::exchange(statement.statement, nullptr));
        setError(Database::RunIsReadOnly, QStringLiteral("this run of the program changes no file"));
        return Database::RunIsReadOnly;
    }
    if (const std::optional<QString> reason = file ? file->refusal(this) : std::nullopt) {
        sqlite3_finalize(std::exchange(statement.statement, nullptr));
        setError(Database::WritesHeld, *reason);
        return Database::WritesHeld;
    }
    return SQLITE_OK;
}

int SqliteConnection::runBound(const QString& sql, const QList<QVariant>& values) {
    StatementGuard guard;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = prepare(utf8.constData(), static_cast<int>(utf8.size()), guard);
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
    readFile(db);
}

int readFile(sqlite3* db) {
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

QByteArray journalMode(sqlite3* db) {
    readFile(db);
    StatementGuard guard;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &guard.statement, nullptr) != SQLITE_OK ||
        sqlite3_step(guard.statement) != SQLITE_ROW) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(guard.statement, 0))).toLower();
}
