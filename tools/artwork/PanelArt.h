#pragma once
// The panel behind the controls: sections, control names, scales and value windows, and the
// rear panel shown as the About picture.
#include "tools/artwork/ArtCanvas.h"

namespace ostrel::artwork {

void drawPanelBackground(ArtCanvas& canvas);
void drawRearPanel(ArtCanvas& canvas);

// A control's name, engraved into the panel; x is placed by the alignment as for drawText.
void drawLabel(cairo_t* cr, const std::string& text, double x, double baseline, Align align = Align::Centre);

// Where the meter's lit segments sit inside its frame; the panel prints its dB scale beside them.
struct MeterGeometry {
    static constexpr int kSegments = 18; // 19 frames: none lit up to all lit
    static constexpr double kLeft = 8.0, kRight = 20.0;
    static constexpr double kBottom = 62.5; // lower edge of segment 1
    static constexpr double kPitch = 3.25;
    static constexpr double kHeight = 2.35;
    // Lower edge of segment k (1-based), in the meter's own units.
    static double segmentBottom(double k) { return kBottom - (k - 1) * kPitch; }
};

} // namespace ostrel::artwork
