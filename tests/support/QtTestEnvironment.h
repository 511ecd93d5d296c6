#pragma once

#include <QByteArray>
#include <QtGlobal>

// Test discovery runs a suite's program without the suite's test environment, so a Qt test main makes the
// off-screen platform the default before its application object exists; a platform chosen by the caller is kept.
inline void useOffscreenPlatformByDefault() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
