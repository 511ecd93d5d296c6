#pragma once

#include <QFile>
#include <QString>

#include "QtPrinters.h"

// The text of a file under tests/fixtures/sync, empty when it cannot be read.
inline QString readFixture(const QString& name) {
    QFile file(QStringLiteral(DORVANE_SYNC_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

