// The main of the Qt test suites: one QApplication for the whole run, on the off-screen platform by default, with
// Qt's own files in a temporary folder.

#include <gtest/gtest.h>

#include <QApplication>

#include "QtTestEnvironment.h"

int main(int argc, char** argv) {
    useOffscreenPlatformByDefault();
    keepQtsOwnFilesInATemporaryFolder();
    placeWindowsOnAFullHdDesktopByDefault();
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
