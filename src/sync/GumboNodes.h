#pragma once

#include <gumbo.h>

// Reading the nodes of gumbo's tree, for the page tree and the draw rows alike.

inline const GumboNode& ChildAt(const GumboVector& children, unsigned index) {
    return *static_cast<const GumboNode*>(children.data[index]);
}

// Whether the node is an HTML element of that tag (an <svg> or MathML element of the same name is not).
inline bool IsHtmlElement(const GumboNode& node, GumboTag tag) {
    return node.type == GUMBO_NODE_ELEMENT && node.v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           node.v.element.tag == tag;
}
