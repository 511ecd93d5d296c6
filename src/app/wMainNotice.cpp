// The main window's online-play dictionary and its new-version notice.
#include "app/wMain.h"

#include "app/App.h"
#include "data/DbSettings.h"
#include "data/mDBGiocaOnline.h"
#include "platform/Log.h"

namespace {

TB01_GIOCAONLINE siteOf(RecordSet& rs) {
    TB01_GIOCAONLINE site;
    site.TB01_ID = rs.field(QStringLiteral("TB01_ID"))->integerValue();
    site.TB01_DATAREG = rs.field(QStringLiteral("TB01_DATAREG"))->dateValue();
    site.TB01_DATAMOD = rs.field(QStringLiteral("TB01_DATAMOD"))->dateValue();
    site.TB01_CODICE = rs.field(QStringLiteral("TB01_CODICE"))->stringValue();
    site.TB01_URL = rs.field(QStringLiteral("TB01_URL"))->stringValue();
    site.TB01_HTMLFOCUS_WIN = rs.field(QStringLiteral("TB01_HTMLFOCUS_WIN"))->integerValue() == 1;
    site.TB01_HTMLFOCUS_MAC = rs.field(QStringLiteral("TB01_HTMLFOCUS_MAC"))->integerValue() == 1;
    site.TB01_INITIALTABS_WIN = rs.field(QStringLiteral("TB01_INITIALTABS_WIN"))->integerValue();
    site.TB01_INITIALTABS_MAC = rs.field(QStringLiteral("TB01_INITIALTABS_MAC"))->integerValue();
    return site;
}

} // namespace

void wMain::RefreshDicGiocaOnline() {
    App* app = App::instance();
    // Emptied first: a failed read leaves no sites of an earlier read behind.
    app->dicGiocaOnline.clear();
    const std::unique_ptr<RecordSet> rs = mDB::GetRs_TB01();
    // Rows come by ascending identifier, so a code that several rows share keeps the last row's site.
    for (; rs && !rs->eof(); rs->moveNext()) {
        const TB01_GIOCAONLINE site = siteOf(*rs);
        app->dicGiocaOnline.insert(site.TB01_CODICE, site);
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
