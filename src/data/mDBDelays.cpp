// The outing delays of the numbers, their current delay and the delay forecast table.
#include "data/mDBStatistics.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/mDBTotals.h"

namespace mDB {

namespace {

// The first row's column as an integer, or 0 when the query failed or found nothing.
qint64 firstInteger(const QStringList& lines, const QString& column) {
    const std::unique_ptr<RecordSet> rs = DbStatement::Select(DB.get(), DbStatement::Lines(lines));
    const Field* field = rs ? rs->field(column) : nullptr;
    return field != nullptr ? field->integerValue() : 0;
}

std::unique_ptr<RecordSet> pronostico(const QString& filtro, const QString& ordine, DbSQLite* db) {
    QStringList lines = {
        QStringLiteral("select TMAIN.ST03_NUMBER as NUMERO"),
        QStringLiteral(", (Select T1.ST03_COUNT from ST03_NUMBERS As T1 where T1.ST03_NUMBER = TMAIN.ST03_NUMBER) "
                       "As NUM_USCITE"),
        QStringLiteral(", (Select ST05_RITARDO from ST05_NUM_RITARDI where ST05_NUMBER = TMAIN.ST03_NUMBER order by "
                       "ST05_RITARDO desc limit 1) As RIT_MASSIMO"),
        QStringLiteral(", (Select cast(avg(ST05_RITARDO) As Integer) from ST05_NUM_RITARDI where ST05_NUMBER = "
                       "TMAIN.ST03_NUMBER group by ST05_NUMBER) As RIT_MEDIO"),
        QStringLiteral(", 0 As ROTTURA"),
        QStringLiteral(", ("),
        QStringLiteral("(select UP01_LAST_COUNTER from UP01_SYNC order by UP01_LAST_ANNO desc, UP01_LAST_DATA desc, "
                       "UP01_LAST_ORA desc limit 1) -"),
        QStringLiteral("(select ES01_COUNTER"),
        QStringLiteral("from ES01_ESTRAZIONI"),
        QStringLiteral("where ES01_NUM1 = TMAIN.ST03_NUMBER"),
        QStringLiteral("or ES01_NUM2 = TMAIN.ST03_NUMBER"),
        QStringLiteral("or ES01_NUM3 = TMAIN.ST03_NUMBER"),
        QStringLiteral("or ES01_NUM4 = TMAIN.ST03_NUMBER"),
        QStringLiteral("or ES01_NUM5 = TMAIN.ST03_NUMBER"),
        QStringLiteral("order by ES01_COUNTER desc"),
        QStringLiteral("limit 1)"),
        QStringLiteral(") As RIT_ATTUALE"),
        QStringLiteral("from ST03_NUMBERS As TMAIN"),
    };
    if (!filtro.isEmpty()) {
        lines.append(filtro);
    }
    if (!ordine.isEmpty()) {
        lines.append(ordine);
    }
    return DbStatement::Select(db, DbStatement::Lines(lines));
}

} // namespace

// The delay chart passes "where ST05_NUMBER = <n> order by ST05_ID asc"; nothing from outside reaches the clause.
std::unique_ptr<RecordSet> GetRs_ST05(const QString& clause) {
    return DbStatement::Select(DB.get(), DbStatement::Lines({
                                             QStringLiteral("select *"),
                                             QStringLiteral("from ST05_NUM_RITARDI"),
                                             clause,
                                         }));
}

qint64 GetRs_ST05_TotUscite(qint64 n) {
    return firstInteger({QStringLiteral("select count(ST05_NUMBER) as TOTUSCITE"),
                         QStringLiteral("from ST05_NUM_RITARDI"),
                         QStringLiteral("where ST05_NUMBER = ") + SqlInteger(n)},
                        QStringLiteral("TOTUSCITE"));
}

qint64 GetRs_ST05_MaxValore(qint64 n) {
    return firstInteger({QStringLiteral("select ST05_RITARDO"), QStringLiteral("from ST05_NUM_RITARDI"),
                         QStringLiteral("where ST05_NUMBER = ") + SqlInteger(n),
                         QStringLiteral("order by ST05_RITARDO desc"), QStringLiteral("limit 1;")},
                        QStringLiteral("ST05_RITARDO"));
}

// The mean is read through the integer read of the field, which drops its fraction as RIT_MEDIO's cast does.
// Grouping makes a number without a delay at or above the minimum give no row, hence 0.
qint64 GetRs_ST05_ValoreMedio(qint64 n, qint64 minimo) {
    return firstInteger(
        {QStringLiteral("select avg(ST05_RITARDO) as VALMEDIO"), QStringLiteral("from ST05_NUM_RITARDI"),
         QStringLiteral("where ST05_NUMBER = ") + SqlInteger(n),
         QStringLiteral("and ST05_RITARDO >= ") + SqlInteger(minimo), QStringLiteral("group by ST05_NUMBER;")},
        QStringLiteral("VALMEDIO"));
}

// Each number's delays at or above its minimum are read from the index on number and delay, as in
// GetRs_ST05_ValoreMedio, so the cost is that of the per-number queries without their round trips.
std::unique_ptr<RecordSet> GetRs_ST05_PuntiDiRottura(const std::vector<std::pair<qint64, qint64>>& minimi,
                                                     DbSQLite& db) {
    if (minimi.empty()) {
        return nullptr;
    }
    QStringList values;
    for (const auto& [number, minimo] : minimi) {
        values.append(u'(' + SqlInteger(number) + QStringLiteral(", ") + SqlInteger(minimo) + u')');
    }
    return DbStatement::Select(
        &db, DbStatement::Lines({
                 QStringLiteral("with MINIMI (NUMERO, MINIMO) as (values ") + values.join(QStringLiteral(", ")) +
                     u')',
                 QStringLiteral("select NUMERO, (select avg(ST05_RITARDO) from ST05_NUM_RITARDI where ST05_NUMBER = "
                                "NUMERO and ST05_RITARDO >= MINIMO) as ROTTURA"),
                 QStringLiteral("from MINIMI"),
             }));
}

// Without a last-sync row the counter stays 0 and the result is negative.
qint64 GetRs_ST05_RitardoAttuale(qint64 n) {
    qint64 lastCounter = 0;
    if (const std::unique_ptr<RecordSet> sync = GetRs_UP01(); sync && sync->rowCount() > 0) {
        const Field* counter = sync->field(QStringLiteral("UP01_LAST_COUNTER"));
        lastCounter = counter != nullptr ? counter->integerValue() : 0;
    }
    if (!DB) {
        return -1;
    }
    const QString number = SqlInteger(n);
    const QString sql = DbStatement::Lines({
        QStringLiteral("select ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5, ES01_COUNTER"),
        QStringLiteral("from ES01_ESTRAZIONI"),
        QStringLiteral("where ES01_NUM1 = ") + number,
        QStringLiteral("or ES01_NUM2 = ") + number,
        QStringLiteral("or ES01_NUM3 = ") + number,
        QStringLiteral("or ES01_NUM4 = ") + number,
        QStringLiteral("or ES01_NUM5 = ") + number,
        QStringLiteral("order by ES01_COUNTER desc"),
        QStringLiteral("limit 1"),
        QStringLiteral(";"),
    });
    const auto lock = DB->lockStatement();
    const std::unique_ptr<RecordSet> newest = DB->select(sql);
    const Field* counter = newest && newest->rowCount() > 0 ? newest->field(QStringLiteral("ES01_COUNTER")) : nullptr;
    return counter != nullptr ? lastCounter - counter->integerValue() : -1;
}

// The forecast window passes one of its fixed filter and order clauses; nothing from outside reaches them.
std::unique_ptr<RecordSet> GetRsPronosticoRitardi(const QString& filtro, const QString& ordine) {
    return pronostico(filtro, ordine, DB.get());
}

std::unique_ptr<RecordSet> GetRsPronosticoRitardi(const QString& filtro, const QString& ordine, DbSQLite& db) {
    return pronostico(filtro, ordine, &db);
}

} // namespace mDB
