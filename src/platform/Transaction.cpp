/*
 * Runs a transaction for the lifetime of an object, rolling it back at destruction unless it was
 * committed. The outermost one is a real SQLite transaction; those begun inside it are savepoints
 * named after the depth kept in the shared connection. Nested ones must therefore end before the
 * one around them.
 */
#include "platform/Transaction.h"

#include "platform/Database.h"
#include "platform/Log.h"
#include "platform/SqliteConnection.h"

Transaction::Transaction(Database& database) : m_database(database) {
    std::lock_guard lock(m_database.m_connection->mutex);
    const int depth = m_database.m_connection->transactionDepth;
    if (depth > 0) {
        m_savepoint = QStringLiteral("nested_%1").arg(depth);
    }
    // IMMEDIATE takes the write lock now, so a conflict shows here and not at a later write. If
    // this fails, m_active stays false: commit() returns false and rollback() does nothing.
    m_active = run(m_savepoint.isEmpty() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + m_savepoint);
    if (m_active) {
        ++m_database.m_connection->transactionDepth;
        m_openCount = m_database.m_connection->openCount;
    }
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::commit() {
    if (!m_active) {
        return false;
    }
    std::lock_guard lock(m_database.m_connection->mutex);
    if (!sameOpen()) {
        m_database.m_connection->setError(SQLITE_MISUSE,
                                          QStringLiteral("the connection was closed during the transaction"));
        m_active = false;
        return false;
    }
    if (!run(m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint)) {
        Log::write(QStringLiteral("Transaction.commit - %1 - %2").arg(m_database.errorCode()).arg(m_database.errorMessage()));
        // A COMMIT that fails, for instance on a busy file, can leave the transaction open. The
        // mutex is recursive, so rollback() may lock it again, and it keeps the error of the
        // commit.
        rollback();
        return false;
    }
    m_active = false;
    --m_database.m_connection->transactionDepth;
    return true;
}

void Transaction::rollback() {
    if (!m_active) {
        return;
    }
    std::lock_guard lock(m_database.m_connection->mutex);
    if (!sameOpen()) {
        // The connection was closed, which ended the transaction; the file open now is not ours to undo.
        m_active = false;
        return;
    }
    const SqliteConnection& connection = *m_database.m_connection;
    // Keep the error of the statement that made the caller give up: it tells the user why.
    const bool failed = connection.failed;
    const int code = connection.errorCode;
    const QString message = connection.errorMessage;
    if (m_savepoint.isEmpty()) {
        run(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
        run(QStringLiteral("ROLLBACK TO ") + m_savepoint + QStringLiteral("; RELEASE ") + m_savepoint);
    }
    // Set directly, since setError() would mark a failure even where there was none before the
    // rollback.
    m_database.m_connection->failed = failed;
    m_database.m_connection->errorCode = code;
    m_database.m_connection->errorMessage = message;
    m_active = false;
    --m_database.m_connection->transactionDepth;
}

bool Transaction::sameOpen() const {
    return m_database.m_connection->handle.load() != nullptr && m_database.m_connection->openCount == m_openCount;
}

// The caller must hold the connection's mutex.
bool Transaction::run(const QString& sql) {
    return m_database.executeLocked(sql);
}
