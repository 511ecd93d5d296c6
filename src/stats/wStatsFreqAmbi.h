#pragma once

#include "stats/FrequencyWindow.h"

// "Frequenze Ambi": the most frequent pairs of the archive, with four imports (the selected pair, the pairs drawn
// more than 25 times, those drawn fewer than 5 times, every listed pair). Reached through
// SingleInstance<wStatsFreqAmbi>. Main thread only.
class wStatsFreqAmbi : public FrequencyWindow {
    Q_OBJECT
public:
    explicit wStatsFreqAmbi(QWidget* parent = nullptr);
};
