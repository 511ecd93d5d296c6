/*
 * Prepares the application's name, version and caption texts, then starts the program's data
 * folder, notifications and main window. The constructor sets what needs no window and ties Close
 * to aboutToQuit, so the notification objects that Open makes are released while the application
 * object still exists. Open runs after construction, since widgets need a living QApplication.
 */
#include "app/App.h"

#include <QLocale>

#include "app/BuildDate.h"

#include "app/MainMenuBar.h"
#include "app/ReadOnlyDataNotice.h"
#include "app/wMain.h"
#include "platform/Localisation.h"
#include "ui/mFunz.h"

namespace {

// The localised texts of the application's constants; every other language shows a constant's English default.
const Localisation::Texts& localisedTexts() {
    static const Localisation::Texts texts = {
        {QStringLiteral("App.kYes"), {{QStringLiteral("it"), QStringLiteral("Sì")}}}};
    return texts;
}

// The constant's text in the language given, or in the player's current languages when none is given.
QString localised(const QString& key, const QString& language, const QString& defaultText) {
    // A language given is the sole candidate, so the player's own languages are not tried after
    // it; one without a text gives defaultText.
    const QStringList languages = language.isEmpty() ? QLocale().uiLanguages() : QStringList{language};
    return Localisation::lookup(localisedTexts(), key, languages, defaultText);
}

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Dorvane"));
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion));
    setDesktopFileName(QStringLiteral("it.dorvane.Dorvane"));
    MainMenuBar::instance();
    // The caption is worked out here once, from the default locale's languages at construction.
    mFunz::setYesText(kYes());
    connect(this, &QCoreApplication::aboutToQuit, this, &App::Close);
}

App::~App() = default;

App* App::instance() {
    // Null also when the running application object is of another class.
    return qobject_cast<App*>(QCoreApplication::instance());
}

QString App::versionText(int major, int minor) {
    // Two zeros go in front and the last two characters stay: 5 gives "005", then "05"; 10 gives
    // "0010", then "10". A minor must stay below 100.
    return QString::number(major) + u'.' + (QStringLiteral("00") + QString::number(minor)).right(2);
}

QString App::versionWithBuildDate(const QString& word) {
    return QStringLiteral("Ver. ") + versionText(MajorVersion, MinorVersion) + u' ' + word + u' ' +
           mFunz::LongEuropeanDate(buildDate(), QStringLiteral("/"));
}

QString App::VersioneMaxjMin() const {
    return versionText(MajorVersion, MinorVersion);
}

DateTime App::buildDate() {
    return DateTime(DORVANE_BUILD_YEAR, DORVANE_BUILD_MONTH, DORVANE_BUILD_DAY);
}

QString App::rightsNoticeTemplate() {
    return QStringLiteral("© 2019-YYYY Dorvane. Tutti i diritti riservati.");
}

QString App::kYes(const QString& language) {
    return localised(QStringLiteral("App.kYes"), language, QStringLiteral("Yes"));
}

void App::Open(std::unique_ptr<STARTUP> start) {
    dicGiocaOnline.clear();
    cStart = std::move(start);
    // Comes before the window is shown, because the window's opening opens the databases in these
    // folders.
    cStart->CreaCartelleProgramma();
    notifyCenter = std::make_unique<NotificationCenter>();
    notifyCenterDelegate = std::make_unique<NotificationDelegate>(*notifyCenter);
    wMain::instance()->show();
    ReadOnlyDataNotice::tellAtStart();
}

void App::Close() {
    // Resetting an empty pointer does nothing, so Close may run without an Open before it.
    notifyCenter.reset();
    notifyCenterDelegate.reset();
}
