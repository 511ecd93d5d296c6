/*
 * Runs the about window against two small databases made afresh for each test, one for the archive
 * and one for the user, whose version rows differ so that the label shows which figure came from
 * where. The fixture connects both through the global handles, and each test then asks
 * SingleInstance for the window and reads its labels or works its buttons. Teardown deletes a
 * window that is still there before it resets the two databases.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QTest>

#include "AppTestSupport.h"
#include "app/App.h"
#include "app/wInfo.h"
#include "data/mDB.h"
#include "data/userDB.h"
#include "platform/SingleInstance.h"
#include "ui/CustButton.h"
#include "ui/CustImageButton.h"

namespace {

class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(makeDatabase(m_folder.filePath(QStringLiteral("a.s3db")),
                                 QStringLiteral("create table IM01_SETTINGS (IM01_ID integer, IM01_VERSION text);"
                                                "insert into IM01_SETTINGS values (1, '5.10');")));
        ASSERT_TRUE(makeDatabase(m_folder.filePath(QStringLiteral("u.s3db")),
                                 QStringLiteral("create table IM00_SETTINGS (IM00_ID integer, IM00_VERSION text);"
                                                "insert into IM00_SETTINGS values (1, '5.09');")));
        // The window gets its database versions through these globals, so both must be connected
        // before a test first asks for it.
        mDB::DB = std::make_unique<DbSQLite>();
        mDB::DB->setDatabaseFile(m_folder.filePath(QStringLiteral("a.s3db")));
        ASSERT_TRUE(mDB::DB->Connect());
        userDB::uDB = std::make_unique<DbSQLite>();
        userDB::uDB->setDatabaseFile(m_folder.filePath(QStringLiteral("u.s3db")));
        ASSERT_TRUE(userDB::uDB->Connect());
    }
    void TearDown() override {
        // existing() may return null, and unlike get() it does not build a window only for it to
        // be deleted here.
        if (wInfo* window = SingleInstance<wInfo>::existing())
            delete window;
        mDB::DB.reset();
        userDB::uDB.reset();
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(AboutWindow, ShowsTheVersionTheCurrentYearAndBothDatabaseVersions) {
    wInfo* window = SingleInstance<wInfo>::get();
    EXPECT_EQ(window->size(), QSize(580, 350));
    EXPECT_EQ(window->lblVersion()->text(), QStringLiteral("Ver. 5.10 del ") + App::buildDate().toQDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(window->lblCopyright()->text().contains(QString::number(QDate::currentDate().year())));
    EXPECT_FALSE(window->lblCopyright()->text().contains(QStringLiteral("YYYY")));
    // The archive's version comes first, 5.10 from IM01_SETTINGS, and then the user database's,
    // 5.09 from IM00_SETTINGS.
    EXPECT_EQ(window->lblVersDB()->text(), QStringLiteral("(5.10-5.09)"));
    EXPECT_FALSE(window->cmdTrustPilot()->Icon.isNull());
}

TEST_F(AboutWindow, EscapeAndTheCloseButtonCloseItAndTheNextOneIsNew) {
    wInfo* window = SingleInstance<wInfo>::get();
    window->showModal();
    OpenedAddresses opened;
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(opened.addresses.isEmpty());
    // Deleted at once, without waiting for the event loop, so that the next get() has to build a
    // new window.
    delete window;

    wInfo* again = SingleInstance<wInfo>::get();
    again->showModal();
    // Return must not act as the close button: the window is still there until that button is
    // pushed.
    QTest::keyClick(again, Qt::Key_Return);
    EXPECT_TRUE(again->isVisible());
    again->cmdClose()->Push();
    EXPECT_FALSE(again->isVisible());
}

TEST_F(AboutWindow, TheReviewButtonOpensTheReviewPageAndCloses) {
    wInfo* window = SingleInstance<wInfo>::get();
    window->showModal();
    OpenedAddresses opened;
    window->cmdTrustPilot()->Push();
    EXPECT_EQ(opened.addresses, QStringList{QStringLiteral("https://www.trustpilot.com/review/dorvane.it")});
    EXPECT_FALSE(window->isVisible());
}
