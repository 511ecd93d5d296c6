#include "sync/ShownElements.h"

#include <algorithm>
#include <iterator>

#include "sync/AsciiChars.h"
#include "sync/GumboNodes.h"

namespace {

// Elements whose content a browser never shows, nor builds into rows: nothing in them is read.
bool neverShownHtml(GumboTag tag) {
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
// a display (revert is the browser's own); when found by a search ("until-found"), only where its box is not inline.
bool hiddenByAttribute(const GumboElement& element, InlineStyle::Display display) {
    using Display = InlineStyle::Display;
    const char* hidden = AttributeOf(element, "hidden");
    if (hidden == nullptr) {
        return false;
    }
    if (qstricmp(hidden, "until-found") != 0) {
        return display == Display::Unset;
    }
    return display == Display::Block ||
           ((display == Display::Unset || display == Display::Revert) && ShownElements::BreaksText(element));
}

// The number the rules for non-negative integers read from an attribute (" 2", "2x" and "+2" give 2); -1 for none.
long leadingNumber(const char* text) {
    while (IsAsciiSpace(*text)) {
        ++text;
    }
    if (*text == '+') {
        ++text;
    }
    if (*text < '0' || *text > '9') {
        return -1;
    }
    long value = 0;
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
    case GUMBO_TAG_UNKNOWN:
        break;
    default:
        return false;
    }
    static const char* const kept[] = {"annotation-xml", "color-profile",    "font-face",      "font-face-src",
                                       "font-face-uri",  "font-face-format", "font-face-name", "missing-glyph"};
    const QByteArray name = WrittenName(element);
    return !name.isEmpty() && name.front() >= 'a' && name.front() <= 'z' && name.contains('-') &&
           std::none_of(std::begin(kept), std::end(kept), [&](const char* k) { return name == k; });
}

} // namespace

namespace ShownElements {

bool NeverShown(const GumboNode& node) {
    if (node.type == GUMBO_NODE_COMMENT || node.type == GUMBO_NODE_TEMPLATE) {
        return true;
    }
    if (node.type != GUMBO_NODE_ELEMENT) {
        return false;
    }
    const GumboElement& element = node.v.element;
    return element.tag_namespace == GUMBO_NAMESPACE_HTML ? neverShownHtml(element.tag) : neverShownForeign(element);
}

bool BreaksText(const GumboElement& element) {
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) {
        return false;
    }
    switch (element.tag) {
    case GUMBO_TAG_BR:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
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
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_XMP:
        return true;
    case GUMBO_TAG_UNKNOWN:
        return WrittenName(element) == "dialog";
    default:
        return false;
    }
}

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

bool RendersNoText(const GumboElement& element, const InlineStyle& style) {
    using Display = InlineStyle::Display;
    if (style.display() == Display::None) {
        return true;
    }
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) {
        return false;
    }
    if (hiddenByAttribute(element, style.display())) {
        return true;
    }
    switch (element.tag) {
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_PROGRESS:
    case GUMBO_TAG_METER:
        return true;
    case GUMBO_TAG_UNKNOWN:
        return (style.display() == Display::Unset || style.display() == Display::Revert) &&
               !HasAttribute(element, "open") && WrittenName(element) == "dialog";
    default:
        return false;
    }
}

bool ShowsAList(const GumboElement& select) {
    const char* size = AttributeOf(select, "size");
    return HasAttribute(select, "multiple") || (size != nullptr && leadingNumber(size) > 1);
}

const GumboNode* ShownOption(const GumboNode& select) {
    const GumboNode* selected = nullptr;
    const GumboNode* firstEnabled = nullptr;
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

const GumboNode* ShadowRootOf(const GumboNode& node) {
    if (node.type != GUMBO_NODE_ELEMENT || !canHostShadow(node.v.element)) {
        return nullptr;
    }
    const GumboVector& children = node.v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const GumboNode& child = ChildAt(children, i);
        if (child.type != GUMBO_NODE_TEMPLATE) {
            continue;
        }
        const char* mode = AttributeOf(child.v.element, "shadowrootmode");
        if (mode != nullptr && (qstricmp(mode, "open") == 0 || qstricmp(mode, "closed") == 0)) {
            return &child;
        }
    }
    return nullptr;
}

} // namespace ShownElements
