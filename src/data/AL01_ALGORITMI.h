#pragma once

#include "platform/DateTime.h"

#include <QString>

#include <optional>

// An algorithm header, as a row of AL01_ALGORITMI.
struct AL01_ALGORITMI {
    qint64 AL01_ID = 0;
    std::optional<DateTime> AL01_DATA;
    QString AL01_NOME;
    QString AL01_DESCR;
};
