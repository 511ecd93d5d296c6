// The suite runs inside the program's own application object, as the program does.
#include <gtest/gtest.h>

#include "QtTestEnvironment.h"
#include "app/App.h"

int main(int argc, char** argv) {
    useOffscreenPlatformByDefault();
    keepQtsOwnFilesInATemporaryFolder();
    placeWindowsOnAFullHdDesktopByDefault();
    // No desktop notification service is reached from the tests unless a test brings its own bus.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    App application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
