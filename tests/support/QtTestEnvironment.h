#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QtGlobal>

#include <optional>

#include "platform/ScreenFit.h"

// Test discovery runs a suite's program without the suite's test environment, so a Qt test main makes the
// off-screen platform the default before its application object exists; a platform chosen by the caller is kept.
inline void useOffscreenPlatformByDefault() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Without XDG_RUNTIME_DIR, as outside a desktop session, Qt makes a runtime folder in the temporary folder and
// leaves it there; the test program then gives Qt one of its own, removed when the program ends, and hands it on to
// the processes it starts. A runtime folder set by the caller is kept.
inline void useATemporaryRuntimeFolderByDefault() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    static const QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/Dorvane-runtime-XXXXXX"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
}

// The off-screen platform's screen is smaller than the desktops the program is made for, so the windows of the
// tests are placed on a full-HD desktop's area unless a test sets its own.
inline void placeWindowsOnAFullHdDesktopByDefault() {
    ScreenFit::setAreaForTests(QRect(0, 0, 1920, 1080));
}

// Sets the available area of every screen while it lives, then gives back the area set before.
class ScreenAreaForTests {
public:
    explicit ScreenAreaForTests(const QRect& area) : m_previous(ScreenFit::setAreaForTests(area)) {}
    ~ScreenAreaForTests() { ScreenFit::setAreaForTests(m_previous); }
    ScreenAreaForTests(const ScreenAreaForTests&) = delete;
    ScreenAreaForTests& operator=(const ScreenAreaForTests&) = delete;

private:
    std::optional<QRect> m_previous;
};
