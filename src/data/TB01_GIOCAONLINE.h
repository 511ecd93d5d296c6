#pragma once

#include "platform/DateTime.h"

#include <QString>

#include <optional>

// One online-play site of the program data, as a row of TB01_GIOCAONLINE. The row with identifier 0 carries the
// newest program version in its URL.
struct TB01_GIOCAONLINE {
    qint64 TB01_ID = 0;
    bool TB01_HTMLFOCUS_WIN = false;
    bool TB01_HTMLFOCUS_MAC = false;
    qint64 TB01_INITIALTABS_WIN = 0;
    qint64 TB01_INITIALTABS_MAC = 0;
    std::optional<DateTime> TB01_DATAREG;
    std::optional<DateTime> TB01_DATAMOD;
    QString TB01_CODICE;
    QString TB01_URL;
};
