/*
 * Answers, for one element of a Gumbo tree at a time, how a browser would show it, keeping no
 * state between calls. StyleOf reads what the element declares for itself, and DisplayOf joins
 * that with the tag's default and the parent's values into the computed display. The questions
 * about boxes, breaks and hidden content build on that display, so the style comes first, the
 * display next and the rest after. ItemsOf, Floats and Positioned give the values that a Parent
 * carries one level down, which makes the order from parent to child. The select and shadow root
 * functions return pointers into the tree, valid only while it lives.
 */
#include "sync/ShownElements.h"

#include <algorithm>
#include <iterator>

#include "sync/AsciiChars.h"
#include "sync/GumboNodes.h"

namespace {

using Display = InlineStyle::Display;

// Elements whose content a browser never shows, nor builds into rows: nothing in them is read.
bool neverShownHtml(GumboTag tag) {
    // Noscript is listed because a browser that runs scripts does not show it, and rp because its
    // parentheses are only for browsers that cannot draw ruby.
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_RP:
        return true;
    default:
        return false;
    }
}

// Svg draws none of these; MathML shows only the first child of its semantics, never an annotation.
bool neverShownForeign(const GumboElement& element) {
    // Tag values are shared between the namespaces (title and style occur in HTML and in svg), so
    // the namespace has to be settled before the tag means anything.
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG) {
        switch (element.tag) {
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_TITLE:
        case GUMBO_TAG_DESC:
            return true;
        default:
            return WrittenName(element) == "metadata";
        }
    }
    return element.tag == GUMBO_TAG_ANNOTATION_XML || WrittenName(element) == "annotation";
}

// Whether the hidden attribute keeps the element from rendering what it holds: always, unless its own style gives it
// a display (revert is the browser's own); when found by a search ("until-found"), only where its box can keep its
// content from rendering: not an inline box, one with no box of its own, a table and its rows and groups.
bool hiddenByAttribute(const GumboElement& element, const InlineStyle& style, Display display) {
    const char* hidden = AttributeOf(element, "hidden");
    if (hidden == nullptr) {
        return false;
    }
    if (qstricmp(hidden, "until-found") != 0) {
        return style.display() == Display::Unset;
    }
    // This is the computed display, not the one of the tag: a span is Inline and goes on showing
    // its content, but as a child of a flex container it has become Block and hides it.
    switch (display) {
    case Display::InlineBlock:
    case Display::InlineFlex:
    case Display::Block:
    case Display::Flex:
    case Display::TableCell:
        return true;
    default:
        return false;
    }
}

// The number the rules for non-negative integers read from an attribute (" 2", "2x" and "+2" give 2); -1 for none.
long leadingNumber(const char* text) {
    while (IsAsciiSpace(*text)) {
        ++text;
    }
    if (*text == '+') {
        ++text;
    }
    // No digit here means no number: "", "+" and "-3" all give -1, which keeps them apart from a
    // written 0.
    if (*text < '0' || *text > '9') {
        return -1;
    }
    long value = 0;
    // The loop takes no further digit once the value has reached a million, so the result is at
    // most 9999999 and cannot overflow a 32-bit long, however many digits the page writes.
    for (; *text >= '0' && *text <= '9' && value < 1000000; ++text) {
        value = value * 10 + (*text - '0');
    }
    return value;
}

// Whether an element can host a shadow root: a custom element (a lower-case name with a hyphen, not one of the
// names kept for svg and MathML) or one of the elements the standard lets attach one.
bool canHostShadow(const GumboElement& element) {
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) {
        return false;
    }
    switch (element.tag) {
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_P:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SPAN:
        return true;
    // Custom elements have no tag value of their own in Gumbo and arrive as unknown, so only these
    // go on to the test of the name.
    case GUMBO_TAG_UNKNOWN:
        break;
    default:
        return false;
    }
    static const char* const kept[] = {"annotation-xml", "color-profile",    "font-face",      "font-face-src",
                                       "font-face-uri",  "font-face-format", "font-face-name", "missing-glyph"};
    const QByteArray name = WrittenName(element);
    // The test for an empty name must come first, as front() needs at least one character.
    // "my-row" passes; "font-face" has a hyphen too but is on the kept list.
    return !name.isEmpty() && name.front() >= 'a' && name.front() <= 'z' && name.contains('-') &&
           std::none_of(std::begin(kept), std::end(kept), [&](const char* k) { return name == k; });
}

// The display the browser's style sheet gives an HTML element.
Display htmlDisplay(const GumboElement& element) {
    switch (element.tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_OPTGROUP:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_XMP:
        return Display::Block;
    case GUMBO_TAG_TABLE:
        return Display::Table;
    case GUMBO_TAG_TR:
        return Display::TableRow;
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        return Display::TableCell;
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
        return Display::TableGroup;
    // An rt shares the display of its ruby, so ItemsOf keeps the boxes inside either of them in
    // the line.
    case GUMBO_TAG_RUBY:
    case GUMBO_TAG_RT:
        return Display::Ruby;
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_MARQUEE:
        return Display::InlineBlock;
    // Dialog and search are told by name here, since they come with the unknown tag. Whether a
    // dialog is open plays no part in its display; MakesABox decides that.
    case GUMBO_TAG_UNKNOWN: {
        const QByteArray name = WrittenName(element);
        return name == "dialog" || name == "search" ? Display::Block : Display::Inline;
    }
    default:
        return Display::Inline;
    }
}

// An element's display as its tag gives it, where its style gives none. A MathML <math> stands on lines of its own
// when its display attribute says block.
Display tagDisplay(const GumboElement& element) {
    switch (element.tag_namespace) {
    case GUMBO_NAMESPACE_HTML:
        return htmlDisplay(element);
    case GUMBO_NAMESPACE_MATHML: {
        const char* display = element.tag == GUMBO_TAG_MATH ? AttributeOf(element, "display") : nullptr;
        return display != nullptr && qstricmp(display, "block") == 0 ? Display::Block : Display::Inline;
    }
    // Of the svg elements only the <svg> root gets this far: DisplayOf has answered for the others
    // before it asks for the tag's display.
    default:
        return Display::Inline;
    }
}

// The display a box takes as an item, a float or absolutely positioned: a block of the same kind.
Display blockified(Display display) {
    // This changes how the text breaks: a table cell that floats becomes Block, so BreakOf gives
    // it Lines instead of TabBeforeACell. Block, Table and Flex are kept as they are.
    switch (display) {
    case Display::Inline:
    case Display::Ruby:
    case Display::InlineBlock:
    case Display::TableRow:
    case Display::TableCell:
    case Display::TableGroup:
        return Display::Block;
    case Display::InlineTable:
        return Display::Table;
    case Display::InlineFlex:
        return Display::Flex;
    default:
        return display;
    }
}

// The display a box takes inside a ruby: one in the line of the same kind.
Display inTheLine(Display display) {
    // A div inside a ruby becomes InlineBlock, so BreakOf no longer gives it lines of its own
    // while LaysOutALineInTheLine holds for it. Cells, rows and groups keep their display.
    switch (display) {
    case Display::Block:
        return Display::InlineBlock;
    case Display::Table:
        return Display::InlineTable;
    case Display::Flex:
        return Display::InlineFlex;
    default:
        return display;
    }
}

// A button is a box of its own whatever display it is given: in the line, one of its own there.
Display buttonDisplay(Display display) {
    // A button styled as a table cell, for example, becomes InlineBlock and gets no tab from
    // BreakOf; one styled as a block stays a block.
    switch (display) {
    case Display::Inline:
    case Display::Ruby:
    case Display::TableRow:
    case Display::TableCell:
    case Display::TableGroup:
        return Display::InlineBlock;
    default:
        return display;
    }
}

// The parent's answer counts only for inherit; any other placement is decided by the element
// alone. The parent flag must belong to the same property: Floats hands in the parent's float,
// Positioned its position.
bool outOfFlow(InlineStyle::Placement placement, bool parent) {
    return placement == InlineStyle::Placement::OutOfFlow || (placement == InlineStyle::Placement::Inherit && parent);
}

} // namespace

namespace ShownElements {

bool NeverShown(const GumboNode& node) {
    if (node.type == GUMBO_NODE_COMMENT || node.type == GUMBO_NODE_TEMPLATE) {
        return true;
    }
    // The node's data is a union, and a text node holds no element in it, so this return has to
    // stand before v.element is read.
    if (node.type != GUMBO_NODE_ELEMENT) {
        return false;
    }
    const GumboElement& element = node.v.element;
    return element.tag_namespace == GUMBO_NAMESPACE_HTML ? neverShownHtml(element.tag) : neverShownForeign(element);
}

Display DisplayOf(const GumboElement& element, const InlineStyle& style, const Parent& parent) {
    Display display = style.display();
    // Inside svg only display none is taken from the style: a <tspan> styled as a block still
    // gives Inline. The parent's items and floats do not touch these elements either.
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG && element.tag != GUMBO_TAG_SVG) {
        if (display == Display::None) {
            return display;
        }
        return element.tag == GUMBO_TAG_FOREIGNOBJECT || WrittenName(element) == "text" ? Display::Block
                                                                                        : Display::Inline;
    }
    // Inherit takes the parent's computed display, so a child of a flex container becomes Flex
    // itself; unset and revert both fall back to the tag.
    if (display == Display::Inherit) {
        display = parent.display;
    } else if (display == Display::Unset || display == Display::Revert) {
        display = tagDisplay(element);
    }
    // Neither of these has a box of its own that could be turned into a block or kept in the line.
    if (display == Display::None || display == Display::Contents) {
        return display;
    }
    if (element.tag_namespace == GUMBO_NAMESPACE_HTML && element.tag == GUMBO_TAG_BUTTON) {
        display = buttonDisplay(display);
    }
    // Asked before the ruby rule, so a float inside a ruby becomes a block: a floating span gives
    // Block, where a div that stays in the flow there gives InlineBlock.
    if (parent.items == Items::Blocks || Floats(style, parent) || Positioned(style, parent)) {
        return blockified(display);
    }
    return parent.items == Items::InTheLine ? inTheLine(display) : display;
}

bool Floats(const InlineStyle& style, const Parent& parent) {
    return outOfFlow(style.floating(), parent.floats);
}

bool Positioned(const InlineStyle& style, const Parent& parent) {
    return outOfFlow(style.position(), parent.positioned);
}

Items ItemsOf(const GumboElement& element, Display display) {
    // Every MathML element that is displayed makes blocks of its children, whatever its display,
    // so the namespace is enough to decide.
    if (display == Display::Flex || display == Display::InlineFlex ||
        (element.tag_namespace == GUMBO_NAMESPACE_MATHML && display != Display::None)) {
        return Items::Blocks;
    }
    return display == Display::Ruby ? Items::InTheLine : Items::None;
}

bool LaysOutALineInTheLine(Display display) {
    return display == Display::InlineBlock || display == Display::InlineTable || display == Display::InlineFlex;
}

Break BreakOf(const GumboElement& element, Display display) {
    switch (display) {
    case Display::None:
        return Break::None;
    case Display::Block:
    case Display::Table:
    case Display::Flex:
        return Break::Lines;
    case Display::TableCell:
        return Break::TabBeforeACell;
    case Display::TableRow:
        return Break::LineBeforeARow;
    // Contents is answered before the default below, so a <p> or <br> with this display breaks
    // nothing.
    case Display::Contents:
        return Break::None;
    default:
        // A paragraph breaks the text whatever its display, as innerText breaks it.
        return element.tag_namespace == GUMBO_NAMESPACE_HTML &&
                       (element.tag == GUMBO_TAG_BR || element.tag == GUMBO_TAG_P)
                   ? Break::Lines
                   : Break::None;
    }
}

// The answer for an element is the around of its children. In an <svg> it starts as false, a <g>
// passes false on, <text> turns it to true and a <tspan> within keeps it; an <svg> nested in drawn
// text starts from false again.
bool DrawsText(const GumboElement& element, bool around) {
    if (element.tag_namespace != GUMBO_NAMESPACE_SVG) {
        return around;
    }
    if (element.tag == GUMBO_TAG_SVG) {
        return false;
    }
    if (element.tag == GUMBO_TAG_FOREIGNOBJECT) {
        return true;
    }
    return around || WrittenName(element) == "text";
}

InlineStyle StyleOf(const GumboElement& element) {
    InlineStyle style;
    // The presentation attributes are read first so that the style attribute, read after them, is
    // laid over them. On an HTML element they have no such meaning and are left alone.
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG) {
        for (const char* property : {"display", "visibility"}) {
            if (const char* value = AttributeOf(element, property)) {
                style.readPresentation(property, value);
            }
        }
    }
    if (const char* declarations = AttributeOf(element, "style")) {
        style.readDeclarations(declarations);
    }
    return style;
}

// Contents counts as true here, since what such an element holds is still shown. Svg and MathML
// elements are through once their display is not none: the hidden attribute and the dialog rule
// are asked of HTML only.
bool MakesABox(const GumboElement& element, const InlineStyle& style, Display display) {
    if (display == Display::None) {
        return false;
    }
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) {
        return true;
    }
    if (hiddenByAttribute(element, style, display)) {
        return false;
    }
    // A closed dialog is hidden by the browser's style sheet, which a display of its own
    // overrides: <dialog style="display:block"> makes a box without open, while unset and revert
    // leave it closed. Elements with a known tag pass before any name is compared.
    const bool styled = style.display() != Display::Unset && style.display() != Display::Revert;
    return styled || element.tag != GUMBO_TAG_UNKNOWN || HasAttribute(element, "open") ||
           WrittenName(element) != "dialog";
}

bool RendersNoText(const GumboElement& element, const InlineStyle& style, Display display) {
    if (!MakesABox(element, style, display)) {
        return true;
    }
    // The tags below are meant as HTML elements, so an element of svg or MathML must not reach the
    // switch.
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) {
        return false;
    }
    // What these hold is a fallback for browsers that cannot draw them, so its text never appears
    // on the page.
    switch (element.tag) {
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_PROGRESS:
    case GUMBO_TAG_METER:
        return true;
    default:
        return false;
    }
}

bool ShowsAList(const GumboElement& select) {
    const char* size = AttributeOf(select, "size");
    // The null test guards leadingNumber, which reads its argument at once. A size of "1", "0" or
    // "x" (read as -1) leaves the select on one line; "4" makes it a list.
    return HasAttribute(select, "multiple") || (size != nullptr && leadingNumber(size) > 1);
}

const GumboNode* ShownOption(const GumboNode& select) {
    const GumboNode* selected = nullptr;
    const GumboNode* firstEnabled = nullptr;
    // Selected is overwritten at each match and so ends on the last one, even a disabled one;
    // firstEnabled is set once. With A disabled, B plain, and C and D selected, D is shown; with
    // none selected, B.
    const auto look = [&](const GumboNode& option, bool groupDisabled) {
        if (HasAttribute(option.v.element, "selected")) {
            selected = &option;
        }
        if (firstEnabled == nullptr && !groupDisabled && !HasAttribute(option.v.element, "disabled")) {
            firstEnabled = &option;
        }
    };
    const GumboVector& children = select.v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const GumboNode& child = ChildAt(children, i);
        if (IsHtmlElement(child, GUMBO_TAG_OPTION)) {
            look(child, false);
        } else if (IsHtmlElement(child, GUMBO_TAG_OPTGROUP)) {
            // Only options directly in the select or directly in one of its groups are looked at;
            // a group inside a group is passed over.
            const GumboVector& options = child.v.element.children;
            for (unsigned k = 0; k < options.length; ++k) {
                if (IsHtmlElement(ChildAt(options, k), GUMBO_TAG_OPTION)) {
                    look(ChildAt(options, k), HasAttribute(child.v.element, "disabled"));
                }
            }
        }
    }
    return selected != nullptr ? selected : firstEnabled;
}

// NeverShown is true for this same template, so a walk that skips such children finds the shadow
// content only by asking here for the host. The result is the template node itself, whose children
// are the content.
const GumboNode* ShadowRootOf(const GumboNode& node) {
    if (node.type != GUMBO_NODE_ELEMENT || !canHostShadow(node.v.element)) {
        return nullptr;
    }
    const GumboVector& children = node.v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const GumboNode& child = ChildAt(children, i);
        // Gumbo gives a template a node type of its own, though its attributes and children still
        // lie in v.element.
        if (child.type != GUMBO_NODE_TEMPLATE) {
            continue;
        }
        // A template without the attribute, or with another mode, does not end the search: a later
        // sibling can still be the root.
        const char* mode = AttributeOf(child.v.element, "shadowrootmode");
        if (mode != nullptr && (qstricmp(mode, "open") == 0 || qstricmp(mode, "closed") == 0)) {
            return &child;
        }
    }
    return nullptr;
}

} // namespace ShownElements
