#include "sync/RankQueries.h"

#include <algorithm>
#include <memory>

#include "data/mDB.h"
#include "data/mDBStatistics.h"

namespace {

// Fills numbers with the numbers of a ranking in its order; empty when the query found nothing. False when the
// query failed or its rows carry no number.
bool readNumbers(std::unique_ptr<RecordSet> ranking, std::vector<qint64>& numbers) {
    numbers.clear();
    if (!ranking) {
        return !mDB::LastStatementFailed();
    }
    const Field* number = ranking->field(QStringLiteral("ST03_NUMBER"));
    if (number == nullptr) {
        return false;
    }
    for (; !ranking->eof(); ranking->moveNext()) {
        numbers.push_back(number->integerValue());
    }
    return true;
}

qint64 positionOf(const std::vector<qint64>& numbers, qint64 number) {
    const auto found = std::find(numbers.begin(), numbers.end(), number);
    return found == numbers.end() ? 0 : found - numbers.begin() + 1;
}

} // namespace

bool RankQueries::RefreshRitardatari() {
    return readNumbers(mDB::GetRs_ST03_Ritardatari(999), m_ritardatari);
}

bool RankQueries::RefreshFrequenti() {
    return readNumbers(mDB::GetRs_ST03_Frequenti(999), m_frequenti);
}

qint64 RankQueries::GetPosRitardo(qint64 number) {
    return positionOf(m_ritardatari, number);
}

qint64 RankQueries::GetPosFrequenza(qint64 number) {
    return positionOf(m_frequenti, number);
}
