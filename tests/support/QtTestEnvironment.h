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

// Qt keeps its file dialog's history in the user's settings folder and, outside a desktop session (no
// XDG_RUNTIME_DIR), makes a runtime folder in the temporary folder and leaves it there. The test program gives Qt
// folders of its own for both, removed when the program ends and handed on to the processes it starts; the runtime
// folder of the caller's session is kept.
inline void keepQtsOwnFilesInATemporaryFolder() {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Dorvane-qt-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.filePath(QStringLiteral("runtime"))));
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
