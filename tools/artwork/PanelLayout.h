#pragma once
// The panel as the artwork sees it. The widgets' rectangles are the editor's own
// (gui/editor/KVSPanelLayout.h): the background is drawn around them, and the preview puts the
// control images into them. What only the artwork needs is kept here, keyed to those rectangles.
#include "gui/editor/KVSPanelLayout.h"

namespace ostrel::artwork {

struct Box {
    double left, top, right, bottom;

    constexpr Box(double boxLeft, double boxTop, double boxRight, double boxBottom)
        : left(boxLeft), top(boxTop), right(boxRight), bottom(boxBottom) {}
    constexpr Box(const KVSRect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    constexpr double width() const { return right - left; }
    constexpr double height() const { return bottom - top; }
    constexpr double centreX() const { return (left + right) * 0.5; }
    constexpr double centreY() const { return (top + bottom) * 0.5; }
};

// The editor's widget rectangles.
using Panel = KVSPanelLayout;

constexpr double kPanelWidth = Box(Panel::kPanel).width();
constexpr double kPanelHeight = Box(Panel::kPanel).height();

namespace layout {

// The PreDelay handle's image (the slider's travel is the track less its width); its cap is
// painted smaller and centred in it, so that the scale's numbers above the cap stay in sight.
constexpr double kSliderHandleWidth = 29.0;
constexpr double kSliderHandleHeight = 52.0;
constexpr double kSliderCapWidth = 20.0;
constexpr double kSliderCapHeight = 26.0;

// A knob's name and the scale texts at the ends of its arc.
struct KnobPlace {
    KVSRect knob;
    const char* name;
    const char* minText;
    const char* maxText;
    bool large;

    // Its value box.
    constexpr Box box() const { return large ? Panel::largeKnobBox(knob) : Panel::smallKnobBox(knob); }
};

constexpr KnobPlace kKnobs[] = {
    {Panel::kDecayKnob, "DECAY", "0", "100", true},
    {Panel::kDampKnob, "DAMP", "0", "100", true},
    {Panel::kMixKnob, "MIX", "DRY", "WET", true},
    {Panel::kLowFreqKnob, "FREQ", "25", "10k", false},
    {Panel::kLowGainKnob, "GAIN", "-\xe2\x88\x9e", "+6", false},
    {Panel::kMidFreqKnob, "FREQ", "80", "8k", false},
    {Panel::kMidGainKnob, "GAIN", "-18", "+18", false},
    {Panel::kHighFreqKnob, "FREQ", "50", "20k", false},
    {Panel::kHighGainKnob, "GAIN", "-\xe2\x88\x9e", "+6", false},
    {Panel::kWidthKnob, "WIDTH", "0", "100", false},
    {Panel::kOutputKnob, "OUTPUT", "-\xe2\x88\x9e", "+12", false},
};

} // namespace layout
} // namespace ostrel::artwork
