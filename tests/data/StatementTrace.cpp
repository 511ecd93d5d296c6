/*
 * Records SQL text by registering a SQLite auto-extension that sets a trace callback on each newly
 * opened connection; the callback appends to one mutex-guarded list, which take() swaps for an
 * empty one.
 */
#include "StatementTrace.h"

#include <sqlite3.h>

#include <mutex>

namespace {

std::mutex g_mutex;
QStringList g_statements;

int onStatement(unsigned, void*, void*, void* text) {
    const QString sql = QString::fromUtf8(static_cast<const char*>(text));
    // Statements run by triggers are reported as "-- name"; they are not the builder's.
    if (!sql.startsWith(QStringLiteral("--"))) {
        std::lock_guard lock(g_mutex);
        g_statements.append(sql);
    }
    return 0;
}

int traceConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

void (*entryPoint())() {
    return reinterpret_cast<void (*)()>(&traceConnection);
}

} // namespace

StatementTrace::StatementTrace() {
    take();
    sqlite3_auto_extension(entryPoint());
}

StatementTrace::~StatementTrace() {
    // Connections already open keep their callback and can still append, so the constructor's
    // take() is what keeps such leftovers out of the next trace.
    sqlite3_cancel_auto_extension(entryPoint());
}

QStringList StatementTrace::take() {
    std::lock_guard lock(g_mutex);
    QStringList statements;
    statements.swap(g_statements);
    return statements;
}
