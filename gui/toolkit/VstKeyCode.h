#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A key event as the toolkit passes it to views: a Unicode character (0 for keys without one),
// a virtual key code and modifier bits. Virtual codes and modifier bits have the values of the
// plug-in interfaces' key codes, so host key events pass through unchanged.
#include <cstdint>

namespace VSTGUI {

struct VstKeyCode {
    std::int32_t character = 0; // Unicode code point
    std::uint8_t virt = 0;      // VirtualKey
    std::uint8_t modifier = 0;  // KeyModifier bits
};

enum VirtualKey : std::uint8_t {
    VKEY_BACK = 1,
    VKEY_TAB = 2,
    VKEY_RETURN = 4,
    VKEY_ESCAPE = 6,
    VKEY_SPACE = 7,
    VKEY_END = 9,
    VKEY_HOME = 10,
    VKEY_LEFT = 11,
    VKEY_UP = 12,
    VKEY_RIGHT = 13,
    VKEY_DOWN = 14,
    VKEY_PAGEUP = 15,
    VKEY_PAGEDOWN = 16,
    VKEY_ENTER = 19,
    VKEY_DELETE = 22,
};

enum KeyModifier : std::uint8_t {
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,
    MODIFIER_CONTROL = 1 << 3,
};

} // namespace VSTGUI
