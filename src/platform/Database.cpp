/*
 * Runs SQL on one SQLite connection, whose state is also handed to the record sets that queries
 * return. The methods that run statements take the connection's mutex, fetch the handle, do their
 * work and leave the error either cleared or set for error(), errorCode() and errorMessage().
 * Methods ending in Locked, and the helpers they share, expect that mutex to be held already.
 * Copies of the write-ahead log and holds on writing go through the SharedDatabaseFile taken when
 * the file opens and let go when it closes. A second lock guards only the life of the handle, so
 * that interrupt() can reach a statement that is still running.
 */
#include "platform/Database.h"

#include "platform/SqliteConnection.h"

#include <QByteArray>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "platform/DatabaseOpening.h"
#include "platform/Log.h"
#include "platform/ReadOnlyRun.h"
#include "platform/SharedDatabaseFile.h"
#include "platform/WriteAheadLogPlace.h"

namespace {

// How long a checkpoint waits for another program's checkpoint of the same log to end (the program's own copies take
// turns): a pass copies the log of the largest save in about a second.
constexpr std::chrono::seconds kOtherCheckpointWait{6};
// Pause after each SQLITE_BUSY; with a limit of 6 seconds that makes about 600 tries at most.
constexpr std::chrono::milliseconds kCheckpointRetry{10};
// How often a checkpoint that waits for readers looks again.
constexpr std::chrono::milliseconds kReaderRetry{50};

// Tells whether a result column reads its table's rowid. SQLite's three built-in names count at
// once; another column counts when it belongs to the primary key and is declared INTEGER, in any
// letter case. A key declared INT is turned down, as SQLite keeps it apart from the rowid.
// Computed columns come with null names and are none.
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
    return primaryKey != 0 && declaredType != nullptr &&
           QByteArray(declaredType).compare("INTEGER", Qt::CaseInsensitive) == 0;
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
        // A computed column has no table and leaves the answer as it is, so "SELECT id, a + 1 FROM
        // t" still counts as one table. A column of a second table clears oneTable for good.
        if (column.table.isEmpty() || (!onlyTable.isEmpty() && onlyTable != column.table)) {
            oneTable = oneTable && column.table.isEmpty();
        } else {
            onlyTable = column.table;
        }
        // The first alias found wins; later ones carry the same number.
        if (rowIdColumn < 0 && isRowIdAlias(db, table, origin)) {
            rowIdColumn = i;
        }
        columns.push_back(std::move(column));
    }
    // A row joined from several tables has no single rowid, so the column found above is dropped.
    if (!oneTable) {
        rowIdColumn = -1;
    }
    return columns;
}

// SQLite calls this after a commit to the write-ahead log, on the committing thread, with the
// pointer that openLocked() registered. It only asks for the copy and answers SQLITE_OK, because
// another answer would be reported as an error of the statement that has just committed.
int requestCheckpoint(void* file, sqlite3*, const char*, int pagesInLog) {
    if (pagesInLog > 0) {
        static_cast<SharedDatabaseFile*>(file)->requestCheckpoint();
    }
    return SQLITE_OK;
}

} // namespace

int StreamRow::columnCount() const {
    return sqlite3_column_count(m_statement);
}

// Ask this before reading the same column through another getter: once SQLite has converted a
// value, the type it reports is undefined.
bool StreamRow::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 StreamRow::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double StreamRow::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

// Passing the byte count brings text with embedded zero characters through whole. A NULL gives an
// empty string, so isNull() is needed to tell the two apart.
QString StreamRow::text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                             sqlite3_column_bytes(m_statement, column));
}

Database::Database() : m_connection(std::make_shared<SqliteConnection>()) {}

Database::~Database() {
    close();
}

// Only stores the path: a connection that is already open stays on its file, while
// readOnlyReason() and the check for a changed file look at the new path at once. Set it before
// connect().
void Database::setDatabaseFile(const QString& path) {
    m_path = path;
}

QString Database::databaseFile() const {
    return m_path;
}

// Succeeds at once when already open, whatever mode is asked for: to go from ReadOnly to
// ReadWrite, close() first.
bool Database::connect(OpenMode mode) {
    std::lock_guard lock(m_connection->mutex);
    if (m_connection->handle.load() != nullptr) {
        m_connection->clearError();
        return true;
    }
    // Kept with the connection so that readOnlyReason() can later tell a read-only run from a file
    // that is read-only for another cause.
    m_connection->readOnlyRun = ReadOnlyRun::isOn();
    if (m_connection->readOnlyRun) {
        mode = OpenMode::ReadOnly;
    }
    if (mode == OpenMode::ReadWrite && SharedDatabaseFile::isUnused(m_path)) {
        DatabaseOpening::makeLogWritable(m_path);
    }
    // The flags are stored because currentHandle() may open the file again through openLocked(),
    // which must then use the same mode.
    m_connection->openFlags =
        (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    return openLocked();
}

// Expects the mutex held and no handle open. On failure nothing is kept, and the connection stays
// closed.
bool Database::openLocked() {
    // Before the file opens: a state of the file that is ending still closes its descriptor of it.
    std::shared_ptr<SharedDatabaseFile> file = SharedDatabaseFile::of(m_path);
    sqlite3* db = DatabaseOpening::openReadable(m_path, m_connection->openFlags, m_connection.get());
    if (db == nullptr) {
        return false;
    }
    m_connection->file = std::move(file);
    // Checkpoints run on the file's own thread, never on a thread that commits (the main thread among them).
    sqlite3_wal_hook(db, requestCheckpoint, m_connection->file.get());
    // Without a limit, the log keeps the size of the largest write (hundreds of megabytes after saving the largest
    // system) until the program ends; with it, the log shrinks back once its pages are in the file.
    sqlite3_exec(db, "PRAGMA journal_size_limit = 4194304", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(db, waitWhileBusy, m_connection.get());
    // Stored only after the hook, the size limit and the busy handler are in place, as
    // isConnected() and interrupt() read the handle without the connection's mutex.
    m_connection->handle.store(db);
    ++m_connection->openCount;
    m_connection->transactionDepth = 0;
    m_connection->clearError();
    return true;
}

void Database::close() {
    std::lock_guard lock(m_connection->mutex);
    closeLocked();
}

// Does no harm when nothing is open: the handle is then null and only the leftover state is reset.
// Expects the mutex held.
void Database::closeLocked() {
    sqlite3* db = nullptr;
    {
        // An interrupt from another thread either ends before the handle goes or finds it gone.
        std::lock_guard handleLock(m_connection->handleLifetime);
        db = m_connection->handle.exchange(nullptr);
    }
    // Outside the handle's lock: the close may wait for another connection's copy of the log and make one of its own,
    // and an interrupt, from the main thread among others, must not wait for either.
    if (db != nullptr) {
        // The hook carries a bare pointer to the file's state, which this connection lets go
        // below.
        sqlite3_wal_hook(db, nullptr, nullptr);
        m_connection->file->logCopies().close(db);
    }
    // Only after the close, which still runs through this object.
    m_connection->file.reset();
    m_connection->transactionDepth = 0;
}

// The SQLite option is the reverse of the argument: 1 turns the checkpoint at close off. It
// belongs to the open handle, so the call does nothing without one, and openLocked() does not set
// it again on a later handle.
void Database::setCheckpointAtClose(bool on) {
    std::lock_guard lock(m_connection->mutex);
    if (sqlite3* db = m_connection->handle.load(); db != nullptr) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
    }
}

// Gives the handle for the next statement, and first opens the file again if its stamp no longer
// matches the one noted. That is left out when no stamp was noted, and during a transaction,
// counted here or begun in plain SQL, since closing the handle would roll it back. The stamp is
// compared last, so that the cheaper tests can spare it.
sqlite3* Database::currentHandle() {
    SqliteConnection& connection = *m_connection;
    sqlite3* db = connection.handle.load();
    if (db == nullptr || connection.unwatchedStamp.isEmpty() || connection.transactionDepth > 0 ||
        sqlite3_get_autocommit(db) == 0 || DatabaseOpening::stampOf(m_path) == connection.unwatchedStamp) {
        return connection.openHandle();
    }
    Log::write(QStringLiteral("Database.connect - %1 changed on the disk: opened again").arg(m_path));
    closeLocked();
    // When this fails the connection stays closed: isConnected() is false from then on and the
    // caller reports failure.
    if (!openLocked()) {
        return nullptr;
    }
    return connection.handle.load();
}

// Tells why writing is refused, or SQLITE_OK when it is not or when nothing is open. The folder is
// tested first, so a read-only file in a folder that takes no writes reports
// SQLITE_READONLY_DIRECTORY, even in a read-only run.
int Database::readOnlyReason() {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->handle.load();
    if (db == nullptr) {
        return SQLITE_OK;
    }
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    // A rollback journal is made beside the file at every write; a log, once there, takes writes in itself.
    const bool needsFolder = readOnly || journalMode(db) != "wal";
    if (m_connection->readOnlyFolder || (needsFolder && !QFileInfo(QFileInfo(m_path).absolutePath()).isWritable())) {
        return SQLITE_READONLY_DIRECTORY;
    }
    if (!readOnly) {
        return SQLITE_OK;
    }
    return m_connection->readOnlyRun ? RunIsReadOnly : SQLITE_READONLY;
}

// Takes the tests in order, with the switch itself last. A file already in write-ahead mode is a
// success even when it is open read-only or its writes are held, because nothing has to be
// written. Each refusal after that sets its own error and leaves the journal as it was.
bool Database::useWriteAheadLog() {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr) {
        return false;
    }
    if (journalMode(db) == "wal") {
        m_connection->clearError();
        return true;
    }
    // A file open read-only keeps its journal as it is: the switch would write to it.
    if (sqlite3_db_readonly(db, "main") == 1) {
        m_connection->setError(SQLITE_READONLY, QStringLiteral("the file is open read-only"));
        return false;
    }
    if (std::optional<QString> refusal = m_connection->file->refusal(m_connection.get())) {
        m_connection->setError(WritesHeld, *refusal);
        return false;
    }
    if (const QString why = WriteAheadLogPlace::whyNot(QFileInfo(m_path).absolutePath()); !why.isEmpty()) {
        Log::write(QStringLiteral("Database.useWriteAheadLog - %1 keeps its rollback journal: %2").arg(m_path, why));
        m_connection->setError(SQLITE_CANTOPEN, why);
        return false;
    }
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK || journalMode(db) != "wal") {
        m_connection->setErrorFromHandle(rc != SQLITE_OK ? rc : SQLITE_ERROR);
        m_connection->undoRefusedWrite();
        Log::write(QStringLiteral("Database.useWriteAheadLog - %1 keeps its rollback journal: %2 - %3")
                       .arg(m_path)
                       .arg(m_connection->errorCode)
                       .arg(m_connection->errorMessage));
        return false;
    }
    m_connection->clearError();
    return true;
}

// True means that the file alone holds everything, not that the mode has changed. If the switch
// fails but the copy after it is whole, the answer is true while the error still tells why the log
// stayed.
bool Database::leaveWriteAheadLog() {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr) {
        return false;
    }
    // The checkpoint thread's connection would keep the log in use.
    m_connection->file->stopCheckpoints();
    // A file open read-only holds nothing that this connection wrote: it stays as it was found.
    if (sqlite3_db_readonly(db, "main") == 1 || journalMode(db) != "wal") {
        m_connection->clearError();
        return true;
    }
    const int rc = m_connection->file->logCopies().leave(db);
    if (rc == SQLITE_OK && journalMode(db) != "wal") {
        m_connection->clearError();
        return true;
    }
    // Leaving may report success with the mode still "wal"; that is recorded as SQLITE_BUSY.
    m_connection->setErrorFromHandle(rc != SQLITE_OK ? rc : SQLITE_BUSY);
    // The switch also writes the file's header, through a journal of its own, which a full disk may refuse after the
    // log itself went into the file: the file alone then still holds everything.
    int logged = 0;
    int copied = 0;
    // With 120 logged and 120 copied the file is whole; with 120 logged and 80 copied it lacks
    // changes and the answer is false.
    const bool whole = m_connection->file->logCopies().copy(db, logged, copied) == SQLITE_OK && copied >= logged;
    Log::write(QStringLiteral("Database.leaveWriteAheadLog - %1 keeps its log beside it (%2): %3 - %4")
                   .arg(m_path, whole ? QStringLiteral("the file alone holds everything")
                                      : QStringLiteral("the file alone lacks changes"))
                   .arg(m_connection->errorCode)
                   .arg(m_connection->errorMessage));
    return whole;
}

// Copies the log into the file, trying again while another checkpoint or a reader stands in the
// way. False with an error set means that the copy failed; false without one means that a reader
// still kept part of the log when the wait was over. The mutex is held through the pauses, so
// other threads' statements on this connection wait too.
bool Database::checkpoint(std::chrono::milliseconds readersWait) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->openHandle();
    if (db == nullptr) {
        return false;
    }
    // Both limits count from here: with a readersWait of 2 seconds, 1.5 seconds spent on another
    // checkpoint leave half a second for readers. With a readersWait of 0 there is no second look
    // for readers.
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int logged = 0;
        int copied = 0;
        const int rc = m_connection->file->logCopies().copy(db, logged, copied);
        const auto waited = std::chrono::steady_clock::now() - start;
        // Another program is copying the same log: this one copies what is left once it has ended.
        if (rc == SQLITE_BUSY && waited < kOtherCheckpointWait) {
            std::this_thread::sleep_for(kCheckpointRetry);
            continue;
        }
        if (rc != SQLITE_OK) {
            m_connection->setErrorFromHandle(rc);
            return false;
        }
        m_connection->clearError();
        if (copied >= logged)
            return true;
        if (waited < readersWait) {
            std::this_thread::sleep_for(kReaderRetry);
            continue;
        }
        // A reader keeps part of the log: the file's checkpoint thread copies it once the reader has ended.
        m_connection->file->requestCheckpoint();
        return false;
    }
}

// An empty WriteHold means that there is no hold. When the file's state refuses it, the error is
// WritesHeld, with the reason given for the existing hold as its message.
Database::WriteHold Database::holdWrites(const QString& reason) {
    std::lock_guard lock(m_connection->mutex);
    if (m_connection->openHandle() == nullptr) {
        return {};
    }
    if (!m_connection->file->hold(m_connection.get(), reason)) {
        m_connection->setError(WritesHeld, m_connection->file->holdReason());
        return {};
    }
    m_connection->clearError();
    return WriteHold(m_connection->file, m_connection.get());
}

// Two different failures give an empty hold: the file did not open, or it opened and the hold was
// refused. In the second case the connection stays open.
Database::WriteHold Database::connectToWrite(const QString& reason) {
    return connect(OpenMode::ReadWrite) ? holdWrites(reason) : WriteHold();
}

// Shares ownership of the file's state, so the hold can still be released after the Database has
// closed.
Database::WriteHold::WriteHold(std::shared_ptr<SharedDatabaseFile> file, const void* owner)
    : m_file(std::move(file)), m_owner(owner) {}

// The source is left without a file, so its destructor releases nothing and the hold is given back
// once.
Database::WriteHold::WriteHold(WriteHold&& other) noexcept
    : m_file(std::move(other.m_file)), m_owner(std::exchange(other.m_owner, nullptr)) {}

Database::WriteHold& Database::WriteHold::operator=(WriteHold&& other) noexcept {
    // Without this test, moving a hold onto itself would release it.
    if (this != &other) {
        release();
        m_file = std::move(other.m_file);
        m_owner = std::exchange(other.m_owner, nullptr);
    }
    return *this;
}

Database::WriteHold::~WriteHold() {
    release();
}

// A second call finds no file and does nothing, so an early release and the destructor do not
// clash.
void Database::WriteHold::release() {
    if (m_file) {
        m_file->release(m_owner);
        m_file.reset();
    }
}

// False as well when nothing is open, since the file's state is then gone.
bool Database::writesHeld() const {
    std::lock_guard lock(m_connection->mutex);
    return m_connection->file && m_connection->file->refusal(m_connection.get()).has_value();
}

// Reads the atomic handle without the mutex, so it does not wait for a long statement to end.
bool Database::isConnected() const {
    return m_connection->handle.load() != nullptr;
}

// Returns null on failure. The query runs in a method of its own so that its statement guard is
// gone before undoRefusedWrite() is called; executeLocked() and runStatements() are split in the
// same way.
std::unique_ptr<RecordSet> Database::select(const QString& sql) {
    std::lock_guard lock(m_connection->mutex);
    std::unique_ptr<RecordSet> rows = runQuery(sql);
    if (!rows) {
        m_connection->undoRefusedWrite();
    }
    return rows;
}

// Reads the whole result into memory. The cells lie in one list, row after row: with 3 columns,
// column 1 of row 2 is at index 2 * 3 + 1 = 7, counting from 0. If a later step fails, the rows
// read so far are dropped and null is returned.
std::unique_ptr<RecordSet> Database::runQuery(const QString& sql) {
    sqlite3* db = currentHandle();
    if (db == nullptr) {
        return nullptr;
    }
    const QByteArray utf8 = sql.toUtf8();
    StatementGuard guard;
    int rc = m_connection->prepare(utf8.constData(), static_cast<int>(utf8.size()), guard);
    if (rc != SQLITE_OK) {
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
    std::vector<RecordSet::Column> columns = guard.statement != nullptr
                                                 ? describeColumns(db, guard.statement, rowIdColumn)
                                                 : std::vector<RecordSet::Column>{};
    std::vector<QVariant> cells;
    std::vector<std::optional<qint64>> rowIds;
    const int count = static_cast<int>(columns.size());
    // The first row was already fetched by the step above, so the loop stores before it steps.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(guard.statement)) {
        for (int i = 0; i < count; ++i) {
            cells.push_back(columnVariant(guard.statement, i));
        }
        // One entry for each row, without a value when no rowid column was found, so that both
        // lists stay in step.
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

// Runs the statements of the text one after another and stops at the first that fails. Outside a
// transaction, SQLite has by then committed those before it, so a caller that needs all or nothing
// must begin one.
bool Database::runStatements(const QString& sql) {
    sqlite3* db = currentHandle();
    if (db == nullptr) {
        return false;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char* next = utf8.constData();
    const char* end = next + utf8.size();
    while (next < end) {
        StatementGuard guard;
        const char* tail = nullptr;
        int rc = m_connection->prepare(next, static_cast<int>(end - next), guard, &tail);
        if (rc != SQLITE_OK) {
            return false;
        }
        // The tail points just past the statement that was prepared, so each pass takes up the
        // next one.
        next = tail;
        // Spaces or a comment, for example after the last semicolon, give no statement but do move
        // the position on.
        if (guard.statement == nullptr) {
            continue;
        }
        // Rows are thrown away, but the statement must be stepped to its end to take full effect.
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

// Ends a transaction begun in plain SQL, such as execute("BEGIN"). It does nothing while
// transactionDepth counts an open transaction, or when SQLite is in autocommit mode and has none.
// A failure is seen only through error(); a success leaves an earlier error in place.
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

// Names go into the SQL quoted, values are bound: fields a and b of table t give INSERT INTO "t"
// ("a", "b") VALUES (?, ?). At least one value is needed, as SQLite takes no empty column list.
bool Database::insertRecord(const QString& table, const QList<QPair<QString, QVariant>>& values) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = currentHandle();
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
    // One arg() call fills all three places in a single pass; chained calls would take a "%2"
    // inside a table name for a place to fill.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const int rc = m_connection->runBound(sql, bound);
    if (rc != SQLITE_DONE) {
        m_connection->setErrorFromHandle(rc);
        m_connection->undoRefusedWrite();
        return false;
    }
    m_connection->clearError();
    return true;
}

// Hands the rows over one at a time without storing them, for results too large for select(). The
// handler runs with the mutex held, so other threads' statements on this connection wait until the
// last row.
bool Database::stream(const QString& sql, const RowHandler& handler) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = currentHandle();
    if (db == nullptr) {
        return false;
    }
    StatementGuard guard;
    const QByteArray utf8 = sql.toUtf8();
    int rc = m_connection->prepare(utf8.constData(), static_cast<int>(utf8.size()), guard);
    if (rc != SQLITE_OK) {
        return false;
    }
    // One object serves all rows and reads whatever row the statement is on, so the handler must
    // copy what it wants to keep.
    const StreamRow row(guard.statement);
    while (guard.statement != nullptr && (rc = sqlite3_step(guard.statement)) == SQLITE_ROW) {
        if (!handler(row)) {
            // A handler that has seen enough ends the stream as a success.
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

// Two columns and three rows give VALUES (?, ?), (?, ?), (?, ?). Needs at least one column, as the
// first mark is always written.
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

// Inserts in batches and prepares again only when the batch size changes: 600 rows go as 256, 256
// and 88, with two statements prepared. It begins no transaction, so outside one the batches
// before a failure stay in the table. The number of columns times 256 must stay within SQLite's
// limit on parameters.
bool Database::insertIntegerRows(const QString& table, const QStringList& columns, qint64 rowCount,
                                 const IntegerRowFiller& fill) {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = currentHandle();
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
            // The old statement is freed and the guard emptied before prepare() fills it again.
            sqlite3_finalize(std::exchange(guard.statement, nullptr));
            const QByteArray utf8 = insertRowsSql(table, columns, rows).toUtf8();
            if (m_connection->prepare(utf8.constData(), static_cast<int>(utf8.size()), guard) != SQLITE_OK) {
                return false;
            }
            preparedRows = rows;
        }
        // SQLite counts parameters from 1, and the count runs on through the batch: with 3
        // columns, column 1 of the batch's row 2 is parameter 2 * 3 + 1 + 1 = 8.
        int position = 1;
        for (qint64 row = first; row < first + rows; ++row) {
            // The same list serves every row, so fill must set each value, or the one from the row
            // before goes in again.
            fill(row, values);
            for (const qint64 value : values) {
                sqlite3_bind_int64(guard.statement, position++, value);
            }
        }
        const int rc = sqlite3_step(guard.statement);
        // The statement must be reset before it can take the next batch; rc already holds the
        // step's result.
        sqlite3_reset(guard.statement);
        if (rc != SQLITE_DONE) {
            m_connection->setErrorFromHandle(rc);
            // Freed by hand because the guard is still in scope when undoRefusedWrite() runs.
            sqlite3_finalize(std::exchange(guard.statement, nullptr));
            m_connection->undoRefusedWrite();
            return false;
        }
    }
    m_connection->clearError();
    return true;
}

// The stopped statement fails with SQLITE_INTERRUPT on the thread that runs it, and that method
// reports the failure. With no statement running, this has no effect.
void Database::interrupt() {
    // Not the statement lock: the statement to stop holds it until it ends.
    std::lock_guard handleLock(m_connection->handleLifetime);
    sqlite3* db = m_connection->handle.load();
    if (db != nullptr) {
        sqlite3_interrupt(db);
    }
}

// Waits for a running statement, then tells the latest recorded outcome. Each of the three error
// getters locks for itself, so another thread's call may come between reading the code and the
// message.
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

// Counts the rows of the latest INSERT, UPDATE or DELETE alone: after insertIntegerRows() with 600
// rows it gives 88, the last batch. Gives 0 when nothing is open.
qint64 Database::changes() const {
    std::lock_guard lock(m_connection->mutex);
    sqlite3* db = m_connection->handle.load();
    return db != nullptr ? sqlite3_changes64(db) : 0;
}

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b". Names with spaces
// and SQL keywords work too.
QString Database::quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}
