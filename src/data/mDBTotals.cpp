/*
 * Builds and runs the statements that create, recompute and read the totals rows, all on the
 * module connection. Each function assembles its SQL as a list of lines and hands it to one of two
 * small helpers, one for changes and one for selects. The SOMME updates don't create their row, so
 * the matching insert has to come first for the aggregates to be stored. Both share one builder of
 * assignments, which differs only by column prefix and year filter.
 */
#include "data/mDBTotals.h"

#include "data/DbStatement.h"
#include "data/mDB.h"

namespace mDB {

namespace {

bool execute(const QStringList& lines, const QString& tag) {
    return DbStatement::Execute(DB.get(), DbStatement::Lines(lines), tag);
}

std::unique_ptr<RecordSet> select(const QStringList& lines) {
    return DbStatement::Select(DB.get(), DbStatement::Lines(lines));
}

// The six aggregate assignments of the totals or a year's row; whereYear limits every subquery to one year.
QStringList aggregateLines(const QString& prefix, const QString& whereYear) {
    // Each entry pairs a column name without its table prefix with the SQL aggregate that fills
    // it, so both tables must have these six columns under their own prefix.
    const struct {
        const char* column;
        const char* aggregate;
    } assignments[] = {{"SOMMA_MIN", "Min(ES04_SOMMA)"},       {"SOMMA_MAX", "Max(ES04_SOMMA)"},
                       {"SOMMA_MED", "avg(ES04_SOMMA)"},       {"DIST_MIN_MED", "avg(ES04_DIST_MIN)"},
                       {"DIST_MAX_MED", "avg(ES04_DIST_MAX)"}, {"DIST_MED", "avg(ES04_DIST_MED)"}};
    QStringList lines;
    for (const auto& assignment : assignments) {
        // The first assignment opens the set clause and the later ones continue it with a comma,
        // so entries can be added or reordered freely.
        const QString lead = lines.isEmpty() ? QStringLiteral("set ") : QStringLiteral(", ");
        // The year filter is appended straight after the table name, so it must start with a space
        // or be empty. Round with 0 digits drops the fraction of an average: sums of 150 and 153
        // average 151.5 and are stored as 152.
        lines.append(lead + prefix + QLatin1String(assignment.column) + QStringLiteral(" = Round((Select ") +
                     QLatin1String(assignment.aggregate) + QStringLiteral(" from ES04_STATS") + whereYear +
                     QStringLiteral("),0)"));
    }
    return lines;
}

} // namespace

// The identifier is fixed at 1 because Update_ST01_SOMME and GetRs_ST01 look for that row only.
bool Insert_ST01() {
    return execute({QStringLiteral("insert into ST01_TOTAL_STATS"), QStringLiteral("(ST01_ID) values (1);")},
                   QStringLiteral("INSERT INTO ST01_TOTAL_STATS"));
}

// Only the year is written; the aggregates keep their table defaults until Update_ST02_SOMME runs
// for this year.
bool Insert_ST02(qint64 anno) {
    return execute({QStringLiteral("insert into ST02_YEAR_STATS"),
                    QStringLiteral("(ST02_ANNO) values ( ") + SqlInteger(anno) + QStringLiteral(" );")},
                   QStringLiteral("INSERT INTO ST02_YEAR_STATS"));
}

// The last outing isn't set here, although the delay ranking sorts by it, so a new number is
// ranked by the column defaults until its row is edited.
bool Insert_ST03(qint64 number, qint64 count) {
    return execute({QStringLiteral("insert into ST03_NUMBERS"), QStringLiteral("(ST03_NUMBER, ST03_COUNT) values ( ") +
                                                                    SqlInteger(number) + QStringLiteral(", ") +
                                                                    SqlInteger(count) + QStringLiteral(" );")},
                   QStringLiteral("INSERT INTO ST03_NUMBERS -> Num: ") + QString::number(number));
}

bool Insert_ST04(qint64 anno, qint64 number, qint64 count) {
    return execute({QStringLiteral("insert into ST04_YEAR_NUMBERS"),
                    QStringLiteral("(ST04_ANNO, ST04_NUMBER, ST04_COUNT"), QStringLiteral(") values ( "),
                    QStringLiteral("  ") + SqlInteger(anno), QStringLiteral(", ") + SqlInteger(number),
                    QStringLiteral(", ") + SqlInteger(count), QStringLiteral(" );")},
                   QStringLiteral("INSERT INTO ST04_YEAR_NUMBERS -> Num: ") + QString::number(number));
}

bool Update_ST01_SOMME() {
    QStringList lines = {QStringLiteral("update ST01_TOTAL_STATS")};
    // The empty filter makes the subqueries span the draws of all years.
    lines += aggregateLines(QStringLiteral("ST01_"), QString());
    lines += {QStringLiteral("where ST01_ID = 1"), QStringLiteral(";")};
    return execute(lines, QStringLiteral("UPDATE ST01_TOTAL_STATS"));
}

bool Update_ST02_SOMME(qint64 anno) {
    const QString year = SqlInteger(anno);
    QStringList lines = {QStringLiteral("update ST02_YEAR_STATS")};
    // The year is needed twice: here it limits the draws that are aggregated, while the where line
    // added next picks the row to change. Without that second one, every year's row would receive
    // this year's figures.
    lines += aggregateLines(QStringLiteral("ST02_"), QStringLiteral(" where ES04_ANNO = ") + year);
    lines += {QStringLiteral("where ST02_ANNO = ") + year, QStringLiteral(";")};
    return execute(lines, QStringLiteral("UPDATE ST02_YEAR_STATS"));
}

std::unique_ptr<RecordSet> GetRs_ST01() {
    return select({QStringLiteral("select *"), QStringLiteral("from ST01_TOTAL_STATS"),
                   QStringLiteral("where ST01_ID = 1"), QStringLiteral("limit 1;")});
}

std::unique_ptr<RecordSet> GetRs_ST02(qint64 anno) {
    return select({QStringLiteral("select *"), QStringLiteral("from ST02_YEAR_STATS"),
                   QStringLiteral("where ST02_ANNO = ") + SqlInteger(anno), QStringLiteral("limit 1;")});
}

std::unique_ptr<RecordSet> GetRs_ST03(qint64 number) {
    return select({QStringLiteral("select *"), QStringLiteral("from ST03_NUMBERS"),
                   QStringLiteral("where ST03_NUMBER = ") + SqlInteger(number), QStringLiteral("limit 1;")});
}

// A number has a row for each year it was inserted for, so both conditions are needed to find the
// right one.
std::unique_ptr<RecordSet> GetRs_ST04(qint64 anno, qint64 number) {
    return select({QStringLiteral("select *"), QStringLiteral("from ST04_YEAR_NUMBERS"),
                   QStringLiteral("where ST04_ANNO = ") + SqlInteger(anno),
                   QStringLiteral("and ST04_NUMBER = ") + SqlInteger(number), QStringLiteral("limit 1;")});
}

// The sort has to come before the limit: it puts the newest sync first, so that the single row
// kept is that one.
std::unique_ptr<RecordSet> GetRs_UP01() {
    return select({QStringLiteral("select *"), QStringLiteral("from UP01_SYNC"),
                   QStringLiteral("order by UP01_LAST_ANNO desc, UP01_LAST_DATA desc, UP01_LAST_ORA desc"),
                   QStringLiteral("limit 1;")});
}

} // namespace mDB
