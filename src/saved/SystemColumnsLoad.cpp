#include "saved/SystemColumnsLoad.h"

#include <algorithm>

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/Log.h"

SystemColumnsLoad::SystemColumnsLoad(qint64 idSistema, qint64 expectedColumns) : m_idSistema(idSistema) {
    if (expectedColumns >= kBackgroundFrom && userDB::uDB) {
        m_worker = std::thread(&SystemColumnsLoad::readOnWorker, this, userDB::uDB->databaseFile(), expectedColumns);
        return;
    }
    m_columns = userDB::readSystemColumns(idSistema, expectedColumns, &m_failure);
    m_done.store(true, std::memory_order_release);
}

SystemColumnsLoad::~SystemColumnsLoad() {
    m_stop.store(true, std::memory_order_release);
    if (m_worker.joinable())
        m_worker.join();
}

std::optional<userDB::SavedColumns> SystemColumnsLoad::takeColumns() {
    if (!isDone())
        return std::nullopt;
    if (m_worker.joinable())
        m_worker.join();
    return std::exchange(m_columns, std::nullopt);
}

void SystemColumnsLoad::readOnWorker(const QString& databaseFile, qint64 expectedColumns) {
    DbSQLite db;
    db.setDatabaseFile(databaseFile);
    if (db.Connect(Database::OpenMode::ReadOnly)) {
        const auto progress = [this, expectedColumns](qint64 rowsRead) {
            m_percent.store(static_cast<int>(std::min<qint64>(100, rowsRead * 100 / expectedColumns)),
                            std::memory_order_relaxed);
            return !m_stop.load(std::memory_order_acquire);
        };
        m_columns = userDB::readSystemColumns(db, m_idSistema, expectedColumns, progress, &m_failure);
    } else {
        m_failure = userDB::FailureReason(db);
        Log::write(QStringLiteral("contSistemiSalvati - cannot read the columns of system %1: %2 - %3")
                       .arg(m_idSistema)
                       .arg(db.errorCode())
                       .arg(db.errorMessage()));
    }
    m_done.store(true, std::memory_order_release);
}
