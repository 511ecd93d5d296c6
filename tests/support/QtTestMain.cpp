// The main of the Qt test suites: one QApplication for the whole run. Test discovery runs the program without
// the suite's test environment, so the off-screen platform is the default here too; a platform chosen by the
// caller is kept.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
