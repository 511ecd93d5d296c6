#pragma once

#include <QString>
#include <QStringList>

#include "SchemaDatabase.h"

// A fresh archive made from the archive schema with its shipped rows, connected as mDB::DB while the fixture
// lives, with the readers that compare what storing draws wrote.
class ArchiveFixture {
public:
    QString path() { return m_archive.database().path(); }
    DbSQLite& db();

    // Runs SQL on the archive outside the program's builders (for faults and set-up). False on failure.
    bool exec(const QString& sql);
    // The rows of a table, ordered by the given columns, one text per row with the values joined by "|".
    QStringList dump(const QString& table, const QString& orderBy);
    // The rows of every table that the storing of a draw writes.
    QStringList dumpDrawTables();

private:
    ArchiveInUse m_archive;
};

// The rows of a table of any open archive, as ArchiveFixture::dump gives them.
QStringList dumpTable(DbSQLite& db, const QString& table, const QString& orderBy);
// The tables that storing a draw writes, each with the order that makes its dump comparable.
QStringList dumpDrawTables(DbSQLite& db);
