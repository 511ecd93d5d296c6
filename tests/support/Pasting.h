#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>

// What the user pastes into text fields. Main thread only.
namespace pasting {

// Puts the text on the clipboard and pastes it over the field's whole text, as select-all and paste do.
inline void pasteOver(QLineEdit& field, const QString& text) {
    field.selectAll();
    QGuiApplication::clipboard()->setText(text);
    field.paste();
}

// A text of that many letters, a to z over and over, so that a part of it tells where it was cut.
inline QString letters(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QChar(u'a' + i % 26));
    return text;
}

} // namespace pasting
