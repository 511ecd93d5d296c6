/*
 * Builds a schema database in two steps: the project's SQL script fills a template file for the
 * kind asked for, and each SchemaDatabase copies that template into its own temporary folder.
 * Tests therefore change only their own copy, while the template serves the rest of the run.
 * ArchiveInUse puts a connection to such a copy into the global mDB::DB.
 */
#include "SchemaDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

#include "SqliteTestFile.h"
#include "data/mDB.h"

namespace {

// The schema is built once per test run and copied for each test: the archive's key lists take a while to fill.
QString builtTemplate(SchemaDatabase::Kind kind) {
    static QTemporaryDir folder;
    const bool archive = kind == SchemaDatabase::Kind::Archive;
    const QString path = folder.filePath(archive ? QStringLiteral("archive.s3db") : QStringLiteral("userdata.s3db"));
    // The file's presence alone marks the template as finished, so the script runs only on the
    // first call for each kind.
    if (QFile::exists(path)) {
        return path;
    }
    QFile script(QStringLiteral(DORVANE_SCHEMA_DIR "/") +
                 (archive ? QStringLiteral("archive.sql") : QStringLiteral("userdata.sql")));
    if (!folder.isValid() || !script.open(QIODevice::ReadOnly) || !runSqlOnFile(path, QString::fromUtf8(script.readAll()), true)) {
        ADD_FAILURE() << "cannot build the schema from " << script.fileName().toStdString();
        // A half-built file left here would pass the check above as a finished template on the
        // next call.
        QFile::remove(path);
        return {};
    }
    return path;
}

} // namespace

SchemaDatabase::SchemaDatabase(Kind kind) {
    const QString source = builtTemplate(kind);
    m_path =
        m_folder.filePath(kind == Kind::Archive ? QStringLiteral("Dorvane.s3db") : QStringLiteral("UserData.s3db"));
    m_valid = !source.isEmpty() && m_folder.isValid() && QFile::copy(source, m_path);
    if (!m_valid) {
        ADD_FAILURE() << "cannot make a database at " << m_path.toStdString();
        return;
    }
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

// A failed connection is reported as a test failure but still returned, so the pointer is never
// null.
std::unique_ptr<DbSQLite> SchemaDatabase::connect(Database::OpenMode mode) const {
    auto db = std::make_unique<DbSQLite>();
    db->setDatabaseFile(m_path);
    EXPECT_TRUE(db->Connect(mode)) << db->errorMessage().toStdString();
    return db;
}

bool SchemaDatabase::run(const QString& sql) const {
    return runSqlOnFile(m_path, sql, false);
}

ArchiveInUse::ArchiveInUse() : m_database(SchemaDatabase::Kind::Archive) {
    mDB::DB = m_database.connect();
}

// The body runs before the members are destroyed, so the connection is let go before m_database
// removes the folder with its file.
ArchiveInUse::~ArchiveInUse() {
    mDB::DB.reset();
}
