/*
 * Checks how the main window loads the online-play table into the application's dictionary, and
 * how the notice of a new version is delivered and answered. The dictionary tests fill the table
 * with SQL, ask the window to refresh and read the result from App. The notice tests use a center
 * that records, signals emitted by hand or a connection without a bus, so no desktop service is
 * needed. App, the window and the open archive are shared by the whole process, so what one test
 * leaves there can still be seen by the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QTemporaryDir>

#include "AppTestSupport.h"
#include "app/App.h"
#include "app/DatabaseStartup.h"
#include "app/NotificationDelegate.h"
#include "app/wMain.h"
#include "data/mDB.h"
#include "platform/Log.h"

namespace {

class RecordingCenter : public NotificationCenter {
public:
    // No connection was ever opened under this name, so Qt gives back a disconnected one and
    // nothing reaches a real desktop.
    RecordingCenter() : NotificationCenter(QDBusConnection(QStringLiteral("no bus"))) {}
    void deliverNotification(const Notification& notification) override { delivered.push_back(notification); }
    std::vector<Notification> delivered;
};

// The main window over an archive whose online-play table the test fills.
class OnlinePlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folders = std::make_unique<InstalledFolders>();
        // Another suite in the same process may have opened the application already, and it is
        // then used as it stands.
        if (!PageHost::main())
            App::instance()->Open(std::make_unique<STARTUP>(s_folders->locations(), [](const QString&) {}));
        // Runs in both cases, since an application opened by another suite was not started on this
        // suite's folders.
        STARTUP(s_folders->locations(), [](const QString&) {}).CreaCartelleProgramma();
    }
    void SetUp() override { DatabaseStartup::openArchive(s_folders->databaseFolder(), 510, QStringLiteral("5.10")); }
    void fill(const QString& rows) {
        // The delete comes first in the same batch, so each call replaces the earlier rows, and an
        // empty text simply leaves the table empty.
        ASSERT_TRUE(mDB::DB->execute(QStringLiteral("delete from TB01_GIOCAONLINE;") + rows));
    }
    // Kept to the end of the process, as the window and the archive opened on them are, and removed then.
    static inline std::unique_ptr<InstalledFolders> s_folders;
};

} // namespace

TEST_F(OnlinePlay, TheDictionaryKeepsTheLastRowOfACodeAndEveryPaddedCodeApart) {
    // Two rows share the code SITO and a third has it between spaces, so three rows make two
    // entries: the second SITO replaces the first, and the padded code is not trimmed into it.
    fill(QStringLiteral("insert into TB01_GIOCAONLINE values (1, '2024-01-05', null, 'SITO', 'http://a', 1, 0, 3, 4);"
                        "insert into TB01_GIOCAONLINE values (2, null, '2024-02-06', 'SITO', 'http://b', 2, 1, 5, 6);"
                        "insert into TB01_GIOCAONLINE values (3, null, null, ' SITO ', 'http://c', -1, 0, 0, 0);"));

    wMain::instance()->RefreshDicGiocaOnline();

    const auto& sites = App::instance()->dicGiocaOnline;
    ASSERT_EQ(sites.size(), 2);
    const TB01_GIOCAONLINE last = sites.value(QStringLiteral("SITO"));
    EXPECT_EQ(last.TB01_ID, 2);
    EXPECT_EQ(last.TB01_URL, QStringLiteral("http://b"));
    // The first SITO row had this date and the last has null: the later row replaces the earlier
    // one whole, without filling its gaps.
    EXPECT_FALSE(last.TB01_DATAREG.has_value());
    EXPECT_EQ(last.TB01_DATAMOD, DateTime(2024, 2, 6));
    // Only 1 counts as true here: the row holds 2 for this flag and 1 for the next, and the padded
    // row's -1 is false as well.
    EXPECT_FALSE(last.TB01_HTMLFOCUS_WIN);
    EXPECT_TRUE(last.TB01_HTMLFOCUS_MAC);
    EXPECT_EQ(last.TB01_INITIALTABS_WIN, 5);
    EXPECT_EQ(last.TB01_INITIALTABS_MAC, 6);
    const TB01_GIOCAONLINE padded = sites.value(QStringLiteral(" SITO "));
    EXPECT_EQ(padded.TB01_ID, 3);
    EXPECT_FALSE(padded.TB01_HTMLFOCUS_WIN);
}

TEST_F(OnlinePlay, AnEmptyTableOrAFailedReadLeavesAnEmptyDictionary) {
    fill(QStringLiteral("insert into TB01_GIOCAONLINE values (1, null, null, 'A', 'http://a', 1, 1, 0, 0);"));
    wMain::instance()->RefreshDicGiocaOnline();
    ASSERT_EQ(App::instance()->dicGiocaOnline.size(), 1);

    fill(QString());
    wMain::instance()->RefreshDicGiocaOnline();
    EXPECT_TRUE(App::instance()->dicGiocaOnline.isEmpty());

    // Filled again so that the dictionary has an entry to lose; otherwise the last check would
    // pass on what the empty table left behind.
    fill(QStringLiteral("insert into TB01_GIOCAONLINE values (1, null, null, 'A', 'http://a', 1, 1, 0, 0);"));
    wMain::instance()->RefreshDicGiocaOnline();
    // With the table gone the read itself fails, and the old entries must not survive that.
    ASSERT_TRUE(mDB::DB->execute(QStringLiteral("drop table TB01_GIOCAONLINE")));
    wMain::instance()->RefreshDicGiocaOnline();
    EXPECT_TRUE(App::instance()->dicGiocaOnline.isEmpty());
}

TEST_F(OnlinePlay, TheNewVersionNoticeCarriesItsThreeTextsAndThreeLogLines) {
    auto center = std::make_unique<RecordingCenter>();
    // App takes ownership of the center below, so this plain pointer is good only as long as App
    // keeps it.
    RecordingCenter* recording = center.get();
    App::instance()->notifyCenter = std::move(center);

    Log::Capture log;
    // The version is used untrimmed: its leading space follows the one after "Vers.", which is why
    // the title below has two.
    wMain::instance()->VisualizzaPopupNuovaVersione(QStringLiteral(" 5.20"));

    EXPECT_EQ(log.lines(), (QStringList{"wMain.ShowMessagePopup", "wMain.ShowMessagePopupTargetMacOS",
                                        "wMain.ShowMessagePopupShow Popup!"}));
    ASSERT_EQ(recording->delivered.size(), 1u);
    EXPECT_EQ(recording->delivered[0].Title, QStringLiteral("Dorvane - Vers.  5.20"));
    EXPECT_EQ(recording->delivered[0].subTitle, QStringLiteral("Nuova versione disponibile."));
    EXPECT_EQ(recording->delivered[0].informativeText, QStringLiteral("Vai su https://www.dorvane.it e scaricala."));

    // The same version is announced again, as earlier notices do not hold back a later one.
    wMain::instance()->VisualizzaPopupNuovaVersione(QStringLiteral("5.20"));
    EXPECT_EQ(recording->delivered.size(), 2u);
}

TEST(NotificationDelegate, OnlyAClickOnTheNoticeItselfOpensTheDownloadPage) {
    RecordingCenter center;
    NotificationDelegate delegate(center);
    OpenedAddresses opened;
    const NotificationCenter::Notification notice{QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("x")};

    // None of these is the click on the notice's contents, so the delegate has to ignore all
    // three.
    for (int type : {0, 2, 3})
        emit center.didActivateNotification(notice, type);
    EXPECT_TRUE(opened.addresses.isEmpty());

    emit center.didActivateNotification(notice, NotificationCenter::ContentsClicked);
    // The list is read straight after the signal, with no event loop between, so the page has to
    // be opened during the emit itself.
    EXPECT_EQ(opened.addresses, QStringList{QStringLiteral("https://www.dorvane.it/download/?mov=upd")});
    // In desktop notifications "default" is the key sent for a click on the notice's body, while a
    // button sends its own key.
    EXPECT_EQ(NotificationCenter::activationTypeFor(QStringLiteral("default")), NotificationCenter::ContentsClicked);
    EXPECT_EQ(NotificationCenter::activationTypeFor(QStringLiteral("other")), NotificationCenter::ActionButtonClicked);
}

TEST(NotificationCenter, WithoutASessionBusTheNoticeIsOnlyLogged) {
    NotificationCenter center{QDBusConnection(QStringLiteral("no bus"))};
    Log::Capture log;
    center.deliverNotification({QStringLiteral("Dorvane - Vers. 5.20"), QStringLiteral("Nuova versione disponibile."),
                                QStringLiteral("Vai su x e scaricala.")});
    // The three texts end up in a single log line, joined by " - ", so the notice is not lost when
    // it cannot be shown.
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("NotificationCenter - nessun bus di sessione: Dorvane - Vers. 5.20 "
                                         "- Nuova versione disponibile. - Vai su x e scaricala.")});
}
