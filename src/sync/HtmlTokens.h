#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "sync/ForeignContent.h"

// Reading HTML as a browser's tokenizer does, as far as the draw page needs it: which tags are real tags and which
// text a reader sees. Comments, the content of scripts and styles and the values of attributes are set apart from
// the tags and the text, and character references ("&nbsp;", "&#160;", "&nbsp") are read. A script ends where a
// browser ends it, also when it writes "<!--" and "<script>" into the page, and "<![CDATA[ ... ]]>" inside <svg> or
// <math> is text. Safe on any thread.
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
    // A tag's name in lower case; the text with its character references read (unless the tokenizer was told to
    // skip it); empty for the other kinds.
    QString text;
    // Where the token begins in the input, and where the next one may begin.
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Whether a tokenizer reads the text it meets or only tells where it stands (for a reader that needs only the tags,
// which then costs no text of its own).
enum class Texts { Read, Skipped };

// Gives the tokens of a text one at a time. A tag cut short by the end of the text is no tag: it and what follows
// are dropped. A comment or raw text cut short ends with the text. The text must outlive the tokenizer.
class Tokenizer {
public:
    explicit Tokenizer(QStringView html, Texts texts = Texts::Read) : m_html(html), m_texts(texts) {}

    // The next token; none at the end of the text.
    std::optional<Token> next();

private:
    // Each reads one token into token, whose text is empty on entry; false when none is left (or, for markup, when
    // the '<' opens none).
    bool read(Token& token);
    bool markup(Token& token);
    bool comment(Token& token, qsizetype bodyFrom);
    bool bogusComment(Token& token, qsizetype from);
    bool cdata(Token& token, qsizetype bodyFrom);
    bool tag(Token& token, bool closing, qsizetype nameFrom);
    bool rawText(Token& token);
    // Gives token its kind and where it stands, ending where the tokenizer now stands.
    bool found(Token& token, Kind kind, qsizetype begin) const {
        token.kind = kind;
        token.begin = begin;
        token.end = m_at;
        return true;
    }

    QStringView m_html;
    Texts m_texts;
    qsizetype m_at = 0;
    // The element whose content is raw text, right after its start tag; empty otherwise.
    QString m_rawTextOf;
    ForeignContent m_foreign;
};

// Where a tag ends whose attributes go on from the position from (after its name, or inside it): the position after
// the '>' that closes it, whatever its attributes' values hold; -1 when the text ends first. *selfClosing, when
// given, tells whether the tag ends with "/>".
qsizetype TagEnd(QStringView html, qsizetype from, bool* selfClosing = nullptr);

// Where a tag ends whose text begins inside the value of one of its attributes: that value ends at the first quote,
// blank or '>', and the tag's other attributes may follow, a '>' in their values ending nothing. The position after
// the tag's '>'; the length of the text when the text ends first.
qsizetype EndOfTagFromAValue(QStringView html);

// The text with its character references read as HTML reads them in text, also the old names written without their
// ";" ("&nbsp5", "&amp"); a reference it does not know stays as written. Defined in HtmlReferences.cpp.
QString DecodeReferences(QStringView text);

} // namespace HtmlTokens
