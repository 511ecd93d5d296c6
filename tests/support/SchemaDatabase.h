#pragma once

#include "data/DbSQLite.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A database file built from one of the project's schema scripts in a temporary folder that goes with it.
class SchemaDatabase {
public:
    enum class Kind { Archive, User };

    explicit SchemaDatabase(Kind kind);

    // False when the file could not be built; the test should stop.
    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    // A new connection on the file, already connected (read-write unless asked otherwise).
    std::unique_ptr<DbSQLite> connect(Database::OpenMode mode = Database::OpenMode::ReadWrite) const;
    // Runs fixture SQL straight on the file, outside the code under test. False (with a test failure) on error.
    bool run(const QString& sql) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
    bool m_valid = false;
};

// Makes a schema database the archive connection mDB::DB while it lives, and empties mDB::DB afterwards.
class ArchiveInUse {
public:
    ArchiveInUse();
    ~ArchiveInUse();
    ArchiveInUse(const ArchiveInUse&) = delete;
    ArchiveInUse& operator=(const ArchiveInUse&) = delete;

    SchemaDatabase& database() { return m_database; }

private:
    SchemaDatabase m_database;
};
