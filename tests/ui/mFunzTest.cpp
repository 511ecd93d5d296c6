/*
 * Covers number and date formatting, random draws and the message boxes. Formatting is checked by
 * tables of input and expected text. Dialog tests work in two ways: a PresetDialogAnswers object
 * in scope receives each request and answers it with no window, and without one a real QMessageBox
 * opens and the test presses its buttons. Dialog calls return while the box is still open, so
 * results arrive through callbacks.
 */
#include "ui/mFunz.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <optional>
#include <set>
#include <vector>

#include "platform/DateTime.h"

namespace {

// A negative count of decimals is treated as 0, so 2.6 becomes 3. The value -3.25 is exact in
// binary and gives -3.3, which shows that halves round away from zero. Thousands are not grouped,
// and a leading zero is written before the point.
TEST(mFunz, FormatTextWritesAFixedCountOfDecimalsWithAPoint) {
    const struct {
        double value;
        qint64 decimals;
        const char* expected;
    } cases[] = {
        {1.5, 2, "1.50"}, {1234567.5, 1, "1234567.5"}, {2.0, 0, "2"},      {2.6, -3, "3"},    {1.23456, 4, "1.2346"},
        {0.5, 1, "0.5"},  {-3.25, 1, "-3.3"},          {-0.5, 2, "-0.50"}, {12.0, 1, "12.0"}, {1.05, 2, "1.05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
        EXPECT_EQ(mFunz::FormatText(c.value, c.decimals), QString::fromLatin1(c.expected));
    }
}

TEST(mFunz, FormatTextCapsTheDecimalsAtTwentyThree) {
    const QString text = mFunz::FormatText(0.25, 30);
    // Counts the characters after the point. 0.25 is exact in binary, so the extra places are
    // plain zeros.
    EXPECT_EQ(text.size() - text.indexOf(u'.') - 1, 23);
    EXPECT_TRUE(text.startsWith(QStringLiteral("0.25000")));
}

TEST(mFunz, FormatTextKeepsThePointUnderACommaLocale) {
    // A default-constructed QLocale copies the current default, which is put back before the check
    // so that later tests do not run with Italian settings.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString text = mFunz::FormatText(1234.5, 2);
    QLocale::setDefault(previous);
    EXPECT_EQ(text, QStringLiteral("1234.50"));
}

TEST(mFunz, RandomNumberStaysWithinInclusiveBoundsAndReachesBoth) {
    std::set<qint64> seen;
    // With 55 values, each one is expected about 364 times in 20000 draws, so a value that never
    // turns up points to a wrong bound and not to bad luck.
    for (int i = 0; i < 20000; ++i) {
        const qint64 n = mFunz::RandomNumber(1, 55);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 55);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 55u);
}

// Reversed bounds are accepted: 9 and 3 draw from 3 to 9.
TEST(mFunz, RandomNumberWithEqualBoundsGivesThatValueAndSwapsReversedBounds) {
    EXPECT_EQ(mFunz::RandomNumber(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const qint64 n = mFunz::RandomNumber(9, 3);
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 9);
    }
}

// The year always takes four digits: 987 is padded to 0987, and 12345 keeps its last four, 2345.
// The time of day plays no part.
TEST(mFunz, LongEuropeanDatePadsDayMonthAndYear) {
    const struct {
        DateTime date;
        const char* separator;
        const char* expected;
    } cases[] = {
        {DateTime(2024, 3, 5, 21, 30), "/", "05/03/2024"}, {DateTime(2025, 1, 1), "/", "01/01/2025"},
        {DateTime(2025, 1, 1), "-", "01-01-2025"},         {DateTime(987, 12, 31), "/", "31/12/0987"},
        {DateTime(12345, 6, 7), "/", "07/06/2345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(mFunz::LongEuropeanDate(c.date, QString::fromLatin1(c.separator)), QString::fromLatin1(c.expected));
    }
}

class mFunzDialogs : public ::testing::Test {
protected:
    // The caption is shared by the whole program, so a test that changes it would otherwise affect
    // the ones after it.
    void TearDown() override { mFunz::setYesText(QStringLiteral("Yes")); }
};

TEST_F(mFunzDialogs, QuestionCarriesYesAndNoAndAnswersWhatThePresetSays) {
    mFunz::setYesText(QStringLiteral("Sì"));
    std::vector<mFunz::DialogRequest> asked;
    bool presetAnswer = true;
    // The lambda reads presetAnswer by reference, so changing the variable between the two
    // questions changes the second answer. The requests are copied for inspection once both calls
    // are over.
    mFunz::PresetDialogAnswers preset([&](const mFunz::DialogRequest& request) {
        asked.push_back(request);
        return presetAnswer;
    });
    std::vector<bool> answers;
    mFunz::ShowQuestionYesNo("Elimina", "Eliminare il sistema?", "Non si torna indietro.",
                             [&](bool yes) { answers.push_back(yes); });
    presetAnswer = false;
    mFunz::ShowQuestionYesNo("Elimina", "Eliminare?", "", [&](bool yes) { answers.push_back(yes); });

    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Elimina");
    EXPECT_EQ(asked[0].message, "Eliminare il sistema?");
    EXPECT_EQ(asked[0].explanation, "Non si torna indietro.");
    EXPECT_TRUE(asked[0].questionIcon);
    EXPECT_EQ(asked[0].actionCaption, QStringLiteral("Sì"));
    EXPECT_EQ(asked[0].cancelCaption, "No");
}

// The question flag alters the icon and the caption but adds no second button and asks for no
// answer. The closing callback may be left out, as in the second call.
TEST_F(mFunzDialogs, MessageShowsOneButtonAndOnlyAQuestionFlagCaptionsItYes) {
    std::vector<mFunz::DialogRequest> asked;
    mFunz::PresetDialogAnswers preset([&](const mFunz::DialogRequest& request) {
        asked.push_back(request);
        return true;
    });
    int closed = 0;
    mFunz::ShowDialog("Sistemi", "Sistema eliminato.", "", false, [&] { ++closed; });
    mFunz::ShowDialog("Sistemi", "Domanda", "", true);

    EXPECT_EQ(closed, 1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[0].questionIcon);
    EXPECT_TRUE(asked[0].actionCaption.isEmpty()) << "the platform's default button";
    EXPECT_TRUE(asked[0].cancelCaption.isEmpty());
    EXPECT_TRUE(asked[1].questionIcon);
    EXPECT_EQ(asked[1].actionCaption, "Yes");
    EXPECT_TRUE(asked[1].cancelCaption.isEmpty());
}

// The refusal of a change says what was not done, why in plain words when the database told why, and that nothing
// was changed.
TEST_F(mFunzDialogs, WriteFailureSaysWhatWasNotDoneAndWhyWhenKnown) {
    const struct {
        const char* reason;
        const char* explanation;
    } cases[] = {
        {"", "Il sistema non è stato salvato.\n\nNessun dato è stato modificato."},
        {"il disco è pieno",
         "Il sistema non è stato salvato.\nMotivo: il disco è pieno.\n\nNessun dato è stato modificato."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<mFunz::DialogRequest> asked;
        mFunz::PresetDialogAnswers preset([&](const mFunz::DialogRequest& request) {
            asked.push_back(request);
            return true;
        });
        // An empty reason drops the whole line that begins with Motivo, while the blank line and
        // the closing sentence stay. The texts are read as UTF-8 because of their accented
        // letters.
        mFunz::ShowWriteFailure("Salva sistema", "Il sistema non è stato salvato.", QString::fromUtf8(c.reason));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Salva sistema");
        EXPECT_EQ(asked[0].message, "Operazione non riuscita");
        EXPECT_EQ(asked[0].explanation, QString::fromUtf8(c.explanation));
        EXPECT_FALSE(asked[0].questionIcon);
    }
}

TEST_F(mFunzDialogs, RealQuestionAnswersYesOnlyForTheYesButton) {
    const struct {
        const char* press;
        bool expected;
    } cases[] = {{"Yes", true}, {"No", false}, {"escape", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        // An optional tells a question that was never answered from one answered with no. Escape
        // counts as no.
        std::optional<bool> answer;
        mFunz::ShowQuestionYesNo("T", "M", "E", [&](bool yes) { answer = yes; });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (QString::fromLatin1(c.press) == "escape") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            // The loop may still look at another button after the click, so the box has to outlive
            // its own closing until control is back here.
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QString::fromLatin1(c.press)) {
                    button->click();
                }
            }
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.expected);
    }
}

// With a single button, QMessageBox treats Escape as a press of it, so both ways of closing must
// run the callback, and just once.
TEST_F(mFunzDialogs, ANoticeShowsOneButtonWithItsOwnCaption) {
    for (const char* close : {"button", "escape"}) {
        SCOPED_TRACE(close);
        int closed = 0;
        mFunz::ShowNotice("Elaborazione sistema", "Elaborazione terminata", "Il sistema è stato elaborato.", "Ok",
                          [&] { ++closed; });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().first()->text(), "Ok");
        // defaultButton() returns a QPushButton pointer, hence the cast before comparing it with
        // the list's base type.
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->buttons().first());
        if (QString::fromLatin1(close) == "escape") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->buttons().first()->click();
        }
        EXPECT_EQ(closed, 1);
    }
}

// Deleting a widget deletes its children. A box parented to the active chooser would go with it,
// so the message has to hang on the main window even though the chooser is in front.
TEST_F(mFunzDialogs, AMessageShownWhileAFileChooserAnswersOutlivesTheChooser) {
    QWidget mainWindow;
    mainWindow.show();
    auto* chooser = new QFileDialog(&mainWindow);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->show();
    QApplication::setActiveWindow(chooser);
    // Makes sure the chooser really is the active window; otherwise the test would pass without
    // trying the case.
    ASSERT_EQ(QApplication::activeWindow(), chooser);

    mFunz::ShowDialog("Importa", "Il file non si può leggere.", "", false);
    // A QPointer turns null when its object is deleted, which makes the check after the delete
    // possible without touching freed memory.
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_FALSE(box.isNull());
    delete chooser;

    ASSERT_FALSE(box.isNull()) << "the message went down with the file chooser";
    EXPECT_EQ(box->parentWidget(), &mainWindow);
    box->close();
}

} // namespace
