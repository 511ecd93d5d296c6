/*
 * Fills a copy of the shipped archive with generated draws and the statistics that belong to them.
 * Create copies the file and passes the open copy to Fill, which runs a Filler; UseCachedArchive
 * does this only when no current file is cached, then makes the result the program's database.
 * Filler works in one transaction: for each draw it reads the rankings and updates ST03_NUMBERS at
 * once, while other rows gather in memory. After the last draw it writes those rows, then the
 * totals that are computed from them, and last the sync row.
 */
#include "SyntheticArchive.h"

#include "SyntheticDraws.h"
#include "data/DbSQLite.h"
#include "data/DrawFigures.h"
#include "data/mDB.h"
#include "data/mDBStatistics.h"
#include "platform/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <unordered_map>

namespace SyntheticArchive {

namespace {

using mDB::SqlInteger;
using mDB::SqlString;

// Limits the length of one insert statement: 1200 rows go out as 500, 500 and 200.
constexpr int kRowsPerInsert = 500;

// The eight per-draw figures that the totals and year rows add up, in their column order.
using Counters = std::array<qint64, 8>;

// Outings of one number, over the archive or within one year.
struct Outings {
    qint64 count = 0;
    // Points into the vector of draws made in Filler::run, which has to stay alive and unchanged
    // until writeRows has read it. It is null until the first outing is counted.
    const Draw* last = nullptr;
};

struct YearNumber {
    qint64 anno;
    qint64 number;
    Outings outings;
};

// 1-based position of each number in a ranking; numbers without a row are absent.
std::unordered_map<qint64, qint64> positions(std::unique_ptr<RecordSet> ranking) {
    std::unordered_map<qint64, qint64> result;
    // A missing record set gives an empty map, which positionOf then reads as position 0 for any
    // number.
    if (!ranking) {
        return result;
    }
    // The field is fetched once and read again after each moveNext, so it is expected to follow
    // the current row.
    const Field* number = ranking->field(QStringLiteral("ST03_NUMBER"));
    for (qint64 position = 1; !ranking->eof(); ranking->moveNext(), ++position) {
        // emplace keeps the first entry, so a number listed twice would keep its better position.
        result.emplace(number->integerValue(), position);
    }
    return result;
}

// Positions start at 1, so 0 is free to mean that the number has no row in the ranking, as with a
// number not drawn before.
qint64 positionOf(const std::unordered_map<qint64, qint64>& ranking, qint64 number) {
    const auto found = ranking.find(number);
    return found != ranking.end() ? found->second : 0;
}

QString tuple(const QStringList& values) {
    return QStringLiteral("(") + values.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Stores the draws one at a time the way the archive update does, keeping what no later ranking reads in memory
// and writing it at the end.
class Filler {
public:
    Filler(DbSQLite& db, QString* error) : m_db(db), m_error(error) {}

    bool run(const Options& options) {
        DateTime lastDay;
        qint64 lastCounter = 0;
        if (!readArchive(lastDay, lastCounter)) {
            return false;
        }
        // The new draws continue where the archive's sync row stops: the first day is the one
        // after it, and a last counter of 100 makes 101 the first new one.
        const DateTime firstDay(lastDay.toQDate().addDays(1));
        // Outings keep pointers into this vector, so it must outlive writeRows and must not be
        // resized.
        const std::vector<Draw> draws = MakeDraws(options.draws, options.seed, firstDay, lastCounter + 1);
        Transaction transaction(m_db);
        for (size_t i = 0; i < draws.size(); ++i) {
            if (!storeDraw(draws[i], i)) {
                return false;
            }
        }
        // The order matters: writeTotals selects from the statistics rows that writeRows has just
        // inserted. With no draws there is no last one, so the sync row stays as it was.
        if (!writeRows() || !writeTotals() || (!draws.empty() && !writeLastSync(draws.back()))) {
            return false;
        }
        return transaction.commit() || fail(QStringLiteral("cannot commit: ") + m_db.errorMessage());
    }

private:
    // Returns false so that callers can write "step || fail(reason)". The reason is dropped when
    // the caller passed no error string.
    bool fail(const QString& reason) {
        if (m_error != nullptr) {
            *m_error = reason;
        }
        return false;
    }

    bool execute(const QString& sql) {
        // Only the first 400 characters of the statement go into the message, since a batch insert
        // can carry hundreds of rows.
        return m_db.execute(sql) || fail(m_db.errorMessage() + QStringLiteral("\n") + sql.left(400));
    }

    bool readArchive(DateTime& lastDay, qint64& lastCounter) {
        const std::unique_ptr<RecordSet> draws = m_db.select(QStringLiteral("select count(*) from ES01_ESTRAZIONI"));
        // Field indexes start at 1 here. An archive with draws is refused because the counts and
        // delays kept in memory start from nothing and would not include them.
        if (!draws || draws->idxField(1)->integerValue() != 0) {
            return fail(draws ? QStringLiteral("the archive holds draws already") : m_db.errorMessage());
        }
        // Picks the latest row by year, date and time. writeLastSync uses the same order, so it
        // updates the row that was read here.
        const std::unique_ptr<RecordSet> sync = m_db.select(
            QStringLiteral("select UP01_LAST_DATA, UP01_LAST_COUNTER from UP01_SYNC "
                           "order by UP01_LAST_ANNO desc, UP01_LAST_DATA desc, UP01_LAST_ORA desc limit 1"));
        // A failed query, an empty table and a row without a date all end as no value and are
        // refused below, since the first day is derived from this date.
        const std::optional<DateTime> day =
            sync && sync->rowCount() > 0 ? sync->idxField(1)->dateValue() : std::nullopt;
        if (!day) {
            return fail(QStringLiteral("the archive has no last-sync row with a date"));
        }
        lastDay = *day;
        lastCounter = sync->idxField(2)->integerValue();
        return true;
    }

    // The rank positions are read from the rankings as they stand before the draw is counted, then the draw is
    // counted in ST03_NUMBERS, as the archive update does; the rest only accumulates.
    bool storeDraw(const Draw& draw, size_t index) {
        const auto delayRanking = positions(mDB::GetRs_ST03_Ritardatari(999, m_db));
        const auto frequencyRanking = positions(mDB::GetRs_ST03_Frequenti(999, m_db));
        mDB::ES04Values figures = mDB::DrawFigures(draw.numeri);
        // The k-th rank belongs to the k-th number of the draw, and appendDrawRows relies on that
        // pairing.
        for (size_t k = 0; k < 5; ++k) {
            figures.ritPos[k] = positionOf(delayRanking, draw.numeri[k]);
            figures.freqPos[k] = positionOf(frequencyRanking, draw.numeri[k]);
        }
        appendDrawRows(draw, figures);
        add(m_total, mDB::CountedFigures(figures));
        // A year seen for the first time gets counters that start at zero, because the map
        // value-initialises a new entry.
        add(m_years[draw.anno], mDB::CountedFigures(figures));
        QString numbers;
        for (const qint64 n : draw.numeri) {
            Outings& outings = m_numbers[n];
            // The first outing creates the row with count 0, so that the update below finds a row
            // to change; an update alone would change nothing and report no error.
            if (outings.count == 0) {
                numbers += QStringLiteral("insert into ST03_NUMBERS (ST03_NUMBER, ST03_COUNT) values (%1, 0);\n")
                               .arg(SqlInteger(n));
            }
            // Counted before the update is built, so the first outing already writes 1.
            countOuting(outings, draw);
            // %2 appears twice because ST03_LAST and ST03_LAST_DATA both take the draw's date.
            // Passing all values in one arg call keeps a percent sign inside a value from being
            // taken for a placeholder.
            numbers += QStringLiteral("update ST03_NUMBERS set ST03_COUNT = %1, ST03_LAST = %2, ST03_LAST_ANNO = %3, "
                                      "ST03_LAST_DATA = %2, ST03_LAST_ORA = %4 where ST03_NUMBER = %5;\n")
                           .arg(SqlInteger(outings.count), mDB::SqlDateFormat(draw.data), SqlInteger(draw.anno),
                                SqlString(draw.ora), SqlInteger(n));
            countYearOuting(draw, n);
            countDelay(n, index);
        }
        // The changes of all five numbers go out together now and not with the buffered rows,
        // because the next draw's rankings are read from this table.
        return execute(numbers);
    }

    static void add(Counters& sum, const Counters& figures) {
        for (size_t i = 0; i < sum.size(); ++i) {
            sum[i] += figures[i];
        }
    }

    static void countOuting(Outings& outings, const Draw& draw) {
        ++outings.count;
        outings.last = &draw;
    }

    void countYearOuting(const Draw& draw, qint64 n) {
        // The index maps year and number to a place in m_yearNumbers. The size offered here is the
        // place the next push_back fills, and it is stored only when the pair is new. Places are
        // kept instead of pointers because the vector may move its elements as it grows.
        const auto [found, created] = m_yearNumberIndex.try_emplace({draw.anno, n}, m_yearNumbers.size());
        if (created) {
            m_yearNumbers.push_back({draw.anno, n, {}});
        }
        countOuting(m_yearNumbers[found->second].outings, draw);
    }

    // The draws stored strictly between the number's previous outing and this one.
    void countDelay(qint64 n, size_t index) {
        const auto previous = m_lastOuting.find(n);
        if (previous != m_lastOuting.end()) {
            // A number drawn at index 4 and again at index 9 gets 9 - 4 - 1 = 4, and one drawn
            // twice in a row gets 0. A first outing adds no row, as there is no earlier one to
            // count from.
            m_delays.append(tuple({SqlInteger(n), SqlInteger(static_cast<qint64>(index - previous->second - 1))}));
        }
        m_lastOuting[n] = index;
    }

    // Builds one value tuple for ES01_ESTRAZIONI and one for ES04_STATS, both opening with year,
    // date and time. The values are matched to columns by position alone, so a change of order
    // here needs the same change in the column lists of writeRows.
    void appendDrawRows(const Draw& draw, const mDB::ES04Values& f) {
        const QStringList key = {SqlInteger(draw.anno), mDB::SqlDateFormat(draw.data), SqlString(draw.ora)};
        QStringList drawValues = key;
        for (const qint64 n : draw.numeri) {
            drawValues.append(SqlInteger(n));
        }
        for (const qint64 n : draw.extra) {
            drawValues.append(SqlInteger(n));
        }
        drawValues.append(SqlInteger(draw.counter));
        m_drawRows.append(tuple(drawValues));
        QStringList statsValues = key;
        for (const qint64 value : {f.n01_11, f.n12_22, f.n23_33, f.n34_44, f.n45_55, f.pari, f.dispari, f.consecutivi,
                                   f.somma, f.distMin, f.distMax, f.distMed}) {
            statsValues.append(SqlInteger(value));
        }
        // For each number the delay position comes before the frequency position, as in the column
        // list.
        for (size_t k = 0; k < 5; ++k) {
            statsValues.append(SqlInteger(f.ritPos[k]));
            statsValues.append(SqlInteger(f.freqPos[k]));
        }
        m_statsRows.append(tuple(statsValues));
    }

    bool insertAll(const QString& head, const QStringList& rows) {
        // mid stops at the end of the list, so the last batch may be shorter. An empty list runs
        // no statement and counts as success, which covers a run in which no number came up twice
        // and no delay was recorded.
        for (qsizetype from = 0; from < rows.size(); from += kRowsPerInsert) {
            if (!execute(head + QStringLiteral(" values\n") +
                         rows.mid(from, kRowsPerInsert).join(QStringLiteral(",\n")) + QStringLiteral(";"))) {
                return false;
            }
        }
        return true;
    }

    bool writeRows() {
        QStringList yearNumbers;
        for (const YearNumber& row : m_yearNumbers) {
            // Safe to dereference: countYearOuting counts an outing right after it creates the
            // entry, so last is set for each row.
            const Draw& last = *row.outings.last;
            yearNumbers.append(tuple({SqlInteger(row.anno), SqlInteger(row.number), SqlInteger(row.outings.count),
                                      mDB::SqlDateFormat(last.data), SqlInteger(last.anno),
                                      mDB::SqlDateFormat(last.data), SqlString(last.ora)}));
        }
        // The inserts are chained, so the first failure skips the rest and its message is the one
        // the caller gets.
        return insertAll(QStringLiteral("insert into ES01_ESTRAZIONI (ES01_ANNO, ES01_DATA, ES01_ORA, ES01_NUM1, "
                                        "ES01_NUM2, ES01_NUM3, ES01_NUM4, ES01_NUM5, ES01_NUM1_EXT, ES01_NUM2_EXT, "
                                        "ES01_NUM3_EXT, ES01_NUM4_EXT, ES01_NUM5_EXT, ES01_COUNTER)"),
                         m_drawRows) &&
               insertAll(QStringLiteral("insert into ES04_STATS (ES04_ANNO, ES04_DATA, ES04_ORA, ES04_01_11, "
                                        "ES04_12_22, ES04_23_33, ES04_34_44, ES04_45_55, ES04_PARI, ES04_DISPARI, "
                                        "ES04_CONSECUTIVI, ES04_SOMMA, ES04_DIST_MIN, ES04_DIST_MAX, ES04_DIST_MED, "
                                        "ES04_NUM1_RIT_POS, ES04_NUM1_FREQ_POS, ES04_NUM2_RIT_POS, "
                                        "ES04_NUM2_FREQ_POS, ES04_NUM3_RIT_POS, ES04_NUM3_FREQ_POS, "
                                        "ES04_NUM4_RIT_POS, ES04_NUM4_FREQ_POS, ES04_NUM5_RIT_POS, "
                                        "ES04_NUM5_FREQ_POS)"),
                         m_statsRows) &&
               insertAll(QStringLiteral("insert into ST04_YEAR_NUMBERS (ST04_ANNO, ST04_NUMBER, ST04_COUNT, ST04_LAST, "
                                        "ST04_LAST_ANNO, ST04_LAST_DATA, ST04_LAST_ORA)"),
                         yearNumbers) &&
               insertAll(QStringLiteral("insert into ST05_NUM_RITARDI (ST05_NUMBER, ST05_RITARDO)"), m_delays);
    }

    // The sums and distances recomputed from the statistics rows, as the archive update does after each draw.
    static QString aggregates(const QString& prefix, const QString& filter) {
        const std::array<std::pair<const char*, const char*>, 6> columns = {{{"SOMMA_MIN", "Min(ES04_SOMMA)"},
                                                                             {"SOMMA_MAX", "Max(ES04_SOMMA)"},
                                                                             {"SOMMA_MED", "avg(ES04_SOMMA)"},
                                                                             {"DIST_MIN_MED", "avg(ES04_DIST_MIN)"},
                                                                             {"DIST_MAX_MED", "avg(ES04_DIST_MAX)"},
                                                                             {"DIST_MED", "avg(ES04_DIST_MED)"}}};
        QStringList assignments;
        // The filter is either empty, for the whole archive, or a where clause for one year that
        // brings its own leading space. Over no rows these aggregates are NULL in SQL, so the
        // column is set to NULL and not to 0.
        for (const auto& [column, aggregate] : columns) {
            assignments.append(QStringLiteral("%1%2 = Round((Select %3 from ES04_STATS%4),0)")
                                   .arg(prefix, QLatin1String(column), QLatin1String(aggregate), filter));
        }
        return assignments.join(QStringLiteral(", "));
    }

    static QString counterAssignments(const QString& prefix, const Counters& counters) {
        QStringList assignments;
        for (size_t i = 0; i < counters.size(); ++i) {
            const QString column = prefix + QLatin1String(mDB::kCountedFigureColumns[i]);
            // A row just inserted may hold NULL in its counters, and NULL + 5 stays NULL; coalesce
            // turns it into 0 first. Existing values are added to, not replaced, so running this
            // twice would count the draws twice.
            assignments.append(QStringLiteral("%1 = coalesce(%1, 0) + %2").arg(column, SqlInteger(counters[i])));
        }
        return assignments.join(QStringLiteral(", "));
    }

    bool writeTotals() {
        // The row is inserted only when it is missing, so the update that follows has a target
        // whether or not the archive came with one.
        QString sql = QStringLiteral("insert into ST01_TOTAL_STATS (ST01_ID) select 1 where not exists "
                                     "(select 1 from ST01_TOTAL_STATS where ST01_ID = 1);\n") +
                      QStringLiteral("update ST01_TOTAL_STATS set %1, %2 where ST01_ID = 1;\n")
                          .arg(counterAssignments(QStringLiteral("ST01_"), m_total),
                               aggregates(QStringLiteral("ST01_"), QString()));
        // Each year gets the same insert-if-missing and update pair, with the aggregates narrowed
        // to that year's rows. The statements run as one batch after the loop.
        for (const auto& [anno, counters] : m_years) {
            const QString year = SqlInteger(anno);
            sql += QStringLiteral("insert into ST02_YEAR_STATS (ST02_ANNO) select %1 where not exists "
                                  "(select 1 from ST02_YEAR_STATS where ST02_ANNO = %1);\n")
                       .arg(year);
            sql += QStringLiteral("update ST02_YEAR_STATS set %1, %2 where ST02_ANNO = %3;\n")
                       .arg(counterAssignments(QStringLiteral("ST02_"), counters),
                            aggregates(QStringLiteral("ST02_"), QStringLiteral(" where ES04_ANNO = ") + year), year);
        }
        return execute(sql);
    }

    bool writeLastSync(const Draw& last) {
        // The subquery narrows the update to the latest row; other sync rows keep their values.
        return execute(QStringLiteral("update UP01_SYNC set UP01_LAST_ANNO = %1, UP01_LAST_DATA = %2, "
                                      "UP01_LAST_ORA = %3, UP01_LAST_COUNTER = %4 where rowid = (select rowid from "
                                      "UP01_SYNC order by UP01_LAST_ANNO desc, UP01_LAST_DATA desc, UP01_LAST_ORA "
                                      "desc limit 1);")
                           .arg(SqlInteger(last.anno), mDB::SqlDateFormat(last.data), SqlString(last.ora),
                                SqlInteger(last.counter)));
    }

    DbSQLite& m_db;
    QString* m_error;
    // The three lists hold finished value tuples, ready to be joined into insert statements.
    QStringList m_drawRows;
    QStringList m_statsRows;
    QStringList m_delays;
    Counters m_total{};
    std::map<qint64, Counters> m_years;
    std::unordered_map<qint64, Outings> m_numbers;
    std::map<std::pair<qint64, qint64>, size_t> m_yearNumberIndex;
    std::vector<YearNumber> m_yearNumbers;
    // Index of the latest draw in which each number came up; countDelay reads the old value before
    // replacing it.
    std::unordered_map<qint64, size_t> m_lastOuting;
};

} // namespace

QString ShippedArchivePath() {
    // The macro has to expand to a plain string literal, as QStringLiteral takes nothing else.
    return QStringLiteral(DORVANE_SHIPPED_ARCHIVE);
}

QString DefaultFileName(const Options& options) {
    // Both options are part of the name, so 1000 draws with seed 7 give
    // synthetic-archive-1000-seed-7.s3db and other options get a file of their own.
    return QStringLiteral("synthetic-archive-%1-seed-%2.s3db").arg(options.draws).arg(options.seed);
}

bool Create(const QString& shippedArchive, const QString& target, const Options& options, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    // An existing target is refused before anything is written, so the removal further down can
    // only hit the copy made here.
    if (QFile::exists(target)) {
        return fail(QStringLiteral("%1 exists already").arg(target));
    }
    if (!QFile::copy(shippedArchive, target)) {
        return fail(QStringLiteral("cannot copy %1 to %2").arg(shippedArchive, target));
    }
    // The copy takes over the permissions of the source, so a read-only shipped file would give a
    // target that cannot be filled.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    DbSQLite db;
    db.setDatabaseFile(target);
    const bool filled = (db.Connect() || fail(db.errorMessage())) && Fill(db, options, error);
    // Closed before the removal, because some systems refuse to delete a file that is still open.
    db.Close();
    if (!filled) {
        QFile::remove(target);
    }
    return filled;
}

bool Fill(DbSQLite& db, const Options& options, QString* error) {
    return Filler(db, error).run(options);
}

bool UseCachedArchive(const QString& cacheFolder, const Options& options, QString* error) {
    const QString path = QDir(cacheFolder).filePath(DefaultFileName(options));
    // The requested archive is already the program's database, so it is kept as it is, without
    // looking at file times.
    if (mDB::DB && mDB::DB->databaseFile() == path) {
        return true;
    }
    // A cached file older than the shipped one was built from an earlier copy. It has to be
    // removed here, since Create refuses a target that exists.
    if (QFileInfo(path).lastModified() < QFileInfo(ShippedArchivePath()).lastModified()) {
        QFile::remove(path);
    }
    if (!QFile::exists(path) && !(QDir().mkpath(cacheFolder) && Create(ShippedArchivePath(), path, options, error))) {
        return false;
    }
    mDB::DB = std::make_unique<DbSQLite>();
    mDB::DB->setDatabaseFile(path);
    // Opened read-only so that whoever uses the archive leaves the cached file unchanged for the
    // next run.
    if (!mDB::DB->Connect(Database::OpenMode::ReadOnly)) {
        if (error != nullptr) {
            *error = QStringLiteral("cannot open %1: %2").arg(path, mDB::DB->errorMessage());
        }
        return false;
    }
    return true;
}

} // namespace SyntheticArchive
