#pragma once

#include <QRect>

#include <array>

#include "data/IM01_IMP_STAMPANTE.h"

// One measure field of the print settings page: its control name and caption, the calibration column it shows,
// the decimals it is shown with, its default text, the highlight code of the slip diagram's marks, the frame that
// holds it and its place on the page (its caption stands directly above it).
struct CalibrationField {
    const char* name;
    const char* caption;
    double IM01_IMP_STAMPANTE::*column;
    int decimals;
    const char* defaultText;
    int highlight;
    int frame;
    QRect rect;
};

// The 19 fields in the order of loading, saving, resetting and the Tab key.
extern const std::array<CalibrationField, 19> kCalibrationFields;
