// The dialogs a player meets, in the player's language: the program's Yes/No question and Qt's own file chooser
// and printer dialog, with the language pinned as the start-up would find it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTranslator>

#include "OpenDialog.h"
#include "app/App.h"
#include "platform/FileDialogs.h"
#include "platform/Localisation.h"
#include "platform/QtPrintService.h"
#include "ui/mFunz.h"

namespace {

// Looks the button up by its standard role, not by its text, so it works in whatever language the
// dialog speaks. A dialog with no button box or no Cancel button gives an empty string, which
// matches no expected caption, so the test fails there instead of crashing.
QString cancelCaption(const QDialog& dialog) {
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    const QPushButton* cancel = buttons != nullptr ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
    return cancel != nullptr ? cancel->text() : QString();
}

// The player's language as the start-up takes it: Qt's translations installed for it and the question's "Yes"
// looked up in it. Everything goes back to English when it goes.
class PlayersLanguage {
public:
    explicit PlayersLanguage(const QLocale& locale) {
        QLocale::setDefault(locale);
        // QLocale() is a copy of the default locale, so the default has to be set before this line
        // asks it for its languages.
        m_qtTexts = Localisation::installQtTranslations(QLocale().uiLanguages());
        mFunz::setYesText(App::kYes());
    }
    ~PlayersLanguage() {
        // Destroying a QTranslator also removes it from the application, so Qt's texts are back in
        // English before the locale and the "Yes" follow.
        m_qtTexts.reset();
        QLocale::setDefault(m_previous);
        mFunz::setYesText(App::kYes());
    }

private:
    // Built before the constructor's body runs, so it holds the default locale from before the
    // change.
    QLocale m_previous;
    std::unique_ptr<QTranslator> m_qtTexts;
};

struct Case {
    const char* name;
    QLocale locale;
    const char* yes;
    // Read with fromLatin1, whereas yes is read with fromUtf8 because of the accent in "Sì".
    const char* cancel;
};

// The Swiss row has the same language in another country and expects the same words; the last two
// rows expect the English ones.
const Case cases[] = {
    {"Italian", QLocale(QLocale::Italian, QLocale::Italy), "Sì", "Annulla"},
    {"Italian in Switzerland", QLocale(QLocale::Italian, QLocale::Switzerland), "Sì", "Annulla"},
    {"English", QLocale(QLocale::English, QLocale::UnitedStates), "Yes", "Cancel"},
    {"C", QLocale::c(), "Yes", "Cancel"},
    {"a language Qt does not translate", QLocale(QLocale::Swahili, QLocale::Kenya), "Yes", "Cancel"},
};

TEST(DialogLanguage, TheQuestionsButtonsAreTheLocalisedYesAndAFixedNo) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayersLanguage language(c.locale);
        // The call has to return with the question still open, since the next line finds it as the
        // active modal widget.
        mFunz::ShowQuestionYesNo("Elimina Sistema", "Eliminazione sistema", "Sicuro di voler cancellare?", {});
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QStringList captions;
        for (const QAbstractButton* button : box->buttons())
            captions << button->text();
        // Sorting makes the check independent of button order: "No" comes before both "Sì" and
        // "Yes", as in the expected list.
        captions.sort();
        EXPECT_EQ(captions, QStringList({"No", QString::fromUtf8(c.yes)}));
        box->close();
    }
}

TEST(DialogLanguage, TheFileChooserSpeaksThePlayersLanguage) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayersLanguage language(c.locale);
        FileDialogs::ChooseOpenFile(nullptr, {"Importa numeri", "Importa", {"File di testo (*.txt)"}}, {});
        QFileDialog* chooser = openDialog<QFileDialog>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(cancelCaption(*chooser), QString::fromLatin1(c.cancel));
        // This caption was passed in above, so it is "Importa" even in the English rows.
        EXPECT_EQ(chooser->labelText(QFileDialog::Accept), "Importa") << "our own caption stays";
        chooser->reject();
    }
}

TEST(DialogLanguage, ThePrinterDialogSpeaksThePlayersLanguage) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayersLanguage language(c.locale);
        QtPrintService service;
        // Declared after the service, so it is destroyed first.
        const std::unique_ptr<PageSetup> setup = service.newPageSetup(PrintOrigin::Paper);
        setup->showPrinterDialog(nullptr, [](bool) {});
        QPrintDialog* dialog = openDialog<QPrintDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(cancelCaption(*dialog), QString::fromLatin1(c.cancel));
        dialog->reject();
    }
}

} // namespace
