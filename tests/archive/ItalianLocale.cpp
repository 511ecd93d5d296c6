// The archive page formats decimals in the user's locale: pin the Italian one so that they read "1,800".

#include <gtest/gtest.h>

#include <QLocale>

namespace {

class ItalianLocaleEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ItalianLocaleEnvironment);

} // namespace
