#pragma once
// The bitmap controls other than the knobs: selectors, list and arrow buttons, the power switch,
// the slider handle and the level meter. Frames are stacked top to bottom.
#include "tools/artwork/ArtCanvas.h"

namespace ostrel::artwork {

// Three positions, the top one first: frame k lights row k.
void drawSelectorSwitch(ArtCanvas& canvas, double width, double height, const char* const rows[3]);

enum class Arrow {
    Up,
    Down,
    Left,
    Right
};
// Four frames: normal, hovered, pressed, disabled.
void drawArrowButton(ArtCanvas& canvas, double width, double height, Arrow arrow);

// Two frames: off on top, on below.
void drawPowerSwitch(ArtCanvas& canvas, double width, double height);

void drawSliderHandle(ArtCanvas& canvas, double width, double height);

// Frames 0..frames-1: frame k lights the lowest k segments.
void drawMeter(ArtCanvas& canvas, double width, double height, int frames);

} // namespace ostrel::artwork
