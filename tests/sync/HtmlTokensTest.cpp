/*
 * Runs the tokenizer and the reference decoder over tables of small inputs, each paired with the
 * text expected back. Tokenizer cases go through a helper that pulls tokens until none is left and
 * flattens them into one line, so a whole token sequence is compared as a single string. Decoder
 * cases compare the decoded text directly. The cases are independent of each other, and a new one
 * needs only another row in its table.
 */
#include "sync/HtmlTokens.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using HtmlTokens::Kind;

// The tags a text holds, "<name" or "</name", and the text it shows between "|", in order.
QString read(const QString& html) {
    // Kinds other than tags and text add no part, so they show only by splitting the text around
    // them: "1<!-- x -->3" reads as "1|3", not "13".
    QStringList parts;
    HtmlTokens::Tokenizer tokens(html);
    // The token is declared anew on each pass, and the loop ends at the first empty optional.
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
    // An unquoted value ends at the first '>', so "data-x=a>b>5" leaves the text "b>5", while a
    // quoted '>' stays in its tag. A tag or comment cut off by the end of input gives nothing.
    // After "<!--" and an inner "<script>", the first "</script>" closes only the inner one. CDATA
    // counts only directly inside svg or math content; elsewhere it is a comment up to the first
    // '>', which is why "<![CDATA[</html>]]>2" leaves "]]>2".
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
        {"1<!-- a --!> 2 -->3", "1| 2 -->3"},
        {"1<!--- a -- b --->2", "1|2"},
        {"<script><!-- document.write('<script></script></body></html>'); --></script>2", "<script|</script|2"},
        {"<script><!-- <SCRIPT>a</script> b</script>2", "<script|</script|2"},
        {"<script><!--<script>--></script>2", "<script|</script|2"},
        {"<script><!-- a --> <script></script>2", "<script|</script|2"},
        {"<script><!-- <scripts></script>2", "<script|</script|2"},
        {"<script><!-- <script></script> --", "<script"},
        {"<svg><![CDATA[</svg></body>]]></svg>2", "<svg|</svg></body>|</svg|2"},
        {"<math><mi><![CDATA[x]]></mi></math>", "<math|<mi|x|</mi|</math"},
        {"<svg><desc><p><![CDATA[</p>x]]>", "<svg|<desc|<p|x]]>"},
        {"<svg><p><![CDATA[</p>x]]>", "<svg|<p|x]]>"},
        {"<![CDATA[</html>]]>2", "]]>2"},
        {"<svg><style><!-- </body> --></style></svg><style>a</style>", "<svg|<style|</style|</svg|<style|</style"},
        {"<svg><title></body></title></svg><title></body></title>", "<svg|<title|</body|</title|</svg|<title|</title"},
        {"<math><mi><script>x</mi></script></mi><![CDATA[y]]>", "<math|<mi|<script|</script|</mi|y"},
        {"<svg/><![CDATA[x]]>2", "<svg|2"},
    };
    for (const auto& [html, expected] : cases) {
        // All rows share one expectation, so the trace is what tells which input failed.
        SCOPED_TRACE(html);
        EXPECT_EQ(read(QString::fromUtf8(html)), QString::fromUtf8(expected));
    }
}

TEST(HtmlTokensTest, CharacterReferencesReadAsTheCharactersTheyName) {
    // Names are case-sensitive, and older ones such as "nbsp" also count without ";", even as a
    // prefix: "&notit;" is "&not" followed by "it;". Zero, surrogates and values above 0x10FFFF
    // become U+FFFD, including one too large for 32 bits. Leading zeros do not matter: 57 is "9"
    // and hexadecimal 35 is "5". Soft hyphens and zero-width non-joiners are expected to vanish.
    const std::pair<const char*, QString> cases[] = {
        {"&nbsp;5&NBSP;", QStringLiteral("\u00a05&NBSP;")},
        {"&#53;&#x35;&#X35", QStringLiteral("555")},
        {"&lt;&gt;&amp;&quot;&apos;", QStringLiteral("<>&\"'")},
        {"5&shy;&zwnj;", QStringLiteral("5")},
        {"&#0;&#x110000;&#xD800;&#99999999999;", QStringLiteral("\ufffd\ufffd\ufffd\ufffd")},
        {"&unknown; & &#; &#x; &amp", QStringLiteral("&unknown; & &#; &#x; &")},
        {"&nbsp5&amp&ampx&lt3&NBSP5", QStringLiteral("\u00a05&&x<3&NBSP5")},
        {"&notit; &nbsp;&nbspa &copy2021", QStringLiteral("\u00acit; \u00a0\u00a0a \u00a92021")},
        {"&#00000000057;&#x000000000035&#0000000000000000000000000000000000000;", QStringLiteral("95\ufffd")},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HtmlTokens::DecodeReferences(QString::fromUtf8(text)), expected);
    }
}

} // namespace
