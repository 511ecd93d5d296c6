#pragma once

#include <QFile>
#include <QString>

#include <ostream>

// The text of a file under tests/fixtures/sync, empty when it cannot be read.
inline QString readFixture(const QString& name) {
    QFile file(QStringLiteral(DORVANE_SYNC_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Lets test failures print texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
