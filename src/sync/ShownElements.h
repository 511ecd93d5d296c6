#pragma once

#include <gumbo.h>

#include <cstdint>

#include "sync/InlineStyle.h"

// What a browser renders of one element of a page's tree, for the walk that reads the shown rows (ShownRows): the
// content it never shows, the box it makes and how that box breaks the text around it, where svg draws text, what an
// element's own style and hidden attribute say, and the part of a select and of a shadow host that it shows.
namespace ShownElements {

using Display = InlineStyle::Display;

// Whether a child node is content a browser never shows: a comment, a script, a style, a template's contents...
bool NeverShown(const GumboNode& node);

// What the boxes of an element's children are to it: their own, its items (each a block: the children of a flex or
// grid container, of a MathML element), or boxes kept in its line (blocks too: the children of a ruby).
enum class Items : std::uint8_t { None, Blocks, InTheLine };

// What an element's box takes from its parent's: the parent's display, float and position (for inherit), and what
// the parent makes of its children's boxes.
struct Parent {
    Display display = Display::Block;
    bool floats = false;
    bool positioned = false;
    Items items = Items::None;
};

// The element's display as a browser computes it: what its style gives, else its tag's own (the browser's style
// sheet), made a block where the box is an item, a float or absolutely positioned, and kept in the line inside a
// ruby. Svg honours it on <svg> only:
// there <text> and <foreignObject> stand on lines of their own, and every other element in the line.
Display DisplayOf(const GumboElement& element, const InlineStyle& style, const Parent& parent);
// Whether the element floats or is absolutely positioned, its parent's value taken for inherit.
bool Floats(const InlineStyle& style, const Parent& parent);
bool Positioned(const InlineStyle& style, const Parent& parent);
// What an element of that display makes of its children's boxes.
Items ItemsOf(const GumboElement& element, Display display);

// How an element's box breaks the text it stands in, as a browser's innerText breaks it, each break read as a blank.
enum class Break : std::uint8_t {
    None,
    // Lines of its own: a block-level box (block, list item, table, flex and grid containers, a caption), a <p> of
    // any display, and <br>.
    Lines,
    // A table cell is followed by a tab when a cell follows it in its row.
    TabBeforeACell,
    // A table row is followed by a line break when a row (or a cell, in a row of its own) follows it.
    LineBeforeARow,
};
Break BreakOf(const GumboElement& element, Display display);
// Whether a box of that display lays out a line of its own inside the line it stands in (inline-block, inline-table,
// inline-flex and inline-grid): white space at the edges of its line is dropped, as a browser drops it.
bool LaysOutALineInTheLine(Display display);

// Whether the text inside an element is drawn, given whether the text around it is. Svg draws text only inside
// <text> (with its <tspan> and <textPath>), and HTML again inside <foreignObject>.
bool DrawsText(const GumboElement& element, bool around);
// What the element's style attribute says of display, visibility, float and position, over what an svg element's
// presentation attributes say of display and visibility.
InlineStyle StyleOf(const GumboElement& element);
// Whether the element makes a box: not display none, nor hidden by its hidden attribute, nor a closed dialog.
bool MakesABox(const GumboElement& element, const InlineStyle& style, Display display);
// Whether the element and what it holds show no text at all: it makes no box, or it draws its content in its place.
bool RendersNoText(const GumboElement& element, const InlineStyle& style, Display display);
// Whether a select shows a list of its options rather than one of them.
bool ShowsAList(const GumboElement& select);
// The option a select of one line shows: the last one marked selected, else the first not disabled (an option in a
// disabled group is disabled); none when every option is.
const GumboNode* ShownOption(const GumboNode& select);
// The declarative shadow root of an element: its first template child whose shadowrootmode is open or closed
// (letter case ignored), when it can host one; else none.
const GumboNode* ShadowRootOf(const GumboNode& node);

} // namespace ShownElements
