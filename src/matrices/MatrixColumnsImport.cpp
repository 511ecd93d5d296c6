#include "matrices/MatrixColumnsImport.h"

#include <QFile>

#include <algorithm>

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "matrices/MatrixImport.h"
#include "platform/Log.h"

MatrixColumnsImport::MatrixColumnsImport(Request request)
    : m_request(std::move(request)), m_worker([this] { work(); }) {}

MatrixColumnsImport::~MatrixColumnsImport() {
    m_worker.join();
}

void MatrixColumnsImport::work() {
    std::optional<std::vector<MatrixRules::Positions>> columns = readColumns();
    if (columns) {
        QString failure;
        // The file's writes are held while the columns are stored, so that a write of another page is refused at
        // once instead of waiting.
        if (userDB::longWrite(
                m_request.databaseFile,
                QStringLiteral("è in corso l'importazione delle colonne di una matrice: riprova quando sarà finita"),
                [&](DbSQLite& db) { return store(db, *columns); }, failure, &m_notInFile)) {
            // The file's columns go before the matrix's are read back: only one list is held at a time.
            columns.reset();
            m_columns = readBack();
        } else {
            fail(Outcome::WriteFailed, failure);
        }
    }
    m_done.store(true, std::memory_order_release);
}

std::optional<std::vector<SS04_MATRICE>> MatrixColumnsImport::readBack() const {
    DbSQLite db;
    db.setDatabaseFile(m_request.databaseFile);
    if (!db.Connect(Database::OpenMode::ReadOnly))
        return std::nullopt;
    return userDB::readMatrixRows(db, m_request.idMatrice);
}

// All reading comes before the first write, so that a file that cannot be read or holds too much stores nothing,
// and the database's write lock is never held while the disk is read.
std::optional<std::vector<MatrixRules::Positions>> MatrixColumnsImport::readColumns() {
    QFile file(m_request.path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(Outcome::Unreadable, file.errorString());
        return std::nullopt;
    }
    const qint64 size = file.size();
    MatrixImport::File read = MatrixImport::readFile(
        file, m_request.totalNumbers, [this, size](qint64 bytes) { publish(Stage::Reading, bytes, size); });
    if (read.readFailed) {
        fail(Outcome::Unreadable, file.errorString());
        return std::nullopt;
    }
    if (read.tooManyColumns) {
        fail(Outcome::TooManyColumns, QStringLiteral("more than %1 columns").arg(MatrixImport::kMostColumns));
        return std::nullopt;
    }
    m_skipped = read.skipped;
    return std::move(read.columns);
}

bool MatrixColumnsImport::store(DbSQLite& db, const std::vector<MatrixRules::Positions>& columns) {
    const auto total = static_cast<qint64>(columns.size());
    publish(Stage::Writing, 0, total);
    if (!columns.empty() && !userDB::appendMatrixRows(db, m_request.idMatrice, columns, [this, total](qint64 written) {
            publish(Stage::Writing, written, total);
        }))
        return false;
    m_imported = total;
    return true;
}

void MatrixColumnsImport::fail(Outcome outcome, const QString& failure) {
    m_outcome = outcome;
    m_failure = failure;
    Log::write(QStringLiteral("contMatrici.ImportaColonneDaFileCSV - ") + m_request.path + QStringLiteral(" - ") +
               failure);
}

void MatrixColumnsImport::publish(Stage stage, qint64 part, qint64 whole) {
    m_stage.store(stage, std::memory_order_relaxed);
    m_percent.store(whole > 0 ? static_cast<int>(std::min<qint64>(part * 100 / whole, 100)) : 0,
                    std::memory_order_relaxed);
}
