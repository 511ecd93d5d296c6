#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

// The player's language: localised texts looked up by key, and Qt's own texts (the standard buttons, the print and
// file dialogs) installed for it. Languages come as QLocale::uiLanguages() gives them, the preferred first.
namespace Localisation {

// Localised texts by key ("App.kYes"), then by language code ("it").
using Texts = QHash<QString, QHash<QString, QString>>;

// The text of key in the first of the languages ("it-IT", "it_IT" or "it") that has one; the default when none
// has. The defaults are English, so an English language ahead of the others ends the search with the default.
QString lookup(const Texts& texts, const QString& key, const QStringList& languages, const QString& defaultText);

// Installs Qt's own translation (qtbase) for the first of the languages that has one in Qt's translation folder
// and returns it: it stays installed while it lives. Null when none of the languages has one, or an English one
// comes first, and Qt's English texts stay. Main thread, once the application object exists and before the dialogs to
// translate are built.
std::unique_ptr<QTranslator> installQtTranslations(const QStringList& languages);

} // namespace Localisation
