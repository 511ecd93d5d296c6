#pragma once

#include <string_view>

// What an element says of itself about the two properties that decide whether a browser draws the text inside it:
// its style attribute read as a browser reads one (property names and keywords in any letter case, escapes,
// comments and white space anywhere; the last valid declaration of a property wins, one marked !important wins over
// later ones without it, one whose value is not valid for its property is ignored), after an svg element's
// presentation attributes, which the style attribute overrides. Style sheets are not read.
class InlineStyle {
public:
    enum class Display {
        // No valid declaration, or revert-layer: the browser's own style sheet and the hidden attribute decide.
        Unset,
        // Nothing inside is rendered: none, and the table columns, whose content is never rendered.
        None,
        // revert: the browser's own style sheet decides, the hidden attribute no longer does.
        Revert,
        // A box that flows inside the line (inline, contents, ruby, inline-table, initial...).
        Inline,
        // Any other valid value (block, inline-block, flex, table-cell, inherit...), a var() that cannot be read here
        // included.
        Block,
    };
    enum class Visibility { Inherit, Visible, Hidden };

    // Reads the declarations of a style attribute over what was read before.
    void readDeclarations(std::string_view declarations);
    // Reads the value of a presentation attribute of an svg element ("display", "visibility").
    void readPresentation(std::string_view property, std::string_view value);

    Display display() const { return m_display; }
    Visibility visibility() const { return m_visibility; }

private:
    struct Declaration;
    void apply(const Declaration& declaration);
    void applyDisplay(const Declaration& declaration);
    void applyVisibility(const Declaration& declaration);

    Display m_display = Display::Unset;
    Visibility m_visibility = Visibility::Inherit;
    bool m_displayImportant = false;
    bool m_visibilityImportant = false;
};
