#include "data/userDBSavedColumns.h"

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/Log.h"

#include <algorithm>
#include <limits>

namespace userDB {

namespace {

constexpr qint64 kLowestNumber = 1;
constexpr qint64 kHighestNumber = 55;
// How often a long read reports how far it has got.
constexpr qint64 kRowsPerProgress = 16384;
// The columns of the largest system there is, every column of the 55 numbers: a count given by a caller is not
// trusted beyond it.
constexpr qint64 kMostColumns = 3478761;

bool isColumnNumber(qint64 value) {
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

} // namespace

void SavedColumns::reserve(qsizetype count) {
    m_columnNumbers.reserve(static_cast<size_t>(count));
    m_numbers.reserve(static_cast<size_t>(count));
}

void SavedColumns::append(qint32 columnNumber, const Numbers& numbers) {
    m_columnNumbers.push_back(columnNumber);
    m_numbers.push_back(numbers);
}

std::optional<SavedColumns> readSystemColumns(qint64 idSistema) {
    if (!uDB) {
        DbStatement::LogMissingConnection();
        return std::nullopt;
    }
    return readSystemColumns(*uDB, idSistema, 0, {});
}

std::optional<SavedColumns> readSystemColumns(DbSQLite& db, qint64 idSistema, qint64 expectedColumns,
                                              const ReadProgress& progress) {
    const QString where = QStringLiteral("where SS02_ID_SS01 = ") + mDB::SqlInteger(idSistema);
    // Reserving the exact size keeps the peak memory of a read of millions of columns at the list's own size; a
    // caller that knows the count spares the count's own pass over the columns.
    const qint64 count =
        expectedColumns > 0
            ? std::min(expectedColumns, kMostColumns)
            : DbStatement::SelectNumber(&db,
                                        DbStatement::Lines({QStringLiteral("select count(*) as TOT"),
                                                            QStringLiteral("from SS02_COLONNE"), where}),
                                        QStringLiteral("TOT"));
    if (count < 0) {
        return std::nullopt;
    }
    SavedColumns columns;
    columns.reserve(count);
    qint64 skipped = 0;
    qint64 firstSkipped = 0;
    qint64 rowsRead = 0;
    bool stopped = false;
    const auto keep = [&](const StreamRow& row) {
        if (progress && ++rowsRead % kRowsPerProgress == 0 && !progress(rowsRead)) {
            stopped = true;
            return false;
        }
        const qint64 columnNumber = row.integer(0);
        SavedColumns::Numbers numbers{};
        bool valid = isColumnNumber(columnNumber);
        for (int k = 0; k < 5 && valid; ++k) {
            const qint64 number = row.integer(k + 1);
            valid = number >= kLowestNumber && number <= kHighestNumber;
            numbers[static_cast<size_t>(k)] = static_cast<quint8>(number);
        }
        if (valid) {
            columns.append(static_cast<qint32>(columnNumber), numbers);
        } else if (skipped++ == 0) {
            firstSkipped = columnNumber;
        }
        return true;
    };
    const QString sql = DbStatement::Lines(
        {QStringLiteral("select SS02_NCOL, SS02_NUM1, SS02_NUM2, SS02_NUM3, SS02_NUM4, SS02_NUM5"),
         QStringLiteral("from SS02_COLONNE"), where, QStringLiteral("order by SS02_NCOL asc")});
    const auto lock = db.lockStatement();
    if (!db.stream(sql, keep)) {
        Log::write(DbStatement::ErrorLine(QString(), db.errorCode(), db.errorMessage()));
        return std::nullopt;
    }
    if (stopped) {
        return std::nullopt;
    }
    if (skipped > 0) {
        Log::write(QStringLiteral("userDB.readSystemColumns - system %1: %2 columns left out, not five numbers "
                                  "from 1 to 55 (first: column %3)")
                       .arg(idSistema)
                       .arg(skipped)
                       .arg(firstSkipped));
    }
    return columns;
}

} // namespace userDB
