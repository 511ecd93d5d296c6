// The main window's online-play dictionary and its new-version notice.
#include "app/wMain.h"

#include "app/App.h"
#include "data/DbSettings.h"
#include "data/mDBGiocaOnline.h"
#include "platform/Log.h"

void wMain::RefreshDicGiocaOnline() {
    App* app = App::instance();
    // Emptied first: a failed read leaves no sites of an earlier read behind.
    app->dicGiocaOnline.clear();
    const std::unique_ptr<RecordSet> rs = mDB::GetRs_TB01();
    // Rows come by ascending identifier, so a code that several rows share keeps the last row's site. A table
    // without one of the columns gives no site at all (the reader logs it).
    for (; rs && !rs->eof(); rs->moveNext()) {
        const std::optional<TB01_GIOCAONLINE> site = mDB::ReadTB01(*rs);
        if (!site) {
            app->dicGiocaOnline.clear();
            return;
        }
        app->dicGiocaOnline.insert(site->TB01_CODICE, *site);
    }
}

void wMain::VisualizzaPopupNuovaVersione(const QString& versione) {
    ShowMessagePopup(QStringLiteral("Dorvane - Vers. ") + versione, QStringLiteral("Nuova versione disponibile."),
                     QStringLiteral("Vai su ") + DbSettings::siteAddress() + QStringLiteral(" e scaricala."));
}

void wMain::ShowMessagePopup(const QString& title, const QString& subTitle, const QString& text) {
    Log::write(QStringLiteral("wMain.ShowMessagePopup"));
    Log::write(QStringLiteral("wMain.ShowMessagePopupTargetMacOS"));
    const NotificationCenter::Notification notification{title, subTitle, text};
    Log::write(QStringLiteral("wMain.ShowMessagePopupShow Popup!"));
    if (NotificationCenter* center = App::instance()->notifyCenter.get())
        center->deliverNotification(notification);
}
