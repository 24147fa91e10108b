#pragma once
// Where the editor places its widgets on the 549 x 454 panel (editor units). The background is
// drawn around these rectangles, and the preview puts the control images into them.
namespace ostrel::artwork {

struct Box {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    double centreX() const { return (left + right) * 0.5; }
    double centreY() const { return (top + bottom) * 0.5; }
};

constexpr double kPanelWidth = 549.0;
constexpr double kPanelHeight = 454.0;

namespace layout {

constexpr Box kTitle{145, 12, 403, 33};
constexpr Box kPower{40, 328, 104, 444};
constexpr Box kMeter{463, 356.5, 491, 423.5};
constexpr Box kPreDelaySlider{98.5, 163, 450.5, 214};
constexpr Box kPreDelayBox{453.5, 177, 500.5, 187};
// The PreDelay handle's image (the slider's travel is the track less its width); its cap is
// painted smaller and centred in it, so that the scale's numbers above the cap stay in sight.
constexpr double kSliderHandleWidth = 29.0;
constexpr double kSliderHandleHeight = 52.0;
constexpr double kSliderCapWidth = 20.0;
constexpr double kSliderCapHeight = 26.0;
constexpr Box kSizeSwitch{153, 73, 214, 112};
constexpr Box kVariationSwitch{337, 73, 396, 112};
constexpr Box kSizeUp{148, 126, 183, 156};
constexpr Box kSizeDown{183, 126, 218, 156};
constexpr Box kVariationUp{332, 126, 367, 156};
constexpr Box kVariationDown{367, 126, 402, 156};

// A knob with its value box; the scale texts sit at the ends of its arc.
struct KnobPlace {
    Box knob;
    Box box;
    const char* name;
    const char* minText;
    const char* maxText;
    bool large;
};

constexpr KnobPlace kKnobs[] = {
    {{35, 67, 105, 137}, {35, 145, 105, 155}, "DECAY", "0", "100", true},
    {{441, 67, 511, 137}, {441, 145, 511, 155}, "DAMP", "0", "100", true},
    {{238, 352, 308, 422}, {238, 430, 308, 440}, "MIX", "DRY", "WET", true},
    {{33, 241, 88, 296}, {34, 302, 89, 312}, "FREQ", "25", "10k", false},
    {{116, 241, 171, 296}, {117, 302, 172, 312}, "GAIN", "-\xe2\x88\x9e", "+6", false},
    {{205, 241, 260, 296}, {206, 302, 261, 312}, "FREQ", "80", "8k", false},
    {{288, 241, 343, 296}, {289, 302, 344, 312}, "GAIN", "-18", "+18", false},
    {{378, 241, 433, 296}, {379, 302, 434, 312}, "FREQ", "50", "20k", false},
    {{460.5, 241, 515.5, 296}, {461.5, 302, 516.5, 312}, "GAIN", "-\xe2\x88\x9e", "+6", false},
    {{153, 360, 208, 415}, {154, 421, 209, 431}, "WIDTH", "0", "100", false},
    {{341, 360, 396, 415}, {342, 421, 397, 431}, "OUTPUT", "-\xe2\x88\x9e", "+12", false},
};

} // namespace layout
} // namespace ostrel::artwork
