#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Mouse buttons, modifiers and event results of our toolkit; the bit values are the ones the
// widgets' button states use, so a state passes between them unchanged.
#include <cstdint>

namespace VSTGUI {

enum CButton : std::int32_t {
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
    kMouseWheelInverted = 1 << 11,
};

constexpr std::int32_t kButtonBits = kLButton | kMButton | kRButton | kButton4 | kButton5;
constexpr std::int32_t kModifierBits = kShift | kControl | kAlt | kApple;

class CButtonState {
public:
    constexpr CButtonState(std::int32_t s = 0) : state(s) {}
    constexpr std::int32_t getButtonState() const { return state & kButtonBits; }
    constexpr std::int32_t getModifierState() const { return state & kModifierBits; }
    constexpr bool isLeftButton() const { return (state & kLButton) != 0; }
    constexpr bool isRightButton() const { return (state & kRButton) != 0; }
    constexpr bool isDoubleClick() const { return (state & kDoubleClick) != 0; }
    constexpr std::int32_t operator&(std::int32_t mask) const { return state & mask; }
    constexpr operator std::int32_t() const { return state; }
    constexpr bool operator==(const CButtonState& b) const { return state == b.state; }
    constexpr bool operator!=(const CButtonState& b) const { return state != b.state; }

private:
    std::int32_t state;
};

// What a view answers to a mouse event. Only kMouseEventHandled to a press makes the view the
// receiver of the moved and up events of that press.
enum CMouseEventResult : std::int32_t {
    kMouseEventNotImplemented = 0,
    kMouseEventHandled = 1,
    kMouseEventNotHandled = 2,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
    kMouseMoveEventHandledButDontNeedMoreEvents = 4,
};

enum CMouseWheelAxis : std::int32_t {
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY = 1,
};

} // namespace VSTGUI
