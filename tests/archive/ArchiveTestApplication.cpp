// One QApplication for the whole suite, with the Italian number format pinned so that decimals read "1,800".

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

namespace {

class ArchiveApplicationEnvironment final : public ::testing::Environment {
public:
    // gtest calls this after main has started and before the first test, so widgets can be built
    // from then on.
    void SetUp() override {
        if (QCoreApplication::instance())
            return;
        // The platform is read when QApplication is constructed, so it is set first; a value
        // already present in the environment wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        m_app = new QApplication(m_argc, m_argv);
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    // QApplication keeps referring to argc and argv for its whole life, hence members rather than
    // locals of SetUp.
    int m_argc = 1;
    char m_name[16] = "archive_tests";
    char* m_argv[2] = {m_name, nullptr};
    QApplication* m_app = nullptr;
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ArchiveApplicationEnvironment);

} // namespace
