#include "sync/RankQueries.h"

#include <algorithm>
#include <memory>

#include "data/mDBStatistics.h"

namespace {

// The numbers of a ranking in its order; empty when the query gave nothing.
std::vector<qint64> numbersOf(std::unique_ptr<RecordSet> ranking) {
    std::vector<qint64> numbers;
    for (; ranking && !ranking->eof(); ranking->moveNext()) {
        numbers.push_back(ranking->field(QStringLiteral("ST03_NUMBER"))->integerValue());
    }
    return numbers;
}

qint64 positionOf(const std::vector<qint64>& numbers, qint64 number) {
    const auto found = std::find(numbers.begin(), numbers.end(), number);
    return found == numbers.end() ? 0 : found - numbers.begin() + 1;
}

} // namespace

void RankQueries::RefreshRitardatari() {
    m_ritardatari = numbersOf(mDB::GetRs_ST03_Ritardatari(999));
}

void RankQueries::RefreshFrequenti() {
    m_frequenti = numbersOf(mDB::GetRs_ST03_Frequenti(999));
}

qint64 RankQueries::GetPosRitardo(qint64 number) {
    return positionOf(m_ritardatari, number);
}

qint64 RankQueries::GetPosFrequenza(qint64 number) {
    return positionOf(m_frequenti, number);
}
