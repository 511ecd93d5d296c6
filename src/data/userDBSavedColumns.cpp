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

// A stored value as the player may recognise it in a message.
QString shownValue(const StreamRow& row, int column) {
    return row.isNull(column) ? QStringLiteral("un valore vuoto") : u'"' + row.text(column).left(20) + u'"';
}

// Why a stored row is no column of a system, in plain words; none when it is one, its numbers then in numbers.
std::optional<QString> whatIsWrong(const StreamRow& row, SavedColumns::Numbers& numbers) {
    const qint64 columnNumber = row.integer(0);
    if (!isColumnNumber(columnNumber))
        return QStringLiteral("una colonna porta il numero d'ordine %1, che non è valido").arg(shownValue(row, 0));
    for (int k = 0; k < 5; ++k) {
        const qint64 number = row.integer(k + 1);
        if (number < kLowestNumber || number > kHighestNumber) {
            return QStringLiteral("la colonna %1 contiene %2 al posto di un numero da 1 a 55")
                .arg(columnNumber)
                .arg(shownValue(row, k + 1));
        }
        numbers[static_cast<size_t>(k)] = static_cast<quint8>(number);
    }
    return std::nullopt;
}

// Logs why the columns of the system cannot be read and hands the reason to the caller that wants it.
std::nullopt_t unreadable(qint64 idSistema, const QString& plainReason, QString* failure) {
    Log::write(QStringLiteral("userDB.readSystemColumns - system %1: ").arg(idSistema) + plainReason);
    if (failure != nullptr)
        *failure = plainReason;
    return std::nullopt;
}

std::nullopt_t failedStatement(DbSQLite& db, QString* failure) {
    if (failure != nullptr)
        *failure = DbSQLite::PlainReason(db.errorCode(), db.errorMessage());
    return std::nullopt;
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

std::optional<SavedColumns> readSystemColumns(qint64 idSistema, qint64 headerColumns, QString* failure) {
    if (!uDB) {
        DbStatement::LogMissingConnection();
        if (failure != nullptr)
            *failure = LastFailureReason();
        return std::nullopt;
    }
    return readSystemColumns(*uDB, idSistema, headerColumns, {}, failure);
}

std::optional<SavedColumns> readSystemColumns(DbSQLite& db, qint64 idSistema, qint64 headerColumns,
                                              const ReadProgress& progress, QString* failure) {
    const QString where = QStringLiteral("where SS02_ID_SS01 = ") + mDB::SqlInteger(idSistema);
    const auto lock = db.lockStatement();
    // Reserving the exact size keeps the peak memory of a read of millions of columns at the list's own size; the
    // header's count spares the count's own pass over the columns.
    const qint64 count =
        headerColumns > 0 ? std::min(headerColumns, kMostColumns)
                          : DbStatement::SelectNumber(&db,
                                                      DbStatement::Lines({QStringLiteral("select count(*) as TOT"),
                                                                          QStringLiteral("from SS02_COLONNE"), where}),
                                                      QStringLiteral("TOT"));
    if (count < 0)
        return failedStatement(db, failure);
    SavedColumns columns;
    columns.reserve(count);
    std::optional<QString> wrong;
    qint64 rowsRead = 0;
    bool stopped = false;
    const auto keep = [&](const StreamRow& row) {
        if (progress && ++rowsRead % kRowsPerProgress == 0 && !progress(rowsRead)) {
            stopped = true;
            return false;
        }
        SavedColumns::Numbers numbers{};
        wrong = whatIsWrong(row, numbers);
        if (!wrong)
            columns.append(static_cast<qint32>(row.integer(0)), numbers);
        return !wrong;
    };
    const QString sql =
        DbStatement::Lines({QStringLiteral("select SS02_NCOL, SS02_NUM1, SS02_NUM2, SS02_NUM3, SS02_NUM4, SS02_NUM5"),
                            QStringLiteral("from SS02_COLONNE"), where, QStringLiteral("order by SS02_NCOL asc")});
    if (!db.stream(sql, keep)) {
        Log::write(DbStatement::ErrorLine(QString(), db.errorCode(), db.errorMessage()));
        return failedStatement(db, failure);
    }
    if (stopped)
        return std::nullopt;
    if (wrong)
        return unreadable(idSistema, *wrong, failure);
    if (columns.size() < headerColumns) {
        return unreadable(
            idSistema,
            QStringLiteral("nel file ci sono solo %1 delle %2 colonne salvate").arg(columns.size()).arg(headerColumns),
            failure);
    }
    return columns;
}

} // namespace userDB
