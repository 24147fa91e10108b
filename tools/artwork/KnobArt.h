#pragma once
// The rotary knobs: a dark cap with a white pointer inside a scale of ticks, with a value arc that
// lights from the start of the scale to the pointer.
#include "tools/artwork/ArtCanvas.h"

namespace ostrel::artwork {

constexpr int kKnobFrames = 301;
constexpr int kKnobColumns = 17;
constexpr int kKnobRows = 18;
static_assert(kKnobColumns * kKnobRows >= kKnobFrames, "the strip holds every frame");
static_assert((kKnobColumns - 1) * kKnobRows < kKnobFrames, "and no empty column");

// The knob for a value 0..1 centred at (cx, cy), size units across.
void drawKnob(cairo_t* cr, double cx, double cy, double size, double value);

// The film strip: frame i shows the value i / 300; frames run top to bottom, then to the next
// column on the right. The cells after the last frame stay transparent.
void drawKnobStrip(ArtCanvas& canvas, double frameSize);

// The selector knob with nine positions (the never-shown algorithm control).
void drawSelectorStrip(ArtCanvas& canvas, double frameSize, int positions);

} // namespace ostrel::artwork
