#include "saved/SystemColumnsLoad.h"

#include "data/DbSQLite.h"
#include "data/userDB.h"
#include "platform/Log.h"

SystemColumnsLoad::SystemColumnsLoad(qint64 idSistema, qint64 expectedColumns) : m_idSistema(idSistema) {
    if (expectedColumns >= kBackgroundFrom && userDB::uDB) {
        m_worker = std::thread(&SystemColumnsLoad::readOnWorker, this, userDB::uDB->databaseFile());
        return;
    }
    m_columns = userDB::readSystemColumns(idSistema);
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

void SystemColumnsLoad::readOnWorker(const QString& databaseFile) {
    DbSQLite db;
    db.setDatabaseFile(databaseFile);
    if (db.Connect(Database::OpenMode::ReadOnly)) {
        m_columns = userDB::readSystemColumns(&db, m_idSistema, [this](qint64 rowsRead, qint64 rowsInAll) {
            if (rowsInAll > 0)
                m_percent.store(static_cast<int>(rowsRead * 100 / rowsInAll), std::memory_order_relaxed);
            return !m_stop.load(std::memory_order_acquire);
        });
    } else {
        Log::write(QStringLiteral("contSistemiSalvati - cannot read the columns of system %1: %2 - %3")
                       .arg(m_idSistema)
                       .arg(db.errorCode())
                       .arg(db.errorMessage()));
    }
    m_done.store(true, std::memory_order_release);
}
