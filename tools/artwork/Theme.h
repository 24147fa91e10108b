#pragma once
// The palette every image draws from, so that the panel, the controls and the pictures match.
#include "tools/artwork/ArtCanvas.h"

namespace ostrel::artwork::theme {

constexpr Rgb kPanelTop = rgb(47, 49, 54);
constexpr Rgb kPanelBottom = rgb(31, 32, 36);
constexpr Rgb kPlateTop = rgb(42, 44, 49);
constexpr Rgb kPlateBottom = rgb(35, 36, 41);
constexpr Rgb kWell = rgb(15, 16, 19);         // recessed displays, slots, value windows
constexpr Rgb kLabel = rgb(206, 209, 214);     // control names
constexpr Rgb kScale = rgb(132, 137, 146);     // scale numbers and ticks
constexpr Rgb kHeading = rgb(108, 178, 228);   // section headings
constexpr Rgb kAccent = rgb(64, 166, 232);     // value arcs, lit LEDs
constexpr Rgb kAccentHot = rgb(150, 214, 255); // the bright end of a lit arc
constexpr Rgb kMetalLight = rgb(104, 108, 117);
constexpr Rgb kMetalDark = rgb(40, 42, 47);
constexpr Rgb kPointer = rgb(240, 242, 245);
constexpr Rgb kLedOff = rgb(44, 47, 53);
constexpr Rgb kMeterGreen = rgb(84, 214, 120);
constexpr Rgb kMeterAmber = rgb(240, 186, 60);
constexpr Rgb kMeterRed = rgb(240, 72, 60);
constexpr Rgb kBarBackground = rgb(30, 30, 30); // the preset bar above the panel

} // namespace ostrel::artwork::theme
