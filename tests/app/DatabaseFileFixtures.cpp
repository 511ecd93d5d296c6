/*
 * Prepares database files in a chosen state and reads back what became of them. makeUserDatabase
 * lays down a sound file first; the functions that drop a table, damage the first page or take
 * columns away then work on a file that exists. Each function that runs SQL does so on a local
 * connection, separate from those of the program, while contentOf and damageListOfTables go to the
 * bytes without SQLite.
 */
#include "DatabaseFileFixtures.h"

#include <QDir>
#include <QFile>

#include "platform/Database.h"

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The path must be free, since QFile::copy does not overwrite, and columns must be at least 1,
// since the recursion yields its first row even for 0. Each column holds five consecutive numbers
// within 1 to 55: n = 50 gives 51 to 55, and n = 51 starts again at 1 to 5.
bool makeUserDatabase(const QString& path, int columns) {
    if (!QFile::copy(QStringLiteral(TEST_RESOURCE_DIR "/UserData.s3db"), path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    Database db;
    db.setDatabaseFile(path);
    return db.connect() &&
           db.execute(QStringLiteral("insert into SS01_SISTEMI (SS01_ID, SS01_NOME, SS01_NUMERI, SS01_TOT_COLONNE) "
                                     "values (1, 'Mio', '1,2,3,4,5,6,7,8,9,10', %1);"
                                     "with recursive k(n) as (select 1 union all select n + 1 from k where n < %1) "
                                     "insert into SS02_COLONNE (SS02_ID_SS01, SS02_NCOL, SS02_NUM1, SS02_NUM2, "
                                     "SS02_NUM3, SS02_NUM4, SS02_NUM5) "
                                     "select 1, n, 1 + n % 51, 2 + n % 51, 3 + n % 51, 4 + n % 51, 5 + n % 51 from k;")
                          .arg(columns));
}

bool dropColumnsTable(const QString& path) {
    Database db;
    db.setDatabaseFile(path);
    return db.connect() && db.execute(QStringLiteral("drop table SS02_COLONNE"));
}

// The path must name an existing database, because opening for reading and writing creates a
// missing file.
bool damageListOfTables(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(100) && file.write(QByteArray(8, '\xff')) == 8;
}

// The extern declaration in the header makes this list visible to other files; a const at this
// level would otherwise be private to this one.
const QStringList kLaterColumns = {
    "SS01_FISSA1",  "SS01_FISSA1_NUM",  "SS01_FISSA2",      "SS01_FISSA2_NUM",
    "SS01_GRUPPO1", "SS01_GRUPPO1_MIN", "SS01_GRUPPO1_MAX", "SS01_GRUPPO1_NUMS",
    "SS01_GRUPPO2", "SS01_GRUPPO2_MIN", "SS01_GRUPPO2_MAX", "SS01_GRUPPO2_NUMS",
    "SS01_GRUPPO3", "SS01_GRUPPO3_MIN", "SS01_GRUPPO3_MAX", "SS01_GRUPPO3_NUMS",
};

// Each column goes in a statement of its own, so a failure halfway leaves the earlier ones
// dropped. The version is stamped last, when all of them are gone.
bool makeItAnEarlyVersion(const QString& path) {
    Database db;
    db.setDatabaseFile(path);
    if (!db.connect())
        return false;
    for (const QString& column : kLaterColumns) {
        if (!db.execute(QStringLiteral("alter table SS01_SISTEMI drop column ") + column))
            return false;
    }
    return db.execute(QStringLiteral("update IM00_SETTINGS set IM00_VERSION = '1.00' where IM00_ID = 1"));
}

QStringList columnsOfSavedSystems(const QString& path) {
    Database db;
    db.setDatabaseFile(path);
    QStringList names;
    if (!db.connect(Database::OpenMode::ReadOnly))
        return names;
    const std::unique_ptr<RecordSet> rs = db.select(QStringLiteral("pragma table_info(SS01_SISTEMI)"));
    for (; rs && !rs->eof(); rs->moveNext())
        names << rs->field(QStringLiteral("name"))->stringValue();
    return names;
}

// The pattern ends in .s3db, so a log kept beside a copy is not counted. The names come without
// the folder.
QStringList keptCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("UserData-danneggiato-*.s3db")}, QDir::Files, QDir::Name);
}

// Both values are pasted between single quotes, so neither may contain one.
QString archiveSql(const QString& version, const QString& mark) {
    return QStringLiteral("create table IM01_SETTINGS (IM01_ID integer primary key, IM01_VERSION text);"
                          "insert into IM01_SETTINGS values (1, '%1');"
                          "create table MARK (NAME text); insert into MARK values ('%2');")
        .arg(version, mark);
}
