#include "ArchiveFixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

#include "data/mDB.h"

namespace {

std::unique_ptr<DbSQLite> g_saved;

bool runScript(const QString& path, const QByteArray& sql, bool create) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) == SQLITE_OK;
    if (ok) {
        char* message = nullptr;
        ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
        if (!ok) {
            ADD_FAILURE() << "SQL failed: " << (message != nullptr ? message : "") << "\n" << sql.constData();
        }
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return ok;
}

// Built once per test run from the schema script, then copied for every fixture.
QString templatePath() {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("archive.s3db"));
    if (!QFile::exists(path)) {
        QFile script(QStringLiteral(DORVANE_SCHEMA_DIR "/archive.sql"));
        if (!script.open(QIODevice::ReadOnly) || !runScript(path, script.readAll(), true)) {
            ADD_FAILURE() << "cannot build the archive schema";
        }
    }
    return path;
}

const std::pair<const char*, const char*> drawTables[] = {
    {"ES01_ESTRAZIONI", "rowid"},     {"ES04_STATS", "rowid"},         {"ST01_TOTAL_STATS", "ST01_ID"},
    {"ST02_YEAR_STATS", "ST02_ANNO"}, {"ST03_NUMBERS", "ST03_NUMBER"}, {"ST04_YEAR_NUMBERS", "ST04_ANNO, ST04_NUMBER"},
    {"ST05_NUM_RITARDI", "ST05_ID"},  {"UP01_SYNC", "UP01_ID"},
};

} // namespace

ArchiveFixture::ArchiveFixture() : m_path(m_folder.filePath(QStringLiteral("Dorvane.s3db"))) {
    if (!QFile::copy(templatePath(), m_path)) {
        ADD_FAILURE() << "cannot copy the archive template";
    }
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    g_saved = std::move(mDB::DB);
    mDB::DB = std::make_unique<DbSQLite>();
    mDB::DB->setDatabaseFile(m_path);
    if (!mDB::DB->Connect()) {
        ADD_FAILURE() << "cannot open the archive copy";
    }
}

ArchiveFixture::~ArchiveFixture() {
    mDB::DB->Close();
    mDB::DB = std::move(g_saved);
}

DbSQLite& ArchiveFixture::db() {
    return *mDB::DB;
}

bool ArchiveFixture::exec(const QString& sql) {
    return db().execute(sql);
}

QStringList ArchiveFixture::dump(const QString& table, const QString& orderBy) {
    return dumpTable(db(), table, orderBy);
}

QStringList ArchiveFixture::dumpDrawTables() {
    return ::dumpDrawTables(db());
}

QStringList dumpTable(DbSQLite& db, const QString& table, const QString& orderBy) {
    QStringList rows;
    std::unique_ptr<RecordSet> rs =
        db.select(QStringLiteral("select * from ") + table + QStringLiteral(" order by ") + orderBy);
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (int i = 1; i <= rs->fieldCount(); ++i) {
            const Field* field = rs->idxField(i);
            values << (field->isNull() ? QStringLiteral("NULL") : field->stringValue());
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList dumpDrawTables(DbSQLite& db) {
    QStringList all;
    for (const auto& [table, order] : drawTables) {
        for (const QString& row : dumpTable(db, QLatin1String(table), QLatin1String(order))) {
            all << QLatin1String(table) + QLatin1Char(':') + row;
        }
    }
    return all;
}
