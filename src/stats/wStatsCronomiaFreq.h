#pragma once

#include "stats/ChromaticTableWindow.h"

// "Cronomia Frequenze": the chromatic table of the numbers ranked by how often they were drawn, the most drawn
// first, each cell showing its number's count of outings. Reached through SingleInstance<wStatsCronomiaFreq>.
// Main thread only.
class wStatsCronomiaFreq : public ChromaticTableWindow {
    Q_OBJECT
public:
    explicit wStatsCronomiaFreq(QWidget* parent = nullptr);
};
