#pragma once

#include "data/IM01_IMP_STAMPANTE.h"

// The slip calibration: two zoom factors (plain multipliers, 1 leaves a scale unchanged) and seventeen lengths in
// millimetres on the bet slip, across from its left edge or down from its top edge. The initial values stand until
// the first print loads the stored calibration.
struct SlipMeasures {
    double ZoomX = 1.0111;
    double ZoomY = 1.0011;
    double OffsetLeft = 1.6;
    double OffsetTop = 1.3;
    double SchedinaLarghezza = 99.0;
    double SchedinaAltezza = 220.0;
    double ColonnaLarghezza = 75.0;
    double ColonnaAltezza = 22.5;
    double ColonnaInizioX = 10.0;
    double ColonnaInizioY = 30.0;
    double ColonnaDistanzaY = 24.5;
    double MarcatoreLarghezza = 2.9;
    double MarcatoreAltezza = 1.7;
    double MarcatoreInizioX = 1.4;
    double MarcatoreInizioY = 1.6;
    double MarcatoreDistanzaX = 4.95;
    double MarcatoreDistanzaY = 3.5;
    double ExtraX = 0.0;
    double ExtraY = 0.0;

    // The measures of a stored calibration, each exactly as stored.
    static SlipMeasures fromRecord(const IM01_IMP_STAMPANTE& record);

    bool operator==(const SlipMeasures&) const = default;
};
