#include "sync/InlineStyle.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sync/AsciiChars.h"

namespace {

// CSS reads a carriage return and a form feed as line ends too.
bool isNewline(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool startsName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool continuesName(char c) {
    return startsName(c) || (c >= '0' && c <= '9') || c == '-';
}

// One component of a declaration's value at its top level: a block or a function stands whole for one.
struct Component {
    enum class Kind { Space, Ident, Function, Colon, Semicolon, Bang, Other };
    Kind kind = Kind::Other;
    // An ident or a function's name, escapes read, in lower case (ASCII letters only, as CSS compares them).
    std::string name;
    // Whether a var() stands in it or is it: the value is only known once the variable is.
    bool usesVar = false;
    // For a block or a function, as the tokenizer opens it: the bracket that closes it.
    char closing = '\0';
};

// The components of a style attribute, read as the CSS tokenizer reads them.
class Tokens {
public:
    explicit Tokens(std::string_view text) : m_text(text) {}

    std::vector<Component> all() {
        std::vector<Component> components;
        while (m_at < m_text.size()) {
            if (skipComment()) {
                continue;
            }
            Component component = next();
            if (component.closing != '\0') {
                component.usesVar = skipBlock(component.closing) || component.usesVar;
            }
            components.push_back(std::move(component));
        }
        return components;
    }

private:
    char at(std::size_t offset = 0) const { return m_at + offset < m_text.size() ? m_text[m_at + offset] : '\0'; }
    bool atEnd(std::size_t offset = 0) const { return m_at + offset >= m_text.size(); }

    bool skipComment() {
        if (at() != '/' || at(1) != '*') {
            return false;
        }
        const std::size_t end = m_text.find("*/", m_at + 2);
        m_at = end == std::string_view::npos ? m_text.size() : end + 2;
        return true;
    }

    // A backslash that starts an escape: any but one before a line end.
    bool escapeAt(std::size_t offset = 0) const { return at(offset) == '\\' && !isNewline(at(offset + 1)); }

    bool nameStartsAt(std::size_t offset) const {
        if (at(offset) == '-') {
            return at(offset + 1) == '-' || startsName(at(offset + 1)) || escapeAt(offset + 1);
        }
        return startsName(at(offset)) || escapeAt(offset);
    }

    // Reads the escape after a backslash into name, as UTF-8.
    void readEscape(std::string& name) {
        if (atEnd()) {
            name += "\xEF\xBF\xBD";
            return;
        }
        if (HexDigitValue(at()) < 0) {
            name += lower(m_text[m_at++]);
            return;
        }
        unsigned long code = 0;
        for (int digits = 0; digits < 6 && HexDigitValue(at()) >= 0; ++digits) {
            code = code * 16 + unsigned(HexDigitValue(m_text[m_at++]));
        }
        if (IsAsciiSpace(at())) {
            ++m_at;
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            name += lower(char(code));
        } else {
            // Whatever it is, no keyword holds it.
            name += "\xEF\xBF\xBD";
        }
    }

    std::string readName() {
        std::string name;
        while (!atEnd() && (continuesName(at()) || escapeAt())) {
            if (at() == '\\') {
                ++m_at;
                readEscape(name);
                continue;
            }
            name += lower(m_text[m_at++]);
        }
        return name;
    }

    // Skips a string up to and with its closing quote; a line end ends it before that (the declarations go on after
    // it). A backslash takes the character after it into the string, a line end too (CR LF as one).
    void skipString(char quote) {
        ++m_at;
        while (!atEnd() && at() != quote && !isNewline(at())) {
            if (at() == '\\' && !atEnd(1)) {
                m_at += at(1) == '\r' && at(2) == '\n' ? 3 : 2;
            } else {
                ++m_at;
            }
        }
        if (at() == quote) {
            ++m_at;
        }
    }

    // Whether the "url(" just read opens a url of its own rather than a function: its argument, after any white
    // space, is no quoted string.
    bool unquotedUrlFollows() const {
        std::size_t offset = 0;
        while (IsAsciiSpace(at(offset))) {
            ++offset;
        }
        return at(offset) != '"' && at(offset) != '\'';
    }

    // Skips an unquoted url up to and with its ')'. Nothing inside it opens a comment, a string or a bracket, and
    // an escaped ')' does not end it; a malformed one (a quote, a '(' or a blank inside) still ends at the next ')'.
    void skipUrl() {
        while (!atEnd() && at() != ')') {
            m_at += escapeAt() && !atEnd(1) ? 2 : 1;
        }
        if (!atEnd()) {
            ++m_at;
        }
    }

    // Skips a block or a function's arguments, and the blocks inside them, up to and with its closing bracket;
    // whether a var() stands in them. The brackets still open are kept here, not on the stack: an attribute may open
    // more of them than a stack could hold frames.
    bool skipBlock(char closing) {
        std::string closings(1, closing);
        bool usesVar = false;
        while (!atEnd() && !closings.empty()) {
            if (skipComment()) {
                continue;
            }
            if (at() == closings.back()) {
                ++m_at;
                closings.pop_back();
                continue;
            }
            const Component inner = next();
            usesVar = usesVar || inner.usesVar;
            if (inner.closing != '\0') {
                closings.push_back(inner.closing);
            }
        }
        return usesVar;
    }

    // The next component, a block or a function only opened.
    Component next() {
        Component component;
        const char c = at();
        if (IsAsciiSpace(c)) {
            component.kind = Component::Kind::Space;
            while (!atEnd() && IsAsciiSpace(at())) {
                ++m_at;
            }
            return component;
        }
        // A number and its unit, a hash and an at-keyword take the name that follows them: "5var(" and "#var(" call
        // no function.
        if ((c >= '0' && c <= '9') || c == '#' || c == '@') {
            ++m_at;
            readName();
            return component;
        }
        if (nameStartsAt(0)) {
            component.name = readName();
            component.kind = Component::Kind::Ident;
            if (at() == '(') {
                ++m_at;
                if (component.name == "url" && unquotedUrlFollows()) {
                    skipUrl();
                    return Component();
                }
                component.kind = Component::Kind::Function;
                component.usesVar = component.name == "var";
                component.closing = ')';
            }
            return component;
        }
        switch (c) {
        case ':':
            component.kind = Component::Kind::Colon;
            break;
        case ';':
            component.kind = Component::Kind::Semicolon;
            break;
        case '!':
            component.kind = Component::Kind::Bang;
            break;
        case '"':
        case '\'':
            skipString(c);
            return component;
        case '<':
            // "<!--" stands whole for one component: the "--" in it starts no name.
            if (m_text.substr(m_at, 4) == "<!--") {
                m_at += 4;
                return component;
            }
            break;
        case '(':
        case '[':
        case '{':
            ++m_at;
            component.closing = c == '(' ? ')' : c == '[' ? ']' : '}';
            return component;
        default:
            break;
        }
        ++m_at;
        return component;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

bool oneOf(const std::string& word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

// Whether the keywords make a display value that browsers take: one of the single keywords, or an outer and an
// inner display, or a list item with either.
bool validDisplay(const std::vector<std::string>& words) {
    if (words.size() == 1) {
        return oneOf(words[0], {"none",
                                "contents",
                                "inline",
                                "block",
                                "list-item",
                                "inline-block",
                                "table",
                                "inline-table",
                                "table-row-group",
                                "table-header-group",
                                "table-footer-group",
                                "table-row",
                                "table-column-group",
                                "table-column",
                                "table-cell",
                                "table-caption",
                                "flex",
                                "inline-flex",
                                "grid",
                                "inline-grid",
                                "flow",
                                "flow-root",
                                "ruby",
                                "ruby-text",
                                "math",
                                "-webkit-box",
                                "-webkit-inline-box",
                                "-webkit-flex",
                                "-webkit-inline-flex"});
    }
    int outer = 0;
    int inner = 0;
    int listItem = 0;
    bool flowInside = true;
    for (const std::string& word : words) {
        if (oneOf(word, {"block", "inline"})) {
            ++outer;
        } else if (oneOf(word, {"flow", "flow-root"})) {
            ++inner;
        } else if (oneOf(word, {"table", "flex", "grid", "ruby", "math"})) {
            ++inner;
            flowInside = false;
        } else if (word == "list-item") {
            ++listItem;
        } else {
            return false;
        }
    }
    return outer <= 1 && inner <= 1 && listItem <= 1 && (listItem == 0 || flowInside);
}

// Whether the text may name one of the properties read: it does, or holds an escape.
bool namesAProperty(std::string_view text) {
    static constexpr std::string_view names[] = {"display", "visibility", "float", "position"};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\') {
            return true;
        }
        for (const std::string_view name : names) {
            if (text.size() - at >= name.size() && std::equal(name.begin(), name.end(), text.begin() + long(at),
                                                              [](char a, char b) { return a == lower(b); })) {
                return true;
            }
        }
    }
    return false;
}

using Display = InlineStyle::Display;

// The display of a valid value of one keyword.
Display displayOfKeyword(const std::string& word) {
    struct Keyword {
        const char* word;
        Display display;
    };
    static const Keyword keywords[] = {
        {"none", Display::None},
        {"table-column", Display::None},
        {"table-column-group", Display::None},
        {"contents", Display::Contents},
        {"inline-block", Display::InlineBlock},
        {"math", Display::InlineBlock},
        {"-webkit-inline-box", Display::InlineBlock},
        {"inline-table", Display::InlineTable},
        {"inline-flex", Display::InlineFlex},
        {"inline-grid", Display::InlineFlex},
        {"-webkit-inline-flex", Display::InlineFlex},
        {"block", Display::Block},
        {"flow", Display::Block},
        {"flow-root", Display::Block},
        {"list-item", Display::Block},
        {"table-caption", Display::Block},
        {"-webkit-box", Display::Block},
        {"table", Display::Table},
        {"flex", Display::Flex},
        {"grid", Display::Flex},
        {"-webkit-flex", Display::Flex},
        {"table-row", Display::TableRow},
        {"table-cell", Display::TableCell},
        {"table-row-group", Display::TableGroup},
        {"table-header-group", Display::TableGroup},
        {"table-footer-group", Display::TableGroup},
        {"ruby", Display::Ruby},
        {"ruby-text", Display::Ruby},
        {"inherit", Display::Inherit},
        {"revert", Display::Revert},
        {"revert-layer", Display::Unset},
    };
    for (const Keyword& keyword : keywords) {
        if (word == keyword.word) {
            return keyword.display;
        }
    }
    // inline, and initial and unset, whose value is inline.
    return Display::Inline;
}

// The display of a valid value of an outer and an inner display, or a list item with either.
Display displayOfKeywords(const std::vector<std::string>& words) {
    const bool inlineOuter = std::find(words.begin(), words.end(), "inline") != words.end();
    const auto inner = [&words](const char* word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    if (inner("table")) {
        return inlineOuter ? Display::InlineTable : Display::Table;
    }
    if (inner("flex") || inner("grid")) {
        return inlineOuter ? Display::InlineFlex : Display::Flex;
    }
    if (!inlineOuter) {
        return Display::Block;
    }
    if (inner("ruby")) {
        return Display::Ruby;
    }
    return inner("flow-root") || inner("math") ? Display::InlineBlock : Display::Inline;
}

} // namespace

// A declaration as the two properties read it: its name, and of its value the keywords and what else stands in it.
struct InlineStyle::Declaration {
    std::string property;
    // The keywords of the value, and whether nothing else stands in it.
    std::vector<std::string> words;
    bool keywords = true;
    // Whether a var() stands in the value: what it is, is known only once the variable is.
    bool usesVar = false;
    bool important = false;

    // The declaration of the property with that value, "!important" read off its end.
    Declaration(std::string name, std::vector<Component> value) : property(std::move(name)) {
        const auto trim = [&value] {
            while (!value.empty() && value.back().kind == Component::Kind::Space) {
                value.pop_back();
            }
        };
        trim();
        if (!value.empty() && value.back().kind == Component::Kind::Ident && value.back().name == "important") {
            value.pop_back();
            trim();
            if (!value.empty() && value.back().kind == Component::Kind::Bang) {
                value.pop_back();
                important = true;
                trim();
            } else {
                value.push_back(Component{Component::Kind::Ident, "important"});
            }
        }
        usesVar = std::any_of(value.begin(), value.end(), [](const Component& c) { return c.usesVar; });
        keywords = !usesVar;
        for (const Component& component : value) {
            if (component.kind == Component::Kind::Ident) {
                words.push_back(component.name);
            } else if (component.kind != Component::Kind::Space) {
                keywords = false;
            }
        }
    }

    // Whether the value is one of the keywords that every property takes.
    bool wide() const {
        return words.size() == 1 && oneOf(words[0], {"initial", "inherit", "unset", "revert", "revert-layer"});
    }
};

void InlineStyle::readDeclarations(std::string_view declarations) {
    // Most styles name neither property (a colour, a width), even escaped: they are not read.
    if (!namesAProperty(declarations)) {
        return;
    }
    const std::vector<Component> components = Tokens(declarations).all();
    for (auto at = components.begin(); at != components.end();) {
        const auto end =
            std::find_if(at, components.end(), [](const Component& c) { return c.kind == Component::Kind::Semicolon; });
        auto part = std::find_if(at, end, [](const Component& c) { return c.kind != Component::Kind::Space; });
        if (part != end && part->kind == Component::Kind::Ident) {
            const std::string& name = part->name;
            part = std::find_if(part + 1, end, [](const Component& c) { return c.kind != Component::Kind::Space; });
            if (part != end && part->kind == Component::Kind::Colon) {
                apply(Declaration(name, std::vector<Component>(part + 1, end)));
            }
        }
        at = end == components.end() ? end : end + 1;
    }
}

void InlineStyle::readPresentation(std::string_view property, std::string_view value) {
    std::vector<Component> components = Tokens(value).all();
    // A presentation attribute is a value alone: no declaration of its own, nor !important.
    const bool plain = std::none_of(components.begin(), components.end(), [](const Component& c) {
        return c.kind == Component::Kind::Semicolon || c.kind == Component::Kind::Bang;
    });
    if (plain) {
        apply(Declaration(std::string(property), std::move(components)));
    }
}

void InlineStyle::apply(const Declaration& declaration) {
    if (declaration.property == "display") {
        applyDisplay(declaration);
    } else if (declaration.property == "visibility") {
        applyVisibility(declaration);
    } else if (declaration.property == "float") {
        applyPlacement(declaration, m_float, {"none"}, {"left", "right", "inline-start", "inline-end"});
    } else if (declaration.property == "position") {
        applyPlacement(declaration, m_position, {"static", "relative", "sticky"}, {"absolute", "fixed"});
    }
}

void InlineStyle::applyDisplay(const Declaration& declaration) {
    const std::vector<std::string>& words = declaration.words;
    if (declaration.usesVar) {
        m_display.take(Display::Inline, declaration.important);
    } else if (declaration.keywords && !words.empty() && (declaration.wide() || validDisplay(words))) {
        m_display.take(words.size() == 1 ? displayOfKeyword(words[0]) : displayOfKeywords(words),
                       declaration.important);
    }
}

void InlineStyle::applyVisibility(const Declaration& declaration) {
    const std::vector<std::string>& words = declaration.words;
    const bool valid =
        declaration.usesVar || (declaration.keywords && words.size() == 1 &&
                                (declaration.wide() || oneOf(words[0], {"visible", "hidden", "collapse"})));
    if (!valid) {
        return;
    }
    if (!declaration.usesVar && oneOf(words[0], {"visible", "initial"})) {
        m_visibility.take(Visibility::Visible, declaration.important);
    } else if (!declaration.usesVar && oneOf(words[0], {"hidden", "collapse"})) {
        m_visibility.take(Visibility::Hidden, declaration.important);
    } else {
        m_visibility.take(Visibility::Inherit, declaration.important);
    }
}

// A var() gives the initial value, in the flow: no style attribute can give its variable.
void InlineStyle::applyPlacement(const Declaration& declaration, Declared<Placement>& placement,
                                 std::initializer_list<const char*> inFlow,
                                 std::initializer_list<const char*> outOfFlow) {
    const std::vector<std::string>& words = declaration.words;
    if (declaration.usesVar) {
        placement.take(Placement::InFlow, declaration.important);
    } else if (declaration.keywords && words.size() == 1) {
        if (words[0] == "inherit") {
            placement.take(Placement::Inherit, declaration.important);
        } else if (oneOf(words[0], outOfFlow)) {
            placement.take(Placement::OutOfFlow, declaration.important);
        } else if (declaration.wide() || oneOf(words[0], inFlow)) {
            placement.take(Placement::InFlow, declaration.important);
        }
    }
}
