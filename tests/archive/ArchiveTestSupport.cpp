/*
 * Builds the database that the archive tests read: constructing a LiteralArchive copies the
 * shipped file into a temporary folder, connects mDB::DB to the copy and inserts literal rows
 * whose values the tests can state outright. The connection is global, so only one LiteralArchive
 * can be in use at a time: a second one replaces the first one's connection, and destroying either
 * drops whatever is there. Failures are recorded in the running test rather than thrown, so
 * isValid() tells whether the rows are there.
 */
#include "ArchiveTestSupport.h"

#include <QFile>
#include <QLocale>

#include "data/mDB.h"

#include <gtest/gtest.h>

namespace {

// The recursive query yields 1 to 55, so number 5 gets 5 outings and the date 2024-02-25, five
// days before 2024-03-01 across the leap day. The updates after it overwrite single rows and must
// stay behind the insert.
const char* const kLiteralArchive = R"sql(
INSERT INTO ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_ORA, ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5,
    ES01_NUM1_EXT, ES01_NUM2_EXT, ES01_NUM3_EXT, ES01_NUM4_EXT, ES01_NUM5_EXT, ES01_COUNTER) VALUES
    (2023, '2023-12-30', '20:00:00', 3, 7, 14, 36, 47, 1, 2, 3, 4, 5, 1),
    (2024, '2024-01-05', '13:00:00', 5, 12, 23, 34, 45, 7, 18, 29, 40, 51, 2),
    (2024, '2024-01-05', '20:00:00', 23, 25, 27, 29, 31, 12, 7, 3, 9, 55, 3),
    (2024, '2024-02-10', '20:00:00', 8, 9, 21, 40, 50, 11, 22, 33, 44, 55, 4),
    (2024, '2024-03-01', '13:00:00', 1, 11, 20, 40, 55, 5, 6, 7, 8, 9, 5);
INSERT INTO ES04_STATS (ES04_ANNO, ES04_DATA, ES04_ORA, ES04_01_11, ES04_12_22, ES04_23_33, ES04_34_44, ES04_45_55,
    ES04_PARI, ES04_DISPARI, ES04_CONSECUTIVI, ES04_SOMMA, ES04_DIST_MIN, ES04_DIST_MAX, ES04_DIST_MED) VALUES
    (2023, '2023-12-30', '20:00:00', 2, 1, 0, 1, 1, 2, 3, 0, 107, 4, 22, 11),
    (2024, '2024-01-05', '13:00:00', 1, 1, 1, 1, 1, 2, 3, 0, 119, 7, 11, 10),
    (2024, '2024-01-05', '20:00:00', 0, 0, 5, 0, 0, 0, 5, 0, 135, 2, 2, 2),
    (2024, '2024-03-01', '13:00:00', 2, 1, 0, 1, 1, 2, 3, 0, 127, 9, 20, 13);
INSERT INTO ST01_TOTAL_STATS (ST01_SOMMA_MIN, ST01_SOMMA_MAX, ST01_SOMMA_MED, ST01_DIST_MIN_MED, ST01_DIST_MAX_MED,
    ST01_DIST_MED) VALUES (15, 265, 139, 4, 30, 12);
WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 55)
INSERT INTO ST03_NUMBERS (ST03_NUMBER, ST03_COUNT, ST03_LAST, ST03_LAST_ORA)
    SELECT x, x, date('2024-03-01', '-' || x || ' days'), '13:00:00' FROM n;
UPDATE ST03_NUMBERS SET ST03_LAST = NULL, ST03_LAST_ORA = NULL WHERE ST03_NUMBER = 7;
UPDATE ST03_NUMBERS SET ST03_LAST = '2024-03-01', ST03_LAST_ORA = '09:30:00' WHERE ST03_NUMBER IN (20, 40);
UPDATE ST03_NUMBERS SET ST03_LAST_ORA = ':00' WHERE ST03_NUMBER = 2;
)sql";

} // namespace

LiteralArchive::LiteralArchive() {
    const QString path = m_folder.filePath(QStringLiteral("Dorvane.s3db"));
    if (!m_folder.isValid() || !QFile::copy(QStringLiteral(DORVANE_RESOURCE_DIR "/Dorvane.s3db"), path)) {
        ADD_FAILURE() << "cannot copy the shipped archive to " << path.toStdString();
        return;
    }
    // QFile::copy carries the source's permissions over; from a read-only source the copy would
    // refuse the inserts.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    mDB::DB = std::make_unique<DbSQLite>();
    mDB::DB->setDatabaseFile(path);
    // The rows are inserted only once the connection is open; if either step fails, m_valid stays
    // false.
    m_valid = mDB::DB->Connect() && run(QString::fromUtf8(kLiteralArchive));
}

LiteralArchive::~LiteralArchive() {
    // This runs before m_folder is destroyed, so the connection is gone by the time the folder and
    // its database file are removed.
    mDB::DB.reset();
}

bool LiteralArchive::run(const QString& sql) const {
    // The null check comes first because a failed copy leaves no connection to execute on.
    if (!mDB::DB || !mDB::DB->execute(sql)) {
        ADD_FAILURE() << "fixture SQL failed: " << (mDB::DB ? mDB::DB->errorMessage().toStdString() : "no archive");
        return false;
    }
    return true;
}
