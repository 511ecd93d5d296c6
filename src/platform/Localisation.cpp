/*
 * Walks the user's languages in order of preference, once to pick a text and once to load Qt's own
 * translation. In both, English ends the walk, since the built-in texts are English already.
 */
#include "platform/Localisation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/Log.h"

namespace Localisation {

QString lookup(const Texts& texts, const QString& key, const QStringList& languages, const QString& defaultText) {
    // An unknown key gives an empty table, so that no language matches and the default is
    // returned.
    const QHash<QString, QString> byLanguage = texts.value(key);
    for (const QString& language : languages) {
        const QLocale::Language spoken = QLocale(language).language();
        if (spoken == QLocale::English) {
            return defaultText;
        }
        // Only the language counts, not the region: "it-IT" and "it" both look under "it".
        const auto found = byLanguage.constFind(QLocale::languageToCode(spoken));
        if (found != byLanguage.constEnd()) {
            return *found;
        }
    }
    return defaultText;
}

std::unique_ptr<QTranslator> installQtTranslations(const QStringList& languages) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& language : languages) {
        const QLocale locale(language);
        // Qt speaks English by itself; "C" and the tags Qt does not know have no translation to look for.
        if (locale.language() == QLocale::English) {
            // Goes on to the log line and the null below, so languages listed after English are
            // not tried.
            break;
        }
        if (locale.language() == QLocale::C) {
            continue;
        }
        // "qtbase_it_IT.qm" first, then "qtbase_it.qm".
        const QString name = QStringLiteral("qtbase_") + locale.name();
        auto translator = std::make_unique<QTranslator>();
        // A translator that fails either step is destroyed at the end of this round, and the next
        // language gets a new one.
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator.get())) {
            Log::write(QStringLiteral("Localisation - Qt's texts from ") + translator->filePath());
            return translator;
        }
    }
    Log::write(QStringLiteral("Localisation - no Qt translation for ") + languages.join(u',') + QStringLiteral(" in ") +
               folder);
    return nullptr;
}

} // namespace Localisation
