#pragma once
// Where a hand on the mouse finds the product editor's widgets in its window at 100 %, in window
// pixels (the panel begins below the preset bar's 52-pixel strip), for the tests that drive a real
// editor window.
#include "gui/editor/KVSPanelLayout.h"
#include "tools/artwork/PanelLayout.h"

namespace ostrel::test {

struct WindowPlace {
    int x;
    int y;
};

// The middle of the PreDelay slider's handle while PreDelay is 0: the handle at the track's left end.
constexpr WindowPlace kPreDelayHandleAtZero{
    static_cast<int>(KVSPanelLayout::kPreDelaySlider.left + artwork::layout::kSliderHandleWidth / 2),
    static_cast<int>(KVSPanelLayout::kPreDelaySlider.top + artwork::layout::kSliderHandleHeight / 2 + 52)};

} // namespace ostrel::test
