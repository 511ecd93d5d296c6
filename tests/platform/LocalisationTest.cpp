/*
 * Checks two ways of choosing a language from an ordered list of preferences: a lookup in a table
 * of texts, and the installation of Qt's translation for its standard widgets. Both pass over
 * languages they cannot serve, while English stops the search and leaves the default text. The
 * lookup is handed its table and default, whereas an installed translator affects the whole
 * application until it is destroyed, so each case releases its own before the next begins.
 */
#include "platform/Localisation.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The caption Qt gives a standard cancel button, as its own dialogs build theirs.
QString cancelCaption() {
    // A new box is built on each call, so its caption reflects the translators installed at that
    // moment.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

TEST(Localisation, ATextIsTakenForTheFirstLanguageThatHasOneAndEnglishKeepsTheDefault) {
    // The table is keyed by bare language, so "it-IT" and "it_IT" must both come down to "it".
    // With "en-US", "en", "it-IT" the answer is "Yes", although an Italian text exists further on.
    const Localisation::Texts texts = {{"App.kYes", {{"it", "Sì"}, {"fr", "Oui"}}}};
    const struct {
        const char* name;
        QString key;
        QStringList languages;
        QString expected;
    } cases[] = {
        {"Italian as a system gives it", "App.kYes", {"it-IT", "it-Latn-IT", "it"}, "Sì"},
        {"a locale name", "App.kYes", {"it_IT"}, "Sì"},
        {"a bare language", "App.kYes", {"fr"}, "Oui"},
        {"a language without a text, then Italian", "App.kYes", {"sw-KE", "it-IT"}, "Sì"},
        {"English ahead of Italian", "App.kYes", {"en-US", "en", "it-IT"}, "Yes"},
        {"a language without a text", "App.kYes", {"de-DE", "de"}, "Yes"},
        {"the C locale", "App.kYes", {"C"}, "Yes"},
        {"a tag nobody knows", "App.kYes", {"xx-YY", "C"}, "Yes"},
        {"no language at all", "App.kYes", {}, "Yes"},
        {"a key without texts", "App.kNo", {"it-IT"}, "Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Localisation::lookup(texts, c.key, c.languages, "Yes"), c.expected);
    }
}

TEST(Localisation, QtsOwnTextsFollowTheFirstLanguageThatQtTranslates) {
    const struct {
        const char* name;
        QStringList languages;
        bool installed;
        QString cancel;
    } cases[] = {
        {"Italian", {"it-IT", "it-Latn-IT", "it"}, true, "Annulla"},
        {"a language Qt does not translate, then Italian", {"sw-KE", "it-IT"}, true, "Annulla"},
        {"German", {"de-DE"}, true, "Abbrechen"},
        {"English", {"en-US", "en"}, false, "Cancel"},
        {"English ahead of Italian", {"en-US", "it-IT"}, false, "Cancel"},
        {"the C locale", {"C"}, false, "Cancel"},
        {"only languages Qt does not translate", {"sw-KE", "xx-YY"}, false, "Cancel"},
        {"no language at all", {}, false, "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner scope ends the translator's life before the last check, which expects the
            // English caption back.
            const std::unique_ptr<QTranslator> translator = Localisation::installQtTranslations(c.languages);
            EXPECT_EQ(translator != nullptr, c.installed);
            EXPECT_EQ(cancelCaption(), c.cancel);
        }
        EXPECT_EQ(cancelCaption(), "Cancel") << "the translation goes with its translator";
    }
}

} // namespace
