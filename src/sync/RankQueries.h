#pragma once

#include <vector>

#include "sync/RankLookup.h"

// The rank lookups answered straight from the archive's ranking queries, exactly as the archive page's overdue
// and frequent lists answer them, for code that stores draws without the page: the developer tools, the tests
// and the benchmarks. Runs on mDB::DB; main thread only, like the page.
class RankQueries : public RankLookup {
public:
    [[nodiscard]] bool RefreshRitardatari() override;
    [[nodiscard]] bool RefreshFrequenti() override;
    qint64 GetPosRitardo(qint64 number) override;
    qint64 GetPosFrequenza(qint64 number) override;

private:
    std::vector<qint64> m_ritardatari;
    std::vector<qint64> m_frequenti;
};
