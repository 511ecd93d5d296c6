/*
 * Supplies the help paths for main-window pages and Help menu items, joins a path to the site
 * address from the settings, and passes a finished address to the browser or to a replacement set
 * beforehand.
 */
#include "app/HelpLinks.h"

#include <QDesktopServices>
#include <QUrl>

#include "data/DbSettings.h"
#include "platform/Log.h"
#include "ui/mFunz.h"

namespace HelpLinks {

const MenuLink kMenuLinks[8] = {
    {"mnuSitoWeb", ""},
    {"mnuVideoTutorial", "/come-iniziare/"},
    {"mnuGuidaAiSistemi", "/sistemi/"},
    {"mnuGuidaAgliAlgoritmi", "/algoritmi/"},
    {"mnuGuidaSettingStampante", "/impostazioni-stampante/"},
    {"mnuGuidaVerificaSistema", "/verifica-sistema/"},
    {"mnuGuidaMatrici", "/matrici/"},
    {"mnuGuidaStatistiche", "/statistiche/"},
};

std::optional<QString> pathForPage(int page) {
    // The position is the page number, so reordering entries changes which help a page opens: 2
    // gives "/verifica-sistema/", while 6, the array's size, gives none.
    static const char* const paths[] = {"/come-iniziare/",          "/sistemi/", "/verifica-sistema/", "/algoritmi/",
                                        "/impostazioni-stampante/", "/matrici/"};
    if (page < 0 || page >= static_cast<int>(std::size(paths)))
        return std::nullopt;
    return QString::fromLatin1(paths[page]);
}

QString address(const QString& path) {
    return DbSettings::siteAddress() + path;
}

namespace {

std::function<bool(const QUrl&)>& opener() {
    // Built on the first call and kept between calls; the returned reference lets setOpener
    // replace the very object that open tests and calls.
    static std::function<bool(const QUrl&)> current;
    return current;
}

} // namespace

void setOpener(std::function<bool(const QUrl&)> open) {
    opener() = std::move(open);
}

bool open(const QString& address) {
    const QUrl url(address);
    // An empty function tests false and leaves the address to the desktop; calling it would throw
    // std::bad_function_call.
    const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        Log::write(QStringLiteral("HelpLinks.open - pagina non aperta: ") + address);
        mFunz::ShowDialog(QStringLiteral("Pagina web"), QStringLiteral("Non è stato possibile aprire la pagina nel browser."),
                          QStringLiteral("Per leggerla, apri questo indirizzo nel browser:\n") + address, false);
    }
    return opened;
}

} // namespace HelpLinks
