#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Reading HTML as a browser's tokenizer does, as far as the draw page needs it: which tags are real tags and which
// text a reader sees. Comments, the content of scripts and styles and the values of attributes are set apart from
// the tags and the text, and character references ("&nbsp;", "&#160;") are read. Safe on any thread.
namespace HtmlTokens {

enum class Kind {
    Text,
    StartTag,
    EndTag,
    // A comment, a declaration ("<!DOCTYPE html>") or a processing instruction: never shown.
    Comment,
    // The content of an element that holds text and no markup (a script, a style, a title).
    RawText,
};

struct Token {
    Kind kind = Kind::Text;
    // A tag's name in lower case; the text with its character references read; empty for the other kinds.
    QString text;
    // Where the token begins in the input.
    qsizetype begin = 0;
};

// Gives the tokens of a text one at a time. A tag cut short by the end of the text is no tag: it and what follows
// are dropped. A comment or raw text cut short ends with the text. The text must outlive the tokenizer.
class Tokenizer {
public:
    explicit Tokenizer(QStringView html) : m_html(html) {}

    // The next token; none at the end of the text.
    std::optional<Token> next();

private:
    std::optional<Token> markup();
    std::optional<Token> comment(qsizetype bodyFrom);
    // Reads a tag's name and attributes from the name's first letter; the position after its '>', -1 when the
    // text ends first.
    qsizetype tagEnd(qsizetype nameFrom, QString* name) const;
    qsizetype attributeEnd(qsizetype from) const;
    std::optional<Token> rawText();

    QStringView m_html;
    qsizetype m_at = 0;
    // The element whose content is raw text, right after its start tag; empty otherwise.
    QString m_rawTextOf;
};

// The text with its character references read; a reference it does not know stays as written.
QString DecodeReferences(QStringView text);

} // namespace HtmlTokens
