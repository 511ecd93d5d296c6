#pragma once

class QLineEdit;

// The longest text a user can put into a field, as a plain maximum length has it: what the user types, pastes,
// drops or enters through an input method is cut to the room left in the field, its first characters kept (a
// character made of two UTF-16 units is never split). Unlike a plain maximum length, a text the program writes into
// the field (setText) stays whole, so that the field's own correction or its save sees all of it; while the field
// holds such a longer text, the user can shorten it but add nothing to it. Main thread only.
namespace InputLengthLimit {

// Whether the user may put a line break into the field (a paste of several lines). A field that refuses one refuses
// the whole change that would leave one in it, once what is put in is cut to the room left.
enum class LineBreaks { Allowed, Refused };

// Replaces any validator of the field.
void apply(QLineEdit& field, int maxLength, LineBreaks lineBreaks = LineBreaks::Allowed);

} // namespace InputLengthLimit
