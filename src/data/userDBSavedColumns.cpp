#include "data/userDBSavedColumns.h"

#include "data/DbSQLite.h"
#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/Log.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace userDB {

namespace {

// How often a long read reports how far it has got.
constexpr qint64 kRowsPerProgress = 16384;
// The columns of the largest system there is, every column of the 55 numbers: a count given by a caller is not
// trusted beyond it.
constexpr qint64 kMostColumns = 3478761;
// The packed places that send the reader to the column's exact values.
constexpr quint8 kNumberAside = std::numeric_limits<quint8>::max();
constexpr qint32 kColumnNumberAside = std::numeric_limits<qint32>::min();

bool fitsPacked(qint64 number) {
    return number >= 0 && number < kNumberAside;
}

bool fitsPackedColumnNumber(qint64 columnNumber) {
    return columnNumber > kColumnNumberAside && columnNumber <= std::numeric_limits<qint32>::max();
}

// The stored values that no draw holds, counted for the one log line a read gives about them.
struct NumbersOutsideTheGame {
    qint64 count = 0;
    qint64 firstColumnNumber = 0;

    void note(qint64 columnNumber, const SavedColumns::Numbers& numbers) {
        for (const qint64 number : numbers) {
            if (number >= SavedColumns::kLowestNumber && number <= SavedColumns::kHighestNumber)
                continue;
            if (count++ == 0)
                firstColumnNumber = columnNumber;
        }
    }
};

// Whether the value read at that place of a column (0 the column number, 1 to 5 a number) may be stored as other
// than an integer. A text or a real reads as the integer it begins with, 0 when it has none, and a NULL as 0, so
// only a value outside what the program stores (column numbers from 1, numbers from 1 to 55) is looked at as text:
// looking at every value would cost a read of millions of columns a text per number.
bool mayBeStoredOtherwise(int place, qint64 value) {
    return place == 0 ? value < 1 : value < SavedColumns::kLowestNumber || value > SavedColumns::kHighestNumber;
}

// Keeps the database's text of each value of the column just appended that its number does not show.
void keepStoredTexts(const StreamRow& row, SavedColumns& columns, qint64 columnNumber,
                     const SavedColumns::Numbers& numbers) {
    for (int place = 0; place <= 5; ++place) {
        const qint64 value = place == 0 ? columnNumber : numbers[static_cast<size_t>(place - 1)];
        if (!mayBeStoredOtherwise(place, value))
            continue;
        const QString text = row.text(place);
        if (text != QString::number(value))
            columns.keepStoredText(place, text);
    }
}

// Logs what a whole read found unusual; the columns are kept as stored either way.
void logUnusual(qint64 idSistema, qint64 headerColumns, qsizetype columns, const NumbersOutsideTheGame& outside) {
    const QString prefix = QStringLiteral("userDB.readSystemColumns - system %1: ").arg(idSistema);
    if (headerColumns > 0 && headerColumns != columns)
        Log::write(prefix + QStringLiteral("%1 columns stored, the header records %2").arg(columns).arg(headerColumns));
    if (outside.count > 0) {
        Log::write(prefix + QStringLiteral("%1 numbers outside 1 to 55 kept as stored (the first in column %2)")
                                .arg(outside.count)
                                .arg(outside.firstColumnNumber));
    }
}

std::nullopt_t failedStatement(DbSQLite& db, QString* failure) {
    if (failure != nullptr)
        *failure = DbSQLite::PlainReason(db.errorCode(), db.errorMessage());
    return std::nullopt;
}

} // namespace

qint64 SavedColumns::columnNumber(qsizetype index) const {
    const qint32 packed = m_columnNumbers[static_cast<size_t>(index)];
    return packed != kColumnNumberAside ? packed : exactColumn(index).columnNumber;
}

SavedColumns::Numbers SavedColumns::numbers(qsizetype index) const {
    const PackedNumbers& packed = m_numbers[static_cast<size_t>(index)];
    Numbers numbers{};
    bool aside = false;
    for (size_t k = 0; k < packed.size(); ++k) {
        numbers[k] = packed[k];
        aside = aside || packed[k] == kNumberAside;
    }
    return aside ? exactColumn(index).numbers : numbers;
}

QString SavedColumns::valueText(qsizetype index, int place) const {
    const auto stored = std::lower_bound(m_texts.begin(), m_texts.end(), std::pair{index, place},
                                         [](const StoredText& text, const std::pair<qsizetype, int>& at) {
                                             return std::pair{text.index, text.place} < at;
                                         });
    if (stored != m_texts.end() && stored->index == index && stored->place == place)
        return stored->text;
    return QString::number(place == 0 ? columnNumber(index) : numbers(index)[static_cast<size_t>(place - 1)]);
}

const SavedColumns::ExactColumn& SavedColumns::exactColumn(qsizetype index) const {
    const auto found = std::lower_bound(m_exact.begin(), m_exact.end(), index,
                                        [](const ExactColumn& column, qsizetype i) { return column.index < i; });
    assert(found != m_exact.end() && found->index == index);
    return *found;
}

void SavedColumns::reserve(qsizetype count) {
    m_columnNumbers.reserve(static_cast<size_t>(count));
    m_numbers.reserve(static_cast<size_t>(count));
}

void SavedColumns::append(qint64 columnNumber, const Numbers& numbers) {
    bool exact = !fitsPackedColumnNumber(columnNumber);
    PackedNumbers packed{};
    for (size_t k = 0; k < numbers.size(); ++k) {
        const bool fits = fitsPacked(numbers[k]);
        packed[k] = fits ? static_cast<quint8>(numbers[k]) : kNumberAside;
        exact = exact || !fits;
    }
    if (exact)
        m_exact.push_back({size(), columnNumber, numbers});
    m_columnNumbers.push_back(fitsPackedColumnNumber(columnNumber) ? static_cast<qint32>(columnNumber)
                                                                   : kColumnNumberAside);
    m_numbers.push_back(packed);
}

void SavedColumns::keepStoredText(int place, const QString& text) {
    m_texts.push_back({size() - 1, place, text});
}

void SavedColumns::shrinkToFit() {
    m_columnNumbers.shrink_to_fit();
    m_numbers.shrink_to_fit();
    m_exact.shrink_to_fit();
    m_texts.shrink_to_fit();
}

std::optional<SavedColumns> readSystemColumns(qint64 idSistema, qint64 headerColumns, QString* failure) {
    if (!uDB) {
        DbStatement::LogMissingConnection();
        if (failure != nullptr)
            *failure = LastFailureReason();
        return std::nullopt;
    }
    return readSystemColumns(*uDB, idSistema, headerColumns, 0, {}, failure);
}

qint64 countSystemColumns(qint64 idSistema, qint64 atMost) {
    return DbStatement::CountUpTo(uDB.get(), QStringLiteral("SS02_COLONNE"),
                                  QStringLiteral("where SS02_ID_SS01 = ") + mDB::SqlInteger(idSistema), atMost,
                                  QStringLiteral("userDB.countSystemColumns - "));
}

std::optional<SavedColumns> readSystemColumns(DbSQLite& db, qint64 idSistema, qint64 headerColumns, qint64 rowsStored,
                                              const RowsRead& progress, QString* failure) {
    const QString where = QStringLiteral("where SS02_ID_SS01 = ") + mDB::SqlInteger(idSistema);
    const auto lock = db.lockStatement();
    // Reserving the exact size keeps the peak memory of a read of millions of columns at the list's own size; a
    // header that can be trusted spares the count's own pass over the columns.
    const bool headerTrusted = headerColumns > 0 && headerColumns >= rowsStored;
    const qint64 count =
        headerTrusted ? std::min(headerColumns, kMostColumns)
                      : DbStatement::SelectNumber(&db,
                                                  DbStatement::Lines({QStringLiteral("select count(*) as TOT"),
                                                                      QStringLiteral("from SS02_COLONNE"), where}),
                                                  QStringLiteral("TOT"));
    if (count < 0)
        return failedStatement(db, failure);
    SavedColumns columns;
    columns.reserve(count);
    NumbersOutsideTheGame outside;
    qint64 rowsRead = 0;
    bool stopped = false;
    // Every stored row is a column as it is stored: a NULL reads 0 and a text its leading integer, their own text
    // kept for the grid.
    const auto keep = [&](const StreamRow& row) {
        if (progress && ++rowsRead % kRowsPerProgress == 0 && !progress(rowsRead, count)) {
            stopped = true;
            return false;
        }
        const qint64 columnNumber = row.integer(0);
        const SavedColumns::Numbers numbers{row.integer(1), row.integer(2), row.integer(3), row.integer(4),
                                            row.integer(5)};
        outside.note(columnNumber, numbers);
        columns.append(columnNumber, numbers);
        keepStoredTexts(row, columns, columnNumber, numbers);
        return true;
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
    // A header that records more columns than are stored reserved room for them.
    columns.shrinkToFit();
    logUnusual(idSistema, headerColumns, columns.size(), outside);
    return columns;
}

} // namespace userDB
