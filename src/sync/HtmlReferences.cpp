#include "sync/HtmlTokens.h"

#include <algorithm>
#include <iterator>

// Character references as HTML reads them in text. Defined apart from the tokenizer, whose text tokens it reads.
namespace HtmlTokens {

namespace {

struct Named {
    const char16_t* name;
    // 0 for a character that shows nothing, which then reads as nothing.
    char16_t value;
};

// The old names that HTML also reads without their ";" ("&nbsp5", "&amp"), all of them, with their characters.
const Named oldNames[] = {
    {u"AElig", 0xc6},  {u"AMP", 0x26},    {u"Aacute", 0xc1}, {u"Acirc", 0xc2},  {u"Agrave", 0xc0}, {u"Aring", 0xc5},
    {u"Atilde", 0xc3}, {u"Auml", 0xc4},   {u"COPY", 0xa9},   {u"Ccedil", 0xc7}, {u"ETH", 0xd0},    {u"Eacute", 0xc9},
    {u"Ecirc", 0xca},  {u"Egrave", 0xc8}, {u"Euml", 0xcb},   {u"GT", 0x3e},     {u"Iacute", 0xcd}, {u"Icirc", 0xce},
    {u"Igrave", 0xcc}, {u"Iuml", 0xcf},   {u"LT", 0x3c},     {u"Ntilde", 0xd1}, {u"Oacute", 0xd3}, {u"Ocirc", 0xd4},
    {u"Ograve", 0xd2}, {u"Oslash", 0xd8}, {u"Otilde", 0xd5}, {u"Ouml", 0xd6},   {u"QUOT", 0x22},   {u"REG", 0xae},
    {u"THORN", 0xde},  {u"Uacute", 0xda}, {u"Ucirc", 0xdb},  {u"Ugrave", 0xd9}, {u"Uuml", 0xdc},   {u"Yacute", 0xdd},
    {u"aacute", 0xe1}, {u"acirc", 0xe2},  {u"acute", 0xb4},  {u"aelig", 0xe6},  {u"agrave", 0xe0}, {u"amp", 0x26},
    {u"aring", 0xe5},  {u"atilde", 0xe3}, {u"auml", 0xe4},   {u"brvbar", 0xa6}, {u"ccedil", 0xe7}, {u"cedil", 0xb8},
    {u"cent", 0xa2},   {u"copy", 0xa9},   {u"curren", 0xa4}, {u"deg", 0xb0},    {u"divide", 0xf7}, {u"eacute", 0xe9},
    {u"ecirc", 0xea},  {u"egrave", 0xe8}, {u"eth", 0xf0},    {u"euml", 0xeb},   {u"frac12", 0xbd}, {u"frac14", 0xbc},
    {u"frac34", 0xbe}, {u"gt", 0x3e},     {u"iacute", 0xed}, {u"icirc", 0xee},  {u"iexcl", 0xa1},  {u"igrave", 0xec},
    {u"iquest", 0xbf}, {u"iuml", 0xef},   {u"laquo", 0xab},  {u"lt", 0x3c},     {u"macr", 0xaf},   {u"micro", 0xb5},
    {u"middot", 0xb7}, {u"nbsp", 0xa0},   {u"not", 0xac},    {u"ntilde", 0xf1}, {u"oacute", 0xf3}, {u"ocirc", 0xf4},
    {u"ograve", 0xf2}, {u"ordf", 0xaa},   {u"ordm", 0xba},   {u"oslash", 0xf8}, {u"otilde", 0xf5}, {u"ouml", 0xf6},
    {u"para", 0xb6},   {u"plusmn", 0xb1}, {u"pound", 0xa3},  {u"quot", 0x22},   {u"raquo", 0xbb},  {u"reg", 0xae},
    {u"sect", 0xa7},   {u"shy", 0x00},    {u"sup1", 0xb9},   {u"sup2", 0xb2},   {u"sup3", 0xb3},   {u"szlig", 0xdf},
    {u"thorn", 0xfe},  {u"times", 0xd7},  {u"uacute", 0xfa}, {u"ucirc", 0xfb},  {u"ugrave", 0xf9}, {u"uml", 0xa8},
    {u"uuml", 0xfc},   {u"yacute", 0xfd}, {u"yen", 0xa5},    {u"yuml", 0xff},
};

// Names read only with their ";": those a page writer puts around or inside a number.
const Named newNames[] = {{u"apos", u'\''},    {u"ensp", 0x2002}, {u"emsp", 0x2003},
                          {u"thinsp", 0x2009}, {u"zwnj", 0},      {u"zwj", 0}};

constexpr qsizetype kLongestOldName = 6;
constexpr char32_t kBeyondUnicode = 0x110000;

std::optional<char16_t> lookUp(QStringView name, bool withSemicolon) {
    const auto named = [&](const Named& entry) { return name == QStringView(entry.name); };
    if (const auto* found = std::find_if(std::begin(oldNames), std::end(oldNames), named);
        found != std::end(oldNames)) {
        return found->value;
    }
    if (const auto* found = std::find_if(std::begin(newNames), std::end(newNames), named);
        withSemicolon && found != std::end(newNames)) {
        return found->value;
    }
    return std::nullopt;
}

QString characterOf(char16_t value) {
    return value == 0 ? QString() : QString(QChar(value));
}

bool isAsciiLetterOrDigit(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

int digitValue(QChar c, bool hex) {
    if (c >= u'0' && c <= u'9') {
        return c.unicode() - u'0';
    }
    if (hex && c >= u'a' && c <= u'f') {
        return c.unicode() - u'a' + 10;
    }
    if (hex && c >= u'A' && c <= u'F') {
        return c.unicode() - u'A' + 10;
    }
    return -1;
}

// Reads the numeric reference whose digits begin at from; the position after it, or from when it has no digit.
// Any count of leading zeros reads; a number that no character may have reads as the replacement character.
qsizetype readNumeric(QStringView text, qsizetype from, bool hex, QString* value) {
    char32_t code = 0;
    qsizetype i = from;
    for (int digit = 0; i < text.size() && (digit = digitValue(text[i], hex)) >= 0; ++i) {
        code = std::min<char32_t>(code * (hex ? 16 : 10) + char32_t(digit), kBeyondUnicode);
    }
    if (i == from) {
        return from;
    }
    if (code == 0 || code >= kBeyondUnicode || (code >= 0xd800 && code <= 0xdfff)) {
        code = 0xfffd;
    }
    *value = QString::fromUcs4(&code, 1);
    return i < text.size() && text[i] == u';' ? i + 1 : i;
}

// Reads the reference that begins at the '&' at position at; the position after it, or at when none is there.
qsizetype readReference(QStringView text, qsizetype at, QString* value) {
    const qsizetype from = at + 1;
    if (from < text.size() && text[from] == u'#') {
        const bool hex = from + 1 < text.size() && (text[from + 1] == u'x' || text[from + 1] == u'X');
        const qsizetype after = readNumeric(text, from + (hex ? 2 : 1), hex, value);
        return after == from + (hex ? 2 : 1) ? at : after;
    }
    qsizetype end = from;
    while (end < text.size() && isAsciiLetterOrDigit(text[end])) {
        ++end;
    }
    if (end < text.size() && text[end] == u';') {
        if (const std::optional<char16_t> named = lookUp(text.mid(from, end - from), true)) {
            *value = characterOf(*named);
            return end + 1;
        }
    }
    // Without its ";" only an old name reads: the longest one the letters begin with, the rest staying text.
    for (qsizetype length = std::min(end - from, kLongestOldName); length > 1; --length) {
        if (const std::optional<char16_t> named = lookUp(text.mid(from, length), false)) {
            *value = characterOf(*named);
            return from + length;
        }
    }
    return at;
}

} // namespace

QString DecodeReferences(QStringView text) {
    if (!text.contains(u'&')) {
        return text.toString();
    }
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        QString value;
        const qsizetype after = text[i] == u'&' ? readReference(text, i, &value) : i;
        if (after > i) {
            decoded += value;
            i = after;
        } else {
            decoded += text[i++];
        }
    }
    return decoded;
}

} // namespace HtmlTokens
