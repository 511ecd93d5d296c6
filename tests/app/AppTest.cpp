#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>

#include <optional>
#include <string>

#include "app/App.h"
#include "ui/mFunz.h"

TEST(App, VersionTextIsMajorPointAndTheLastTwoDigitsOfMinor) {
    const struct {
        int major;
        int minor;
        const char* text;
    } cases[] = {{5, 10, "5.10"}, {5, 5, "5.05"}, {5, 0, "5.00"}, {12, 10, "12.10"}, {5, 123, "5.23"}};
    for (const auto& c : cases)
        EXPECT_EQ(App::versionText(c.major, c.minor), QString::fromLatin1(c.text)) << c.text;

    App* app = App::instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->VersioneMaxjMin(), QStringLiteral("5.10"));
    EXPECT_EQ(QString::number(App::NonReleaseVersion), app->VersioneMaxjMin().remove(u'.'));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("5.10.0"));
}

namespace {

// The time of the built commit, in seconds since 1970, as git tells it; where the sources hold no git history (an
// archive a packager made), as SOURCE_DATE_EPOCH tells it; none when neither does, with why.
std::optional<qint64> builtCommitTime(std::string& why) {
    QProcess git;
    // The folder may belong to another user than the one who runs the tests, as a checkout often does.
    git.start(QStringLiteral("git"), {QStringLiteral("-c"), QStringLiteral("safe.directory=" TEST_SOURCE_DIR),
                                      QStringLiteral("-C"), QStringLiteral(TEST_SOURCE_DIR), QStringLiteral("log"),
                                      QStringLiteral("-1"), QStringLiteral("--format=%ct")});
    if (git.waitForFinished(10000) && git.exitStatus() == QProcess::NormalExit && git.exitCode() == 0)
        return git.readAllStandardOutput().trimmed().toLongLong();
    bool set = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&set);
    if (set)
        return epoch;
    why = "git cannot read the sources' history (" + git.errorString().toStdString() + " " +
          git.readAllStandardError().toStdString() + ") and SOURCE_DATE_EPOCH is not set";
    return std::nullopt;
}

} // namespace

TEST(App, TheBuildDateIsTheUtcDayOfTheBuiltCommit) {
    std::string why;
    const std::optional<qint64> commitTime = builtCommitTime(why);
    ASSERT_TRUE(commitTime) << why;
    const QDate commitDay = QDateTime::fromSecsSinceEpoch(*commitTime, Qt::UTC).date();
    EXPECT_EQ(App::buildDate().toQDate(), commitDay);
    EXPECT_EQ(App::versionWithBuildDate(QStringLiteral("del")),
              QStringLiteral("Ver. 5.10 del ") + commitDay.toString(QStringLiteral("dd/MM/yyyy")));
}

TEST(App, TheDialogsYesIsLocalisedForTheLanguageAskedOrThePlayersOwn) {
    const struct {
        const char* language;
        const char* yes;
    } asked[] = {{"it", "Sì"}, {"it-IT", "Sì"}, {"en", "Yes"}, {"de-DE", "Yes"}, {"C", "Yes"}};
    for (const auto& c : asked) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(App::kYes(QString::fromLatin1(c.language)), QString::fromUtf8(c.yes));
    }
    // The dialogs' button takes the player's own language, set when the application starts; the language dialogs'
    // suite sets it to each of several.
    EXPECT_EQ(mFunz::yesText(), App::kYes());
}

TEST(App, CloseReleasesTheNotificationObjects) {
    App* app = App::instance();
    app->notifyCenter = std::make_unique<NotificationCenter>(QDBusConnection(QStringLiteral("no bus")));
    app->notifyCenterDelegate = std::make_unique<NotificationDelegate>(*app->notifyCenter);
    app->Close();
    EXPECT_EQ(app->notifyCenter, nullptr);
    EXPECT_EQ(app->notifyCenterDelegate, nullptr);
}
