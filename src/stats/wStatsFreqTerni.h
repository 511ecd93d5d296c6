#pragma once

#include "stats/FrequencyWindow.h"

// "Frequenze Terni": the most frequent triples of the archive, with three imports (the selected triple, the
// triples drawn more than 5 times, every listed triple). Reached through SingleInstance<wStatsFreqTerni>.
// Main thread only.
class wStatsFreqTerni : public FrequencyWindow {
    Q_OBJECT
public:
    explicit wStatsFreqTerni(QWidget* parent = nullptr);
};
