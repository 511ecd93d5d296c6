#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "data/DbSQLite.h"
#include "data/userDB.h"

// A copy of the shipped user database in a temporary folder, connected as userDB::uDB while it lives. For the
// benchmarks, whose targets define DORVANE_RESOURCE_DIR and depend on the shipped databases being built.
class ShippedUserDatabase {
public:
    ShippedUserDatabase() {
        const QString path = m_folder.filePath(QStringLiteral("UserData.s3db"));
        if (!QFile::copy(QStringLiteral(DORVANE_RESOURCE_DIR "/UserData.s3db"), path))
            return;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        userDB::uDB = std::make_unique<DbSQLite>();
        userDB::uDB->setDatabaseFile(path);
        m_ready = userDB::uDB->Connect();
    }
    ~ShippedUserDatabase() { userDB::uDB.reset(); }
    ShippedUserDatabase(const ShippedUserDatabase&) = delete;
    ShippedUserDatabase& operator=(const ShippedUserDatabase&) = delete;

    bool ready() const { return m_ready; }

private:
    QTemporaryDir m_folder;
    bool m_ready = false;
};
