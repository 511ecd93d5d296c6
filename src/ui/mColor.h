#pragma once

#include <cstdint>

// The program's theme colours (0x00RRGGBB, opaque), which every window applies to its own background, bars,
// frames and texts when it opens. They are fixed for the life of the program.
namespace mColor {

constexpr std::uint32_t WindowBackground() {
    return 0x7AB1C7;
}
constexpr std::uint32_t WindowTopBarBack() {
    return 0xA4CAD9;
}
constexpr std::uint32_t WindowBorder() {
    return 0x4A95B0;
}
constexpr std::uint32_t WindowTopBarText() {
    return 0x333333;
}
constexpr std::uint32_t WindowBackText() {
    return 0xFEFEFE;
}
constexpr std::uint32_t WindowMidBarBack() {
    return 0x4E95AA;
}
constexpr std::uint32_t TextBoxBack() {
    return 0xFEFEFE;
}
constexpr std::uint32_t TextBoxText() {
    return 0x333333;
}

} // namespace mColor
