#pragma once

#include <gumbo.h>

#include "sync/InlineStyle.h"

// What a browser renders of one element of a page's tree, for the walk that reads the shown rows (ShownRows): the
// content it never shows, the boxes that break a line, where svg draws text, what an element's own style and hidden
// attribute say, and the part of a select and of a shadow host that it shows.
namespace ShownElements {

// Whether a child node is content a browser never shows: a comment, a script, a style, a template's contents...
bool NeverShown(const GumboNode& node);
// The elements whose box breaks the text of the line it stands in.
bool BreaksText(const GumboElement& element);
// Whether the text inside an element is drawn, given whether the text around it is. Svg draws text only inside
// <text> (with its <tspan> and <textPath>), and HTML again inside <foreignObject>.
bool DrawsText(const GumboElement& element, bool around);
// What the element's style attribute, and an svg element's presentation attributes, say of display and visibility.
InlineStyle StyleOf(const GumboElement& element);
// Whether the element and what it holds show no text at all.
bool RendersNoText(const GumboElement& element, const InlineStyle& style);
// Whether a select shows a list of its options rather than one of them.
bool ShowsAList(const GumboElement& select);
// The option a select of one line shows: the last one marked selected, else the first not disabled (an option in a
// disabled group is disabled); none when every option is.
const GumboNode* ShownOption(const GumboNode& select);
// The declarative shadow root of an element: its first template child whose shadowrootmode is open or closed
// (letter case ignored), when it can host one; else none.
const GumboNode* ShadowRootOf(const GumboNode& node);

} // namespace ShownElements
