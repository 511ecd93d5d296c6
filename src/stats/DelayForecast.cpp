/*
 * Joins two queries into the forecast's rows: the first gives each number's delays, the second the
 * break points worked out from the averages found in the first. compute reads the table, lets
 * breakPoints run through it and rewind it, then walks it again, filters it and formats each
 * remaining row with rowOf. A null record set can mean a failure or no rows, and the connection's
 * error state tells the two apart.
 */
#include "stats/DelayForecast.h"

#include <cstdlib>

#include <QHash>

#include "data/DbSQLite.h"
#include "data/mDB.h"
#include "data/mDBStatistics.h"
#include "platform/RecordSet.h"

namespace DelayForecast {

namespace {

// The break point of every number of the table that has delays; a number missing from it has none. Nothing when
// the query fails.
std::optional<QHash<qint64, qint64>> breakPoints(RecordSet& table, DbSQLite& db) {
    std::vector<std::pair<qint64, qint64>> averages;
    for (table.moveFirst(); !table.eof(); table.moveNext()) {
        averages.emplace_back(table.field(QStringLiteral("NUMERO"))->integerValue(),
                              table.field(QStringLiteral("RIT_MEDIO"))->integerValue());
    }
    // compute walks this same record set next, from wherever it stands; without the rewind its
    // loop would start at the end and return no rows.
    table.moveFirst();
    QHash<qint64, qint64> points;
    std::unique_ptr<RecordSet> rs = mDB::GetRs_ST05_PuntiDiRottura(averages, db);
    if (!rs) {
        return db.error() ? std::nullopt : std::optional(points);
    }
    for (; !rs->eof(); rs->moveNext()) {
        // A null break point stays out of the map: stored as 0 it would be shown and rated as a
        // real value.
        if (const Field* point = rs->field(QStringLiteral("ROTTURA")); !point->isNull()) {
            points.insert(rs->field(QStringLiteral("NUMERO"))->integerValue(), point->integerValue());
        }
    }
    return points;
}

Row rowOf(RecordSet& rs, const QHash<qint64, qint64>& points) {
    const auto text = [&rs](const char* column) { return mDB::StringValueUTF8(rs.field(QString::fromLatin1(column))); };
    const Field* current = rs.field(QStringLiteral("RIT_ATTUALE"));
    const auto point = points.constFind(rs.field(QStringLiteral("NUMERO"))->integerValue());
    // A rating needs both values: a current delay of 12 against a break point of 20 is a gap of 8
    // and earns 4 stars, while a missing value on either side gives 0.
    const bool rated = !current->isNull() && point != points.cend();
    const qint64 breakPoint = point != points.cend() ? point.value() : 0;
    return {text("NUMERO"),
            text("NUM_USCITE"),
            text("RIT_MASSIMO"),
            text("RIT_MEDIO"),
            point != points.cend() ? QString::number(breakPoint) : QString(),
            text("RIT_ATTUALE"),
            QString::number(rated ? ratingForGap(std::llabs(current->integerValue() - breakPoint)) : 0)};
}

} // namespace

QString orderClause(Order order) {
    static const char* const clauses[] = {"order by NUMERO asc", "order by NUM_USCITE desc",
                                          "order by RIT_MASSIMO desc", "order by RIT_MEDIO desc",
                                          "order by RIT_ATTUALE desc"};
    // The enumerator's value is the index, so a change to Order must be matched in the array, or
    // the wrong clause is picked.
    return QString::fromLatin1(clauses[static_cast<size_t>(order)]);
}

QString filterClause(Filter filter) {
    static const char* const clauses[] = {"", "where RIT_ATTUALE >= ROTTURA", "where RIT_ATTUALE >= RIT_MEDIO",
                                          "where RIT_ATTUALE >= RIT_MASSIMO"};
    return QString::fromLatin1(clauses[static_cast<size_t>(filter)]);
}

int ratingForGap(qint64 gap) {
    // The limits are tested from the smallest up, so each test needs only its upper end: a gap of
    // 11 fails 5 and 10, then passes 15 for three stars. The gap must come in as an absolute
    // value, since a negative one would earn 5.
    if (gap <= 5)
        return 5;
    if (gap <= 10)
        return 4;
    if (gap <= 15)
        return 3;
    if (gap <= 20)
        return 2;
    if (gap <= 30)
        return 1;
    return 0;
}

std::optional<std::vector<Row>> compute(DbSQLite& db, Filter filter, Order order) {
    std::unique_ptr<RecordSet> table = mDB::GetRsPronosticoRitardi(filterClause(filter), orderClause(order), db);
    if (!table) {
        return db.error() ? std::nullopt : std::optional(std::vector<Row>());
    }
    // Break points are asked only for the numbers that passed the query's own clause.
    const std::optional<QHash<qint64, qint64>> points = breakPoints(*table, db);
    if (!points) {
        return std::nullopt;
    }
    std::vector<Row> rows;
    for (; !table->eof(); table->moveNext()) {
        // Under Filter::Rottura a current delay equal to the break point is kept: 25 against 25
        // stays, 24 against 25 is dropped.
        const qint64 number = table->field(QStringLiteral("NUMERO"))->integerValue();
        // The query's own break-point clause compares with 0; the real break point is only known here.
        if (filter == Filter::Rottura &&
            table->field(QStringLiteral("RIT_ATTUALE"))->integerValue() < points->value(number, 0)) {
            continue;
        }
        rows.push_back(rowOf(*table, *points));
    }
    return rows;
}

} // namespace DelayForecast
