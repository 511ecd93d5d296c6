#include "SqliteTestFile.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

bool runSqlOnFile(const QString& path, const QString& sql, bool create) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0),
                              nullptr) == SQLITE_OK;
    char* message = nullptr;
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) {
        ADD_FAILURE() << "fixture SQL failed: " << (message != nullptr ? message : sqlite3_errmsg(db));
    }
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

SqliteTestFile::SqliteTestFile(const QString& sql) : m_path(m_folder.filePath(QStringLiteral("test.s3db"))) {
    runSqlOnFile(m_path, sql, true);
}

bool SqliteTestFile::run(const QString& sql) const {
    return runSqlOnFile(m_path, sql, false);
}
