#pragma once

#include <QApplication>
#include <QMap>
#include <QString>

#include <memory>

#include "app/NotificationCenter.h"
#include "app/NotificationDelegate.h"
#include "app/STARTUP.h"
#include "data/TB01_GIOCAONLINE.h"
#include "platform/DateTime.h"

// The program's application object: its version data, the data-folder installer, the online-play dictionary and
// the desktop notifications. Its Open runs the start: install the data folder, prepare notifications, create
// and show the main window (whose own opening opens the databases), and tell the player when the data can be looked
// at but not changed. Main thread only.
class App : public QApplication {
    Q_OBJECT
public:
    static constexpr int MajorVersion = 5;
    static constexpr int MinorVersion = 10;
    static constexpr int BugVersion = 0;
    static constexpr int StageCode = 3; // final
    // The build number: the version text without its point. Database stamps and the sync's check compare with it.
    static constexpr int NonReleaseVersion = 510;

    // Sets the version data and the menu bar and becomes the application object.
    App(int& argc, char** argv);
    ~App() override;

    // The application object, or null before it is created.
    static App* instance();

    // The version text "major.minor" with the minor in two digits ("5.10"); recomputed on every read.
    QString VersioneMaxjMin() const;
    static QString versionText(int major, int minor);
    // "Ver. 5.10 <word> dd/mm/yyyy": the version with the day this build was made, joined by the given word.
    static QString versionWithBuildDate(const QString& word);

    // The day of the commit this build was made from (a UTC day), set by the build and shown with the version.
    static DateTime buildDate();
    // The rights notice, with "YYYY" where the closing year of its span goes.
    static QString rightsNoticeTemplate();

    // The caption of the dialogs' "Yes" button (key "App.kYes") in the language given ("it", "it-IT"), or, for an
    // empty one, in the player's current languages (the default locale's); "Yes" where it has no localised text.
    static QString kYes(const QString& language = QString());

    // The start: dictionary, data folder, notifications, main window, the notice of data that cannot be changed. The
    // installer given replaces the one for the platform's folders (tests use temporary ones).
    void Open(std::unique_ptr<STARTUP> start = std::make_unique<STARTUP>());
    // Releases the notification objects; runs when the program quits.
    void Close();

    std::unique_ptr<STARTUP> cStart;
    QString TitoloApp = QStringLiteral("Dorvane");
    // Online-play sites by code; rebuilt by the main window.
    QMap<QString, TB01_GIOCAONLINE> dicGiocaOnline;
    // The notification service and what answers its activations; empty before Open and after Close.
    std::unique_ptr<NotificationCenter> notifyCenter;
    std::unique_ptr<NotificationDelegate> notifyCenterDelegate;
};
