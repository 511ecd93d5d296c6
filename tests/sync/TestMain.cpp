#include <gtest/gtest.h>

#include <QApplication>

// The sync tests drive a window and network replies, which need an application object and its event loop. Test
// discovery runs the program without the suite's environment, so the off-screen platform is the default here too.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
