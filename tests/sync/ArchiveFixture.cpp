/*
 * Turns tables of an archive into lists of text rows, so that two states can be compared as plain
 * lists. The fixture's methods act on the archive mDB::DB points to at the call; the free
 * functions take any open one.
 */
#include "ArchiveFixture.h"

#include <gtest/gtest.h>

#include "data/mDB.h"

namespace {

const std::pair<const char*, const char*> drawTables[] = {
    {"ES01_ESTRAZIONI", "rowid"},     {"ES04_STATS", "rowid"},         {"ST01_TOTAL_STATS", "ST01_ID"},
    {"ST02_YEAR_STATS", "ST02_ANNO"}, {"ST03_NUMBERS", "ST03_NUMBER"}, {"ST04_YEAR_NUMBERS", "ST04_ANNO, ST04_NUMBER"},
    {"ST05_NUM_RITARDI", "ST05_ID"},  {"UP01_SYNC", "UP01_ID"},
};

} // namespace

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
    // Without the leading :: the name would find this member, which takes no argument.
    return ::dumpDrawTables(db());
}

QStringList dumpTable(DbSQLite& db, const QString& table, const QString& orderBy) {
    QStringList rows;
    std::unique_ptr<RecordSet> rs =
        db.select(QStringLiteral("select * from ") + table + QStringLiteral(" order by ") + orderBy);
    // A null record set gives an empty list, just as an empty table does.
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList values;
        // Fields count from 1.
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
            // The prefix tells equal rows of different tables apart: values 1 and null in
            // UP01_SYNC give "UP01_SYNC:1|NULL".
            all << QLatin1String(table) + QLatin1Char(':') + row;
        }
    }
    return all;
}
