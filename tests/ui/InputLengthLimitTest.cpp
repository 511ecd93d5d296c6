#include "ui/InputLengthLimit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "Pasting.h"
#include "QtTestEnvironment.h"

namespace {

// The ways a user puts a text into a field at its cursor, replacing its selection.
enum class Route { PasteCommand, PasteKey, InputMethod, Drop };

const char* nameOf(Route route) {
    switch (route) {
    case Route::PasteCommand:
        return "paste command";
    case Route::PasteKey:
        return "paste key";
    case Route::InputMethod:
        return "input method";
    case Route::Drop:
        return "drop";
    }
    return "";
}

void putIn(QLineEdit& field, Route route, const QString& text) {
    switch (route) {
    case Route::PasteCommand:
        QGuiApplication::clipboard()->setText(text);
        field.paste();
        break;
    case Route::PasteKey:
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(&field, QKeySequence::Paste);
        break;
    case Route::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(&field, &event);
        break;
    }
    case Route::Drop: {
        // A drop lands where it is let go: here right of the field's text, where its cursor is.
        QMimeData data;
        data.setText(text);
        const QPoint at(field.width() - 5, field.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &drop);
        break;
    }
    }
}

// A field of that limit holding `before`, with the characters from `selectFrom` to its end selected (none when
// selectFrom is its length), gets `inserted` from the user.
TEST(InputLengthLimitTest, WhatTheUserPutsInIsCutToTheRoomLeftKeepingItsFirstCharacters) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString letters = pasting::letters(300);
    const struct {
        int limit;
        QString before;
        int selectFrom;
        QString inserted;
        QString after;
    } cases[] = {
        {2, "", 0, "1234", "12"},
        {2, "", 0, "12", "12"},
        {2, "5", 1, "1234", "51"},
        {2, "12", 2, "3", "12"},
        {3, "12", 0, "9876", "987"},
        {3, "12", 1, "abcd", "1ab"},
        {3, "100", 0, "7", "7"},
        {255, "", 0, letters.left(255), letters.left(255)},
        {255, "", 0, letters, letters.left(255)},
        {255, "Sistema", 7, letters.left(256), "Sistema" + letters.left(248)},
        {3, "ab", 2, smile, "ab"},
        {4, "ab", 2, smile + "x", "ab" + smile},
    };
    for (const Route route : {Route::PasteCommand, Route::PasteKey, Route::InputMethod, Route::Drop}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << nameOf(route) << ": limit " << c.limit << ", \""
                                            << c.before.toStdString() << "\" + " << c.inserted.size() << " characters");
            QLineEdit field;
            field.resize(400, 30);
            field.setText(c.before);
            InputLengthLimit::apply(field, c.limit);
            if (c.selectFrom < c.before.size())
                field.setSelection(c.selectFrom, static_cast<int>(c.before.size()) - c.selectFrom);
            if (route == Route::Drop && field.hasSelectedText())
                continue; // a drop replaces no selection
            putIn(field, route, c.inserted);
            EXPECT_EQ(field.text(), c.after);
        }
    }
}

// Typing stops at the limit; a text the program writes stays whole, and while the field holds it the user can
// shorten it but not lengthen it.
TEST(InputLengthLimitTest, TypingStopsAtTheLimitAndTheProgramsTextStaysWhole) {
    QLineEdit field;
    InputLengthLimit::apply(field, 3);
    QTest::keyClicks(&field, "12345");
    EXPECT_EQ(field.text(), "123");

    field.setText("1000");
    EXPECT_EQ(field.text(), "1000");
    field.end(false);
    QTest::keyClicks(&field, "7");
    EXPECT_EQ(field.text(), "1000");
    putIn(field, Route::PasteCommand, "7");
    EXPECT_EQ(field.text(), "1000");
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "100");
    QTest::keyClicks(&field, "9");
    EXPECT_EQ(field.text(), "100");
    field.selectAll();
    putIn(field, Route::PasteCommand, "4567");
    EXPECT_EQ(field.text(), "456");
}

// A field that refuses line breaks refuses a change that would leave one in it, and takes one whose line break
// falls in the part cut off; another field takes the line break as any character.
TEST(InputLengthLimitTest, AFieldThatRefusesLineBreaksRefusesOnlyAChangeThatWouldKeepOne) {
    const struct {
        InputLengthLimit::LineBreaks lineBreaks;
        QString inserted;
        QString after;
    } cases[] = {
        {InputLengthLimit::LineBreaks::Refused, "1\n", "5"},
        {InputLengthLimit::LineBreaks::Refused, "1\n2", "5"},
        {InputLengthLimit::LineBreaks::Refused, "12\n", "512"},
        {InputLengthLimit::LineBreaks::Allowed, "\n2", "5\n2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inserted.toStdString());
        QLineEdit field;
        field.setText("5");
        InputLengthLimit::apply(field, 3, c.lineBreaks);
        field.end(false);
        putIn(field, Route::PasteCommand, c.inserted);
        EXPECT_EQ(field.text(), c.after);
    }
}

} // namespace
