#pragma once

#include <QtGlobal>

#include <map>
#include <optional>

#include "data/mDBDraws.h"

// The sums behind the sum and distance aggregates of the totals row and of each year's row. They are read once
// from the per-draw statistics, then carried forward draw by draw, so that storing a draw does not read the whole
// archive again. Valid while only the holder writes per-draw statistics: the sync window keeps one for a run.
// Main thread only.
class ArchiveTotals {
public:
    struct Sums {
        qint64 count = 0;
        qint64 somma = 0;
        qint64 sommaMin = 0;
        qint64 sommaMax = 0;
        qint64 distMin = 0;
        qint64 distMax = 0;
        qint64 distMed = 0;

        // These sums with one more draw counted.
        Sums plus(const mDB::ES04Values& figures) const;
    };

    // The six aggregate columns as the archive keeps them: smallest, largest and average sum, and the averages of
    // the three distances, each rounded to a whole number as SQLite's Round does.
    struct Aggregates {
        qint64 sommaMin = 0;
        qint64 sommaMax = 0;
        qint64 sommaMed = 0;
        qint64 distMinMed = 0;
        qint64 distMaxMed = 0;
        qint64 distMed = 0;
    };
    static Aggregates AggregatesOf(const Sums& sums);

    // The sums over every stored draw, or over the draws of one year; read from mDB::DB the first time. None when
    // the read fails.
    std::optional<Sums> total();
    std::optional<Sums> year(qint64 anno);

    // Counts a draw whose store has lasted.
    void add(qint64 anno, const mDB::ES04Values& figures);

private:
    std::optional<Sums> m_total;
    std::map<qint64, Sums> m_years;
};
