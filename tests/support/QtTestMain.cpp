// The main of the Qt test suites: one QApplication for the whole run, on the off-screen platform by default, with a
// runtime folder of its own.

#include <gtest/gtest.h>

#include <QApplication>

#include "QtTestEnvironment.h"

int main(int argc, char** argv) {
    useOffscreenPlatformByDefault();
    useATemporaryRuntimeFolderByDefault();
    placeWindowsOnAFullHdDesktopByDefault();
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
