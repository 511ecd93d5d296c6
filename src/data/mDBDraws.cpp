/*
 * Builds SQL text that stores and reads draws and their statistics, and hands it to DbStatement to
 * run on the shared connection. The two inserts are independent of each other, so a caller that
 * wants both rows makes both calls with the same year, date and time. Three of the readers share
 * one outer join on those values, so a draw without statistics still comes back, with NULL in its
 * ES04 columns. The fourth reads the draw table alone, with a clause given by its caller.
 */
#include "data/mDBDraws.h"

#include "data/DbStatement.h"
#include "data/mDB.h"

namespace mDB {

namespace {

// Expects text that is already a SQL literal, as nothing is quoted here. The leading comma rules
// it out for the first value of a list: 7 becomes ", 7".
QString valueLine(const QString& literal) {
    return QStringLiteral(", ") + literal;
}

// The statement stops after the join condition, so callers append where, order by and limit, in
// that order.
QStringList joinedDrawLines() {
    return {QStringLiteral("select *"),
            QStringLiteral("from ES01_ESTRAZIONI"),
            QStringLiteral("Left outer Join ES04_STATS"),
            QStringLiteral("on ES04_ANNO = ES01_ANNO"),
            QStringLiteral("and ES04_DATA = ES01_DATA"),
            QStringLiteral("and ES04_ORA = ES01_ORA")};
}

} // namespace

bool Insert_ES01(qint64 anno, const std::optional<DateTime>& data, const QString& ora, qint64 num1, qint64 num2,
                 qint64 num3, qint64 num4, qint64 num5, qint64 num1Ext, qint64 num2Ext, qint64 num3Ext, qint64 num4Ext,
                 qint64 num5Ext, qint64 counter) {
    // Values match columns by position alone: 3 for the moment of the draw, 5 numbers, 5 extra
    // numbers and the counter make 14 on both sides. A column added here needs its value at the
    // same place below.
    QStringList lines = {QStringLiteral("insert into ES01_ESTRAZIONI"),
                         QStringLiteral("(ES01_ANNO, ES01_DATA, ES01_ORA"),
                         QStringLiteral(", ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5"),
                         QStringLiteral(", ES01_NUM1_EXT, ES01_NUM2_EXT, ES01_NUM3_EXT, ES01_NUM4_EXT, ES01_NUM5_EXT"),
                         QStringLiteral(", ES01_COUNTER"),
                         QStringLiteral(") values ("),
                         QStringLiteral("  ") + SqlInteger(anno),
                         valueLine(SqlDateFormat(data)),
                         valueLine(SqlString(ora))};
    // All of these are integers, so a swapped pair would be stored under the wrong columns without
    // any SQL error.
    for (const qint64 value : {num1, num2, num3, num4, num5, num1Ext, num2Ext, num3Ext, num4Ext, num5Ext, counter}) {
        lines.append(valueLine(SqlInteger(value)));
    }
    lines.append(QStringLiteral(");"));
    return DbStatement::Execute(DB.get(), DbStatement::Lines(lines), QStringLiteral("INSERT INTO ES01_ESTRAZIONI"));
}

bool Insert_ES04(qint64 anno, const std::optional<DateTime>& data, const QString& ora, const ES04Values& values) {
    QStringList lines = {QStringLiteral("insert into ES04_STATS"),
                         QStringLiteral("("),
                         QStringLiteral("  ES04_ANNO, ES04_DATA, ES04_ORA"),
                         QStringLiteral(", ES04_01_11, ES04_12_22, ES04_23_33, ES04_34_44, ES04_45_55"),
                         QStringLiteral(", ES04_PARI, ES04_DISPARI, ES04_CONSECUTIVI, ES04_SOMMA"),
                         QStringLiteral(", ES04_DIST_MIN,  ES04_DIST_MAX, ES04_DIST_MED"),
                         QStringLiteral(", ES04_NUM1_RIT_POS, ES04_NUM1_FREQ_POS"),
                         QStringLiteral(", ES04_NUM2_RIT_POS, ES04_NUM2_FREQ_POS"),
                         QStringLiteral(", ES04_NUM3_RIT_POS, ES04_NUM3_FREQ_POS"),
                         QStringLiteral(", ES04_NUM4_RIT_POS, ES04_NUM4_FREQ_POS"),
                         QStringLiteral(", ES04_NUM5_RIT_POS, ES04_NUM5_FREQ_POS"),
                         QStringLiteral(") values ("),
                         QStringLiteral("  ") + SqlInteger(anno),
                         valueLine(SqlDateFormat(data)),
                         valueLine(SqlString(ora))};
    // These 12 values follow the column order from ES04_01_11 to ES04_DIST_MED.
    for (const qint64 value :
         {values.n01_11, values.n12_22, values.n23_33, values.n34_44, values.n45_55, values.pari, values.dispari,
          values.consecutivi, values.somma, values.distMin, values.distMax, values.distMed}) {
        lines.append(valueLine(SqlInteger(value)));
    }
    // The two arrays are interleaved because the columns go number by number: i = 0 writes
    // ES04_NUM1_RIT_POS, then ES04_NUM1_FREQ_POS. With the 12 values above and the 3 leading ones
    // this gives 25.
    for (int i = 0; i < 5; ++i) {
        lines.append(valueLine(SqlInteger(values.ritPos[i])));
        lines.append(valueLine(SqlInteger(values.freqPos[i])));
    }
    lines.append(QStringLiteral(");"));
    return DbStatement::Execute(DB.get(), DbStatement::Lines(lines), QStringLiteral("INSERT INTO ES04_STATS"));
}

std::unique_ptr<RecordSet> GetRs_ESXX(qint64 count) {
    QStringList lines = joinedDrawLines();
    lines.append(QStringLiteral("order by ES01_ANNO desc, ES01_DATA desc, ES01_ORA desc"));
    // A count of 0 adds no limit line, since "limit 0" would return no rows instead of the whole
    // table.
    if (count != 0) {
        lines.append(DbStatement::LimitLine(count));
    }
    return DbStatement::Select(DB.get(), DbStatement::Lines(lines));
}

std::unique_ptr<RecordSet> GetRs_ESXX_Anno(qint64 anno, bool newestFirst) {
    QStringList lines = joinedDrawLines();
    // The filter names the draw's own year; testing ES04_ANNO instead would drop draws that have
    // no statistics.
    lines.append(QStringLiteral("where ES01_ANNO = ") + SqlInteger(anno));
    lines.append(newestFirst ? QStringLiteral("order by ES01_DATA desc, ES01_ORA desc")
                             : QStringLiteral("order by ES01_DATA asc, ES01_ORA desc"));
    lines.append(QStringLiteral(";"));
    return DbStatement::Select(DB.get(), DbStatement::Lines(lines));
}

std::unique_ptr<RecordSet> GetRs_ESXXbyDateTime(const std::optional<DateTime>& data, const QString& ora) {
    QStringList lines = joinedDrawLines();
    lines.append(QStringLiteral("where ES01_DATA = ") + SqlDateFormat(data));
    lines.append(QStringLiteral("and ES01_ORA  = ") + SqlString(ora));
    // With no order given, SQLite is free to choose which row comes back if several share the date
    // and time.
    lines.append(QStringLiteral("limit 1;"));
    return DbStatement::Select(DB.get(), DbStatement::Lines(lines));
}

// An empty clause reads the whole table in no promised order.
std::unique_ptr<RecordSet> GetRs_ES01(const QString& clause) {
    const QString sql =
        DbStatement::Lines({QStringLiteral("select *"), QStringLiteral("from ES01_ESTRAZIONI"), clause});
    return DbStatement::Select(DB.get(), sql, QStringLiteral("mDB.GetRs_ES01 - "));
}

} // namespace mDB
