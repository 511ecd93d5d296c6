#include "platform/Database.h"

#include "platform/SqliteConnection.h"

#include <QByteArray>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kBusyTimeoutMs = 5000;

bool isRowIdAlias(sqlite3* db, const char* table, const char* column) {
    if (table == nullptr || column == nullptr) {
        return false;
    }
    const QByteArray name(column);
    if (name.compare("rowid", Qt::CaseInsensitive) == 0 || name.compare("oid", Qt::CaseInsensitive) == 0 ||
        name.compare("_rowid_", Qt::CaseInsensitive) == 0) {
        return true;
    }
    const char* declaredType = nullptr;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(db, nullptr, table, column, &declaredType, nullptr, nullptr, &primaryKey,
                                      nullptr) != SQLITE_OK) {
        return false;
    }
    return primaryKey != 0 && declaredType != nullptr && QByteArray(declaredType).compare("INTEGER", Qt::CaseInsensitive) == 0;
}

// Describes the result columns, and the one that carries each row's rowid when all columns come from one table.
std::vector<RecordSet::Column> describeColumns(sqlite3* db, sqlite3_stmt* statement, int& rowIdColumn) {
    std::vector<RecordSet::Column> columns;
    rowIdColumn = -1;
    QString onlyTable;
    bool oneTable = true;
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        RecordSet::Column column;
        column.name = QString::fromUtf8(sqlite3_column_name(statement, i));
        const char* table = sqlite3_column_table_name(statement, i);
        const char* origin = sqlite3_column_origin_name(statement, i);
        column.table = QString::fromUtf8(table);
        column.originName = QString::fromUtf8(origin);
        if (column.table.isEmpty() || (!onlyTable.isEmpty() && onlyTable != column.table)) {
            oneTable = oneTable && column.table.isEmpty();
        } else {
            onlyTable = column.table;
        }
        if (rowIdColumn < 0 && isRowIdAlias(db, table, origin)) {
            rowIdColumn = i;
        }
        columns.push_back(std::move(column));
    }
    if (!oneTable) {
        rowIdColumn = -1;
    }
    return columns;
}

} // namespace

int StreamRow::columnCount() const {
    return sqlite3_column_count(m_statement);
}

bool StreamRow::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 StreamRow::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double StreamRow::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

QString StreamRow::text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                             sqlite3_column_bytes(m_statement, column));
}

Database::Database() : m_connection(std::make_shared<SqliteConnection>()) {}

Database::~Database() {
    close();
}

void Database::setDatabaseFile(const QString& path) {
    m_path = path;
}

QString Database::databaseFile() const {
    return m_path;
}

bool Database::connect(OpenMode mode) {
    std::lock_guard lock(m_connection->mutex);
    if (m_connection->handle.load() != nullptr) {
        m_connection->clearError();
        return true;
    }
    const int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        m_connection->setError(rc, message);
        return false;
    }
    sqlite3_extended_result_codes(db, 0);
    m_connection->handle.store(db);
    ++m_connection->openCount;
    m_connection->transactionDepth = 0;
    if (mode == OpenMode::ReadWrite) {
        // Before the busy timeout: a file that another connection holds is switched at a later open, not waited for.
        m_connection->useWriteAheadLog();
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    m_connection->clearError();
    return true;
}

void Database::close() {
    std::lock_guard lock(m_connection->mutex);
    {
        // An interrupt from another thread either ends before the handle goes or finds it gone.
        std::lock_guard handleLock(m_connection->handleLifetime);
        sqlite3* db = m_connection->handle.exchange(nullptr);
        if (db != nullptr) {
            sqlite3_close_v2(db);
        }
    }
    m_connection->transactionDepth = 0;
}

bool Database::isConnected() const {
    return m_connection->handle.load() != nullptr;
}

std::unique_ptr<RecordSet> Database::select(const QString& sql) {
    std::lock_guard lock(m_connection->mutex);
    std::unique_ptr<RecordSet> rows = runQuery(sql);
    if (!rows) {
        m_connection->undoRefusedWrite();
    }
    return rows;
}

std::unique_ptr<RecordSet> Database::runQuery(const QString& sql) {
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr) {
        return nullptr;
    }
    const QByteArray utf8 = sql.toUtf8();
    StatementGuard guard;
    int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &guard.statement, nullptr);
    if (rc != SQLITE_OK) {
        m_connection->setErrorFromHandle(rc);
        return nullptr;
    }
    // Described after the first step: a statement prepared against a schema that another connection has since
    // changed is prepared again by that step, and its columns are then those of the new schema.
    rc = guard.statement != nullptr ? sqlite3_step(guard.statement) : SQLITE_DONE;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        m_connection->setErrorFromHandle(rc);
        return nullptr;
    }
    int rowIdColumn = -1;
    std::vector<RecordSet::Column> columns = guard.statement != nullptr ? describeColumns(db, guard.statement, rowIdColumn)
                                                                        : std::vector<RecordSet::Column>{};
    std::vector<QVariant> cells;
    std::vector<std::optional<qint64>> rowIds;
    const int count = static_cast<int>(columns.size());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(guard.statement)) {
        for (int i = 0; i < count; ++i) {
            cells.push_back(columnVariant(guard.statement, i));
        }
        rowIds.push_back(rowIdColumn >= 0 ? std::optional<qint64>(sqlite3_column_int64(guard.statement, rowIdColumn))
                                          : std::nullopt);
    }
    if (guard.statement != nullptr && rc != SQLITE_DONE) {
        m_connection->setErrorFromHandle(rc);
        return nullptr;
    }
    m_connection->clearError();
    return std::make_unique<RecordSet>(m_connection, std::move(columns), std::move(cells), std::move(rowIds));
}

bool Database::execute(const QString& sql) {
    std::lock_guard lock(m_connection->mutex);
    return executeLocked(sql);
}

bool Database::executeLocked(const QString& sql) {
    if (runStatements(sql)) {
        return true;
    }
    m_connection->undoRefusedWrite();
    return false;
}

bool Database::runStatements(const QString& sql) {
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr) {
        return false;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char* next = utf8.constData();
    const char* end = next + utf8.size();
    while (next < end) {
        StatementGuard guard;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, next, static_cast<int>(end - next), &guard.statement, &tail);
        if (rc != SQLITE_OK) {
            m_connection->setErrorFromHandle(rc);
            return false;
        }
        next = tail;
        if (guard.statement == nullptr) {
            continue;
        }
        while ((rc = sqlite3_step(guard.statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            m_connection->setErrorFromHandle(rc);
            return false;
        }
    }
    m_connection->clearError();
    return true;
}

void Database::commit() {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->handle.load();
    if (db == nullptr || m_connection->transactionDepth > 0 || sqlite3_get_autocommit(db) != 0) {
        return;
    }
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        m_connection->setErrorFromHandle(rc);
    }
}

bool Database::insertRecord(const QString& table, const QList<QPair<QString, QVariant>>& values) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr) {
        return false;
    }
    QStringList names;
    QStringList marks;
    QList<QVariant> bound;
    for (const auto& [name, value] : values) {
        names.append(quoted(name));
        marks.append(QStringLiteral("?"));
        bound.append(value);
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const int rc = runBound(db, sql, bound);
    if (rc != SQLITE_DONE) {
        m_connection->setErrorFromHandle(rc);
        m_connection->undoRefusedWrite();
        return false;
    }
    m_connection->clearError();
    return true;
}

bool Database::stream(const QString& sql, const RowHandler& handler) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr) {
        return false;
    }
    StatementGuard guard;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &guard.statement, nullptr);
    if (rc != SQLITE_OK) {
        m_connection->setErrorFromHandle(rc);
        return false;
    }
    const StreamRow row(guard.statement);
    while (guard.statement != nullptr && (rc = sqlite3_step(guard.statement)) == SQLITE_ROW) {
        if (!handler(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    if (guard.statement != nullptr && rc != SQLITE_DONE) {
        m_connection->setErrorFromHandle(rc);
        return false;
    }
    m_connection->clearError();
    return true;
}

namespace {

// Rows bound into one statement: one statement per row would spend most of a big insert in SQLite's per-statement
// work (for a table with AUTOINCREMENT, updating its sequence row).
constexpr qint64 kRowsPerStatement = 256;

QString insertRowsSql(const QString& table, const QStringList& columns, qint64 rows) {
    const QString tuple = QStringLiteral("(?") + QStringLiteral(", ?").repeated(columns.size() - 1) + u')';
    QStringList tuples;
    for (qint64 i = 0; i < rows; ++i) {
        tuples.append(tuple);
    }
    QStringList names;
    for (const QString& column : columns) {
        names.append(Database::quoted(column));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(Database::quoted(table), names.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
}

} // namespace

bool Database::insertIntegerRows(const QString& table, const QStringList& columns, qint64 rowCount,
                                 const IntegerRowFiller& fill) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr) {
        return false;
    }
    const auto width = static_cast<std::size_t>(columns.size());
    std::vector<qint64> values(width);
    StatementGuard guard;
    qint64 preparedRows = 0;
    for (qint64 first = 0; first < rowCount; first += preparedRows) {
        const qint64 rows = std::min(kRowsPerStatement, rowCount - first);
        if (rows != preparedRows) {
            sqlite3_finalize(std::exchange(guard.statement, nullptr));
            const QByteArray utf8 = insertRowsSql(table, columns, rows).toUtf8();
            const int rc =
                sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &guard.statement, nullptr);
            if (rc != SQLITE_OK) {
                m_connection->setErrorFromHandle(rc);
                return false;
            }
            preparedRows = rows;
        }
        int position = 1;
        for (qint64 row = first; row < first + rows; ++row) {
            fill(row, values);
            for (const qint64 value : values) {
                sqlite3_bind_int64(guard.statement, position++, value);
            }
        }
        const int rc = sqlite3_step(guard.statement);
        sqlite3_reset(guard.statement);
        if (rc != SQLITE_DONE) {
            m_connection->setErrorFromHandle(rc);
            sqlite3_finalize(std::exchange(guard.statement, nullptr));
            m_connection->undoRefusedWrite();
            return false;
        }
    }
    m_connection->clearError();
    return true;
}

void Database::interrupt() {
    // Not the statement lock: the statement to stop holds it until it ends.
    std::lock_guard handleLock(m_connection->handleLifetime);
    sqlite3* db = m_connection->handle.load();
    if (db != nullptr) {
        sqlite3_interrupt(db);
    }
}

bool Database::error() const {
    std::lock_guard lock(m_connection->mutex);
    return m_connection->failed;
}

int Database::errorCode() const {
    std::lock_guard lock(m_connection->mutex);
    return m_connection->errorCode;
}

QString Database::errorMessage() const {
    std::lock_guard lock(m_connection->mutex);
    return m_connection->errorMessage;
}

qint64 Database::lastInsertRowId() const {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->handle.load();
    return db != nullptr ? sqlite3_last_insert_rowid(db) : 0;
}

QString Database::quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}
