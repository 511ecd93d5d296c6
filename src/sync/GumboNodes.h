#pragma once

#include <QByteArray>

#include <gumbo.h>

#include <cstring>

// Reading the nodes of gumbo's tree, for the page tree, its shown text and the draw rows alike.

inline const GumboNode& ChildAt(const GumboVector& children, unsigned index) {
    return *static_cast<const GumboNode*>(children.data[index]);
}

// Whether the node is an HTML element of that tag (an <svg> or MathML element of the same name is not).
inline bool IsHtmlElement(const GumboNode& node, GumboTag tag) {
    return node.type == GUMBO_NODE_ELEMENT && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           node.v.element.tag == tag;
}

// The name of an element as written in the page, lower case: for the tags the parser has no number for (most of
// svg, custom elements, the elements newer than the parser).
inline QByteArray WrittenName(const GumboElement& element) {
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    return QByteArray(name.data, qsizetype(name.length)).toLower();
}

// Whether the value of any attribute of the element holds the word.
inline bool AttributeHolds(const GumboElement& element, const char* word) {
    for (unsigned i = 0; i < element.attributes.length; ++i) {
        if (std::strstr(static_cast<const GumboAttribute*>(element.attributes.data[i])->value, word) != nullptr) {
            return true;
        }
    }
    return false;
}

// The value of an element's attribute (names are lower case in the tree); none when it has no such attribute.
inline const char* AttributeOf(const GumboElement& element, const char* name) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute != nullptr ? attribute->value : nullptr;
}

// Whether the element carries the attribute, whatever its value.
inline bool HasAttribute(const GumboElement& element, const char* name) {
    return AttributeOf(element, name) != nullptr;
}
