#include "sync/DrawStore.h"

#include <array>
#include <memory>

#include "data/DbStatement.h"
#include "data/DrawFigures.h"
#include "data/mDB.h"
#include "data/mDBTotals.h"
#include "platform/Transaction.h"
#include "sync/ArchiveTotals.h"
#include "sync/RankLookup.h"

namespace DrawStore {

namespace {

// The key columns of a draw as a row value, for comparisons that the (year, date, time) index serves.
const QString drawKey = QStringLiteral("(ES01_ANNO, ES01_DATA, ES01_ORA)");

QString keyValue(qint64 anno, const QString& data, const QString& ora) {
    return QStringLiteral("(") + mDB::SqlInteger(anno) + QStringLiteral(", ") + mDB::SqlString(data) +
           QStringLiteral(", ") + mDB::SqlString(ora) + QStringLiteral(")");
}

// Collects the first failure of a store so that the caller can report it and roll the draw back.
class Failure {
public:
    explicit Failure(StoreFailure* failure) : m_failure(failure) {}

    bool fail(const QString& step) {
        if (m_failure != nullptr) {
            const DbSQLite* db = mDB::DB.get();
            const bool databaseError = db != nullptr && db->error();
            *m_failure = StoreFailure{step, databaseError ? db->errorCode() : 0,
                                      databaseError ? db->errorMessage().trimmed() : QString()};
        }
        return false;
    }

private:
    StoreFailure* m_failure;
};

// Adds the draw's eight counted figures to the totals row or a year's row (prefix "ST01_" or "ST02_") and sets
// its six sum and distance aggregates, which take the draw into account.
bool addFigures(RecordSet& row, const QString& prefix, const mDB::ES04Values& v, const ArchiveTotals::Sums& sums) {
    const std::array<qint64, 8> counters = mDB::CountedFigures(v);
    const ArchiveTotals::Aggregates a = ArchiveTotals::AggregatesOf(sums);
    const std::pair<const char*, qint64> aggregates[] = {{"SOMMA_MIN", a.sommaMin},      {"SOMMA_MAX", a.sommaMax},
                                                         {"SOMMA_MED", a.sommaMed},      {"DIST_MIN_MED", a.distMinMed},
                                                         {"DIST_MAX_MED", a.distMaxMed}, {"DIST_MED", a.distMed}};
    row.edit();
    for (size_t i = 0; i < counters.size(); ++i) {
        Field* field = row.field(prefix + QLatin1String(mDB::kCountedFigureColumns[i]));
        if (field == nullptr) {
            return false;
        }
        field->setIntegerValue(field->integerValue() + counters[i]);
    }
    for (const auto& [name, value] : aggregates) {
        Field* field = row.field(prefix + QLatin1String(name));
        if (field == nullptr) {
            return false;
        }
        field->setIntegerValue(value);
    }
    return row.update();
}

// Counts one outing on a number's row or its year-and-number row (prefix "ST03_" or "ST04_").
bool countOuting(RecordSet& row, const QString& prefix, const DrawPage::ParsedDraw& draw) {
    Field* count = row.field(prefix + QStringLiteral("COUNT"));
    Field* last = row.field(prefix + QStringLiteral("LAST"));
    Field* lastAnno = row.field(prefix + QStringLiteral("LAST_ANNO"));
    Field* lastData = row.field(prefix + QStringLiteral("LAST_DATA"));
    Field* lastOra = row.field(prefix + QStringLiteral("LAST_ORA"));
    if (count == nullptr || last == nullptr || lastAnno == nullptr || lastData == nullptr || lastOra == nullptr) {
        return false;
    }
    row.edit();
    count->setIntegerValue(count->integerValue() + 1);
    last->setDateValue(draw.data);
    lastAnno->setIntegerValue(draw.anno);
    lastData->setDateValue(draw.data);
    lastOra->setStringValue(draw.ora);
    return row.update();
}

// Reads a row, creating it first when it is missing.
template <typename Read, typename Create> std::unique_ptr<RecordSet> readOrCreate(Read read, Create create) {
    std::unique_ptr<RecordSet> row = read();
    if (!row && create()) {
        row = read();
    }
    return row;
}

// The totals row and the year's row. Their aggregates are those that recomputing them over every per-draw
// statistics row would give, carried forward from the sums before this draw instead of read again for every draw.
bool storeTotals(const DrawPage::ParsedDraw& draw, const mDB::ES04Values& figures, const ArchiveTotals::Sums& all,
                 const ArchiveTotals::Sums& year, Failure& failure) {
    std::unique_ptr<RecordSet> row = readOrCreate([] { return mDB::GetRs_ST01(); }, [] { return mDB::Insert_ST01(); });
    if (!row || !addFigures(*row, QStringLiteral("ST01_"), figures, all.plus(figures))) {
        return failure.fail(QStringLiteral("ST01_TOTAL_STATS"));
    }
    row = readOrCreate([&] { return mDB::GetRs_ST02(draw.anno); }, [&] { return mDB::Insert_ST02(draw.anno); });
    if (!row || !addFigures(*row, QStringLiteral("ST02_"), figures, year.plus(figures))) {
        return failure.fail(QStringLiteral("ST02_YEAR_STATS"));
    }
    return true;
}

bool storeNumbers(const DrawPage::ParsedDraw& draw, Failure& failure) {
    for (qint64 n : draw.numbers.numeri) {
        std::unique_ptr<RecordSet> row =
            readOrCreate([n] { return mDB::GetRs_ST03(n); }, [n] { return mDB::Insert_ST03(n, 0); });
        if (!row || !countOuting(*row, QStringLiteral("ST03_"), draw)) {
            return failure.fail(QStringLiteral("ST03_NUMBERS %1").arg(n));
        }
    }
    for (qint64 n : draw.numbers.numeri) {
        std::unique_ptr<RecordSet> row = readOrCreate([&] { return mDB::GetRs_ST04(draw.anno, n); },
                                                      [&] { return mDB::Insert_ST04(draw.anno, n, 0); });
        if (!row || !countOuting(*row, QStringLiteral("ST04_"), draw)) {
            return failure.fail(QStringLiteral("ST04_YEAR_NUMBERS %1").arg(n));
        }
    }
    return true;
}

// The outing delay of a drawn number: how many stored draws lie between its previous outing and this draw. The
// previous outing is found by walking the (year, date, time) index back from this draw, so the cost follows the
// delay, not the size of the archive. Writes nothing for a first outing.
bool storeDelay(const DrawPage::ParsedDraw& draw, qint64 n, Failure& failure) {
    DbSQLite* db = mDB::DB.get();
    const QString current = keyValue(draw.anno, draw.data.sqlDate(), draw.ora);
    const QString number = mDB::SqlInteger(n);
    const std::unique_ptr<RecordSet> previous = DbStatement::Select(
        db,
        DbStatement::Lines(
            {QStringLiteral("select ES01_ANNO, ES01_DATA, ES01_ORA"), QStringLiteral("from ES01_ESTRAZIONI"),
             QStringLiteral("where ") + drawKey + QStringLiteral(" < ") + current,
             QStringLiteral("and ") + number +
                 QStringLiteral(" in (ES01_NUM1, ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5)"),
             QStringLiteral("order by ES01_ANNO desc, ES01_DATA desc, ES01_ORA desc"), QStringLiteral("limit 1;")}));
    if (!previous) {
        return db->error() ? failure.fail(QStringLiteral("ST05_NUM_RITARDI %1").arg(n)) : true;
    }
    const QString before = keyValue(previous->field(QStringLiteral("ES01_ANNO"))->integerValue(),
                                    previous->field(QStringLiteral("ES01_DATA"))->stringValue(),
                                    previous->field(QStringLiteral("ES01_ORA"))->stringValue());
    const qint64 delay = DbStatement::SelectNumber(
        db,
        DbStatement::Lines({QStringLiteral("select count(*) as RITARDO"), QStringLiteral("from ES01_ESTRAZIONI"),
                            QStringLiteral("where ") + drawKey + QStringLiteral(" > ") + before,
                            QStringLiteral("and ") + drawKey + QStringLiteral(" < ") + current + QStringLiteral(";")}),
        QStringLiteral("RITARDO"));
    if (delay < 0 || !DbStatement::Execute(
                         db,
                         DbStatement::Lines({QStringLiteral("insert into ST05_NUM_RITARDI"),
                                             QStringLiteral("(ST05_NUMBER, ST05_RITARDO)"), QStringLiteral("values"),
                                             QStringLiteral("(") + number + QStringLiteral(", ") +
                                                 mDB::SqlInteger(delay) + QStringLiteral(")"),
                                             QStringLiteral(";")}),
                         QString(), QStringLiteral("wSync.tmrSync3.ElabEstrazione.Action - Error: "))) {
        return failure.fail(QStringLiteral("ST05_NUM_RITARDI %1").arg(n));
    }
    return true;
}

bool storeLastSync(const DrawPage::ParsedDraw& draw, qint64 counter, Failure& failure) {
    std::unique_ptr<RecordSet> mark = mDB::GetRs_UP01();
    if (!mark) {
        // Without the mark a later run could not tell this draw was stored, and would store it again.
        return failure.fail(QStringLiteral("UP01_SYNC"));
    }
    Field* anno = mark->field(QStringLiteral("UP01_LAST_ANNO"));
    Field* data = mark->field(QStringLiteral("UP01_LAST_DATA"));
    Field* ora = mark->field(QStringLiteral("UP01_LAST_ORA"));
    Field* lastCounter = mark->field(QStringLiteral("UP01_LAST_COUNTER"));
    if (anno == nullptr || data == nullptr || ora == nullptr || lastCounter == nullptr) {
        return failure.fail(QStringLiteral("UP01_SYNC"));
    }
    mark->edit();
    anno->setIntegerValue(draw.anno);
    data->setStringValue(draw.data.sqlDate());
    ora->setStringValue(draw.ora);
    lastCounter->setIntegerValue(counter);
    return mark->update() || failure.fail(QStringLiteral("UP01_SYNC"));
}

} // namespace

QString StoreFailure::technical() const {
    return errorCode != 0 ? QStringLiteral("%1 (%2 - %3)").arg(step).arg(errorCode).arg(errorMessage) : step;
}

QString StoreFailure::plain() const {
    return errorCode != 0 ? DbSQLite::PlainReason(errorCode, errorMessage)
                          : QStringLiteral("l'archivio non contiene ciò che serve (%1)").arg(step);
}

bool StoreDraw(const DrawPage::ParsedDraw& draw, qint64 counter, RankLookup& ranks, ArchiveTotals& totals,
               StoreFailure* storeFailure) {
    Failure failure(storeFailure);
    DbSQLite* db = mDB::DB.get();
    if (db == nullptr) {
        return failure.fail(QStringLiteral("mDB.DB"));
    }
    // Other threads wait while the draw is stored, so no statement of theirs falls inside its transaction.
    const auto lock = db->lockStatement();
    Transaction transaction(*db);
    if (!transaction.isActive()) {
        return failure.fail(QStringLiteral("BEGIN"));
    }
    // The sums as they stand before this draw; read once per holder, then carried forward.
    const std::optional<ArchiveTotals::Sums> all = totals.total();
    const std::optional<ArchiveTotals::Sums> year = totals.year(draw.anno);
    if (!all || !year) {
        return failure.fail(QStringLiteral("ES04_STATS"));
    }
    const auto& n = draw.numbers.numeri;
    const auto& e = draw.numbers.numeriExt;
    if (!mDB::Insert_ES01(draw.anno, draw.data, draw.ora, n[0], n[1], n[2], n[3], n[4], e[0], e[1], e[2], e[3], e[4],
                          counter)) {
        return failure.fail(QStringLiteral("Insert_ES01"));
    }
    mDB::ES04Values figures = mDB::DrawFigures(n);
    // Nothing of the rankings changes until the draw is counted, below: each list is refilled once and gives the ranks
    // of all five numbers. A rank read from a ranking that failed would be stored as 0, silently wrong.
    if (!ranks.RefreshRitardatari()) {
        return failure.fail(QStringLiteral("ST03_NUMBERS Ritardatari"));
    }
    if (!ranks.RefreshFrequenti()) {
        return failure.fail(QStringLiteral("ST03_NUMBERS Frequenti"));
    }
    for (int k = 0; k < 5; ++k) {
        figures.ritPos[k] = ranks.GetPosRitardo(n[k]);
        figures.freqPos[k] = ranks.GetPosFrequenza(n[k]);
    }
    if (!mDB::Insert_ES04(draw.anno, draw.data, draw.ora, figures)) {
        return failure.fail(QStringLiteral("Insert_ES04"));
    }
    if (!storeTotals(draw, figures, *all, *year, failure) || !storeNumbers(draw, failure)) {
        return false;
    }
    for (qint64 number : n) {
        if (!storeDelay(draw, number, failure)) {
            return false;
        }
    }
    if (!storeLastSync(draw, counter, failure)) {
        return false;
    }
    if (!transaction.commit()) {
        return failure.fail(QStringLiteral("COMMIT"));
    }
    totals.add(draw.anno, figures);
    return true;
}

} // namespace DrawStore
