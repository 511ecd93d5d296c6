#include "sync/HtmlTokens.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using HtmlTokens::Kind;

// The tags a text holds, "<name" or "</name", and the text it shows between "|", in order.
QString read(const QString& html) {
    QStringList parts;
    HtmlTokens::Tokenizer tokens(html);
    while (const std::optional<HtmlTokens::Token> token = tokens.next()) {
        if (token->kind == Kind::StartTag || token->kind == Kind::EndTag)
            parts << (token->kind == Kind::StartTag ? "<" : "</") + token->text;
        else if (token->kind == Kind::Text)
            parts << token->text;
    }
    return parts.join('|');
}

// Only real tags count: what a comment, a script, a style or an attribute holds is no tag, whatever it says.
TEST(HtmlTokensTest, TagsAreRealOnlyOutsideCommentsScriptsAndAttributes) {
    const std::pair<const char*, const char*> cases[] = {
        {"<TD Align=center>5</td >", "<td|5|</td"},
        {"<td\n  class='a>b' title=\"</td>\">5</td>", "<td|5|</td"},
        {"<td data-x=a>b>5</td>", "<td|b>5|</td"},
        {"1<!-- </td><td>2 -->3", "1|3"},
        {"1<!--> 2", "1| 2"},
        {"1<!---> 2", "1| 2"},
        {"1<!-- a --!> 2", "1| 2"},
        {"1<!-- </html>", "1"},
        {"<script>if (a</b) document.write('</td></html>')</script>2", "<script|</script|2"},
        {"<script>var s = '</scripts>';</SCRIPT >2", "<script|</script|2"},
        {"<style>td>p{}</style>2", "<style|</style|2"},
        {"<!DOCTYPE html><?xml x?>1", "1"},
        {"a < b </ c", "a |< b "},
        {"1</>2", "1|2"},
        {"1</ 2>3", "1|3"},
        {"1<td class=\"cut", "1"},
        {"1</html", "1"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(read(QString::fromUtf8(html)), QString::fromUtf8(expected));
    }
}

TEST(HtmlTokensTest, CharacterReferencesReadAsTheCharactersTheyName) {
    const std::pair<const char*, QString> cases[] = {
        {"&nbsp;5&NBSP;", QStringLiteral("\u00a05&NBSP;")},
        {"&#53;&#x35;&#X35", QStringLiteral("555")},
        {"&lt;&gt;&amp;&quot;&apos;", QStringLiteral("<>&\"'")},
        {"5&shy;&zwnj;", QStringLiteral("5")},
        {"&#0;&#x110000;&#xD800;&#99999999999;", QStringLiteral("\ufffd\ufffd\ufffd\ufffd")},
        {"&unknown; & &#; &#x; &amp", QStringLiteral("&unknown; & &#; &#x; &amp")},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HtmlTokens::DecodeReferences(QString::fromUtf8(text)), expected);
    }
}

} // namespace
