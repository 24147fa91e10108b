#pragma once
// Where the product editor places its widgets on the panel, in editor units. The editor builds its
// widgets on these rectangles and the artwork generator draws the panel's background around them,
// so the two cannot drift apart. Header only: the artwork tool reads it without linking the editor.
#include "gui/engine/KVSEngineTypes.h"

struct KVSPanelLayout {
    static constexpr KVSRect kPanel{0, 0, 549, 454};

    // The title area; a click on it opens the About box.
    static constexpr KVSRect kTitle{145, 12, 403, 33};
    static constexpr KVSRect kPower{40, 328, 104, 444};
    static constexpr KVSRect kMeter{463, 356.5, 491, 423.5};
    static constexpr KVSRect kPreDelaySlider{98.5, 163, 450.5, 214};
    static constexpr KVSRect kSizeSwitch{153, 73, 214, 112};
    static constexpr KVSRect kVariationSwitch{337, 73, 396, 112};
    static constexpr KVSRect kSizeUp{148, 126, 183, 156};
    static constexpr KVSRect kSizeDown{183, 126, 218, 156};
    static constexpr KVSRect kVariationUp{332, 126, 367, 156};
    static constexpr KVSRect kVariationDown{367, 126, 402, 156};

    // The large knobs' frames.
    static constexpr KVSRect kDecayKnob{35, 67, 105, 137};
    static constexpr KVSRect kDampKnob{441, 67, 511, 137};
    static constexpr KVSRect kMixKnob{238, 352, 308, 422};
    // The small knobs' frames.
    static constexpr KVSRect kLowFreqKnob{33, 241, 88, 296};
    static constexpr KVSRect kLowGainKnob{116, 241, 171, 296};
    static constexpr KVSRect kMidFreqKnob{205, 241, 260, 296};
    static constexpr KVSRect kMidGainKnob{288, 241, 343, 296};
    static constexpr KVSRect kHighFreqKnob{378, 241, 433, 296};
    static constexpr KVSRect kHighGainKnob{460.5, 241, 515.5, 296};
    static constexpr KVSRect kWidthKnob{153, 360, 208, 415};
    static constexpr KVSRect kOutputKnob{341, 360, 396, 415};

    // The value boxes: as wide as their knob's frame; a large knob's sits 8 units below the frame,
    // a small knob's 6 units below and one unit to the right.
    static constexpr double kBoxHeight = 10.0;
    static constexpr double kLargeKnobBoxOffsetY = 78;
    static constexpr KVSPoint kSmallKnobBoxOffset{1, 61};
    // The PreDelay box sits right of the slider: moved by the offset, narrowed by the inset.
    static constexpr KVSPoint kPreDelayBoxOffset{135, 14};
    static constexpr double kPreDelayBoxInset = 220;

    // Where the widgets put the value boxes for the offsets above.
    static constexpr KVSRect largeKnobBox(const KVSRect& knob) {
        return KVSRect{knob.left, knob.top + kLargeKnobBoxOffsetY, knob.right,
                       knob.top + kLargeKnobBoxOffsetY + kBoxHeight};
    }
    static constexpr KVSRect smallKnobBox(const KVSRect& knob) {
        return KVSRect{knob.left + kSmallKnobBoxOffset.x, knob.top + kSmallKnobBoxOffset.y,
                       knob.right + kSmallKnobBoxOffset.x, knob.top + kSmallKnobBoxOffset.y + kBoxHeight};
    }
    // The slider widens itself for its box before the inset applies, so its box is written out.
    static constexpr KVSRect kPreDelayBox{453.5, 177, 500.5, 187};
};
