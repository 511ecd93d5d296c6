#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// What an element says of itself about the properties that decide whether a browser draws the text inside it and
// where its box breaks the line: its style attribute read as a browser reads one (property names and keywords in any
// letter case, escapes, comments and white space anywhere; the last valid declaration of a property wins, one marked
// !important wins over later ones without it, one whose value is not valid for its property is ignored), after an
// svg element's presentation attributes, which the style attribute overrides. Style sheets are not read.
class InlineStyle {
public:
    enum class Display : std::uint8_t {
        // No valid declaration, or revert-layer: the browser's own style sheet and the hidden attribute decide.
        Unset,
        // revert: the browser's own style sheet decides, the hidden attribute no longer does.
        Revert,
        // inherit: the parent's display.
        Inherit,
        // Nothing inside is rendered: none, and the table columns, whose content is never rendered.
        None,
        // No box of its own: its content stands in its parent's.
        Contents,
        // A box that flows inside the line: inline, an inline list item, and initial and unset, whose value is
        // inline; a var(), whose variable no style attribute can give, reads so too.
        Inline,
        // A ruby (ruby, ruby-text): inside the line, and so are its children's boxes, blocks too.
        Ruby,
        // A box of its own inside the line: inline-block, inline flow-root, math, -webkit-inline-box.
        InlineBlock,
        InlineTable,
        // A box inside the line whose children are its items, each a block: inline-flex, inline-grid.
        InlineFlex,
        // A box on lines of its own: block, flow, flow-root, list-item, table-caption, block ruby, block math,
        // -webkit-box.
        Block,
        Table,
        // A box on lines of its own whose children are its items, each a block: flex, grid.
        Flex,
        TableRow,
        TableCell,
        // The row groups: table-row-group, table-header-group, table-footer-group.
        TableGroup,
    };
    enum class Visibility : std::uint8_t { Inherit, Visible, Hidden };
    // Whether float or position takes the box out of the line: a float, an absolute or fixed position.
    enum class Placement : std::uint8_t { InFlow, OutOfFlow, Inherit };

    // Reads the declarations of a style attribute over what was read before.
    void readDeclarations(std::string_view declarations);
    // Reads the value of a presentation attribute of an svg element ("display", "visibility").
    void readPresentation(std::string_view property, std::string_view value);

    Display display() const { return m_display.value; }
    Visibility visibility() const { return m_visibility.value; }
    Placement floating() const { return m_float.value; }
    Placement position() const { return m_position.value; }

private:
    struct Declaration;
    // A property's value so far, and whether it was marked !important.
    template <typename Value> struct Declared {
        Value value{};
        bool important = false;
        // Takes a valid declaration's value unless an important one stands before it.
        void take(Value next, bool nextImportant) {
            if (!important || nextImportant) {
                value = next;
                important = nextImportant;
            }
        }
    };
    void apply(const Declaration& declaration);
    void applyDisplay(const Declaration& declaration);
    void applyVisibility(const Declaration& declaration);
    void applyPlacement(const Declaration& declaration, Declared<Placement>& placement,
                        std::initializer_list<const char*> inFlow, std::initializer_list<const char*> outOfFlow);

    Declared<Display> m_display;
    Declared<Visibility> m_visibility;
    Declared<Placement> m_float;
    Declared<Placement> m_position;
};
