#pragma once

#include <QtGlobal>

// The archive page's overdue and frequent lists, from which the sync takes the ranks of a drawn number before the
// draw is counted. The archive page implements it; the sync calls it on the main thread while it stores a draw,
// inside the draw's transaction on the archive connection, so a refill reads the archive as it then stands.
class RankLookup {
public:
    virtual ~RankLookup() = default;

    // Refills the overdue list from the delay ranking: the number whose last outing lies furthest back first.
    // False when the ranking could not be read (the list is then empty); an empty ranking is no failure.
    [[nodiscard]] virtual bool RefreshRitardatari() = 0;
    // Refills the frequent list from the frequency ranking: the number with most outings first. False as above.
    [[nodiscard]] virtual bool RefreshFrequenti() = 0;
    // The 1-based position of the number in the overdue list as it stands; 0 when no row holds it.
    virtual qint64 GetPosRitardo(qint64 number) = 0;
    // The 1-based position of the number in the frequent list as it stands; 0 when no row holds it.
    virtual qint64 GetPosFrequenza(qint64 number) = 0;
};
