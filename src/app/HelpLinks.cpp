#include "app/HelpLinks.h"

#include "data/DbSettings.h"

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
    static const char* const paths[] = {"/come-iniziare/",          "/sistemi/", "/verifica-sistema/", "/algoritmi/",
                                        "/impostazioni-stampante/", "/matrici/"};
    if (page < 0 || page >= static_cast<int>(std::size(paths)))
        return std::nullopt;
    return QString::fromLatin1(paths[page]);
}

QString address(const QString& path) {
    return DbSettings::siteAddress() + path;
}

} // namespace HelpLinks
