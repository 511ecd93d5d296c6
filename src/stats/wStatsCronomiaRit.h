#pragma once

#include "stats/ChromaticTableWindow.h"

// "Cronomia Ritardi": the chromatic table of the numbers ranked by how long they have been absent, the longest
// first, each cell showing the date of its number's last outing (dd/mm/yy). Reached through
// SingleInstance<wStatsCronomiaRit>. Main thread only.
class wStatsCronomiaRit : public ChromaticTableWindow {
    Q_OBJECT
public:
    explicit wStatsCronomiaRit(QWidget* parent = nullptr);
};
