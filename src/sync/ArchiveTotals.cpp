/*
 * Keeps running sums over the stored draws, for the whole archive and by year, and turns them into
 * the aggregate columns. The first request for a total or a year runs one aggregate query and
 * keeps its result; later requests return the kept copy. Each added draw then updates the kept
 * sums in memory. Averages are worked out from the sums at the end, so rounding does not build up
 * from draw to draw.
 */
#include "sync/ArchiveTotals.h"

#include <algorithm>

#include "data/DbStatement.h"
#include "data/mDB.h"

namespace {

// The condition is joined straight onto the table name, so it must bring its own leading space, as
// year() does.
std::optional<ArchiveTotals::Sums> read(const QString& where) {
    DbSQLite* db = mDB::DB.get();
    const std::unique_ptr<RecordSet> rs = DbStatement::Select(
        db, DbStatement::Lines({QStringLiteral("select count(*) as N, sum(ES04_SOMMA) as S, min(ES04_SOMMA) as SMIN"),
                                QStringLiteral(", max(ES04_SOMMA) as SMAX, sum(ES04_DIST_MIN) as DMIN"),
                                QStringLiteral(", sum(ES04_DIST_MAX) as DMAX, sum(ES04_DIST_MED) as DMED"),
                                QStringLiteral("from ES04_STATS") + where + QStringLiteral(";")}));
    if (!rs) {
        return std::nullopt;
    }
    ArchiveTotals::Sums sums;
    // An aggregate query without grouping gives one row even when no draw matches. The count is
    // then 0 and the other columns are SQL NULL.
    sums.count = rs->field(QStringLiteral("N"))->integerValue();
    sums.somma = rs->field(QStringLiteral("S"))->integerValue();
    sums.sommaMin = rs->field(QStringLiteral("SMIN"))->integerValue();
    sums.sommaMax = rs->field(QStringLiteral("SMAX"))->integerValue();
    sums.distMin = rs->field(QStringLiteral("DMIN"))->integerValue();
    sums.distMax = rs->field(QStringLiteral("DMAX"))->integerValue();
    sums.distMed = rs->field(QStringLiteral("DMED"))->integerValue();
    return sums;
}

// SQLite's Round(avg(x), 0) over whole numbers: the sum as a real divided by the count, a half rounded up.
qint64 roundedAverage(qint64 sum, qint64 count) {
    // The cast cuts towards zero, so adding 0.5 rounds correctly only for sums that are not
    // negative: 7 over 2 gives 3.5, then 4. The count must be above zero.
    return static_cast<qint64>(static_cast<double>(sum) / static_cast<double>(count) + 0.5);
}

} // namespace

ArchiveTotals::Sums ArchiveTotals::Sums::plus(const mDB::ES04Values& figures) const {
    Sums sums = *this;
    // With no draw counted yet, the stored minimum of 0 is no real sum and would win every
    // comparison, so the first draw sets both ends.
    sums.sommaMin = count == 0 ? figures.somma : std::min(sommaMin, figures.somma);
    sums.sommaMax = count == 0 ? figures.somma : std::max(sommaMax, figures.somma);
    sums.count += 1;
    sums.somma += figures.somma;
    sums.distMin += figures.distMin;
    sums.distMax += figures.distMax;
    sums.distMed += figures.distMed;
    return sums;
}

// The values follow the field order of Aggregates. For example, sums of 140, 160 and 200 give 140,
// 200 and 500 / 3, rounded to 167.
ArchiveTotals::Aggregates ArchiveTotals::AggregatesOf(const Sums& sums) {
    return {sums.sommaMin,
            sums.sommaMax,
            roundedAverage(sums.somma, sums.count),
            roundedAverage(sums.distMin, sums.count),
            roundedAverage(sums.distMax, sums.count),
            roundedAverage(sums.distMed, sums.count)};
}

std::optional<ArchiveTotals::Sums> ArchiveTotals::total() {
    if (!m_total) {
        // A failed read leaves this unset, so the next call tries again.
        m_total = read(QString());
    }
    return m_total;
}

std::optional<ArchiveTotals::Sums> ArchiveTotals::year(qint64 anno) {
    if (const auto found = m_years.find(anno); found != m_years.end()) {
        return found->second;
    }
    const std::optional<Sums> sums = read(QStringLiteral(" where ES04_ANNO = ") + mDB::SqlInteger(anno));
    if (sums) {
        m_years.emplace(anno, *sums);
    }
    return sums;
}

// Sums not read yet are left alone, since their first read will find the draw in the table. For
// the same reason, sums first read between storing a draw and this call would count it twice.
void ArchiveTotals::add(qint64 anno, const mDB::ES04Values& figures) {
    if (m_total) {
        m_total = m_total->plus(figures);
    }
    if (const auto found = m_years.find(anno); found != m_years.end()) {
        found->second = found->second.plus(figures);
    }
}
