// The numbers of the last draws that the algorithm rules select from.
#include "data/mDBStatistics.h"

#include "data/DbStatement.h"
#include "data/mDB.h"
#include "data/mDBStatisticsText.h"

#include <algorithm>
#include <unordered_set>

namespace mDB {

namespace {

// Draws a to b of a table, newest first by year and date; two draws of one date come in SQLite's order.
std::unique_ptr<RecordSet> drawRange(const QString& table, const QString& orderLine, qint64 a, qint64 b) {
    return DbStatement::Select(DB.get(), DbStatement::Lines({
                                             QStringLiteral("select *"),
                                             QStringLiteral("from ") + table,
                                             orderLine,
                                             StatisticsText::RangeLimitLine(a, b),
                                         }));
}

// The five integer columns of every row, row by row and in the order given.
std::vector<qint64> fiveColumns(RecordSet& rs, const QString& pattern) {
    std::vector<qint64> values;
    std::array<const Field*, 5> fields{};
    for (int k = 0; k < 5; ++k) {
        fields[static_cast<size_t>(k)] = rs.field(pattern.arg(k + 1));
    }
    for (; !rs.eof(); rs.moveNext()) {
        for (const Field* field : fields) {
            values.push_back(field != nullptr ? field->integerValue() : 0);
        }
    }
    return values;
}

// The numbers standing now at the ranks stored for the draws a to b, in rank order and each once. A stored value
// that is no rank of the current ranking (0 for a number then unranked) adds nothing.
std::vector<qint64> numbersAtStoredRanks(const QString& rankPattern, std::unique_ptr<RecordSet> (*ranking)(qint64),
                                         qint64 a, qint64 b) {
    const std::unique_ptr<RecordSet> draws =
        drawRange(QStringLiteral("ES04_STATS"), QStringLiteral("order by ES04_ANNO desc, ES04_DATA desc"), a, b);
    if (!draws) {
        return {};
    }
    const std::vector<qint64> storedRanks = fiveColumns(*draws, rankPattern);
    const std::unordered_set<qint64> wanted(storedRanks.begin(), storedRanks.end());
    const std::unique_ptr<RecordSet> current = ranking(0);
    if (!current) {
        return {};
    }
    std::vector<qint64> numbers;
    const Field* number = current->field(QStringLiteral("ST03_NUMBER"));
    for (qint64 rank = 1; !current->eof(); current->moveNext(), ++rank) {
        const qint64 value = number != nullptr ? number->integerValue() : 0;
        if (wanted.count(rank) != 0 && std::find(numbers.begin(), numbers.end(), value) == numbers.end()) {
            numbers.push_back(value);
        }
    }
    return numbers;
}

} // namespace

std::vector<qint64> GetRs_UltimeEstrazioniDaA(qint64 a, qint64 b) {
    const std::unique_ptr<RecordSet> draws =
        drawRange(QStringLiteral("ES01_ESTRAZIONI"), QStringLiteral("order by ES01_ANNO desc, ES01_DATA desc"), a, b);
    return draws ? fiveColumns(*draws, QStringLiteral("ES01_NUM%1")) : std::vector<qint64>{};
}

std::vector<qint64> GetRs_UltimeEstrazioniPosRitardoDaA(qint64 a, qint64 b) {
    return numbersAtStoredRanks(QStringLiteral("ES04_NUM%1_RIT_POS"), &GetRs_ST03_Ritardatari, a, b);
}

std::vector<qint64> GetRs_UltimeEstrazioniPosFrequenzaDaA(qint64 a, qint64 b) {
    return numbersAtStoredRanks(QStringLiteral("ES04_NUM%1_FREQ_POS"), &GetRs_ST03_Frequenti, a, b);
}

} // namespace mDB
