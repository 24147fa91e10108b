#pragma once
// The preset bar's text colours, shared module-wide. Constants: usable from any static
// initialiser without an order to respect.
#include "gui/engine/KVSEngineTypes.h"

inline constexpr KVSColour gColourBarText{184, 184, 184, 255};
inline constexpr KVSColour gColourBarTextHover{219, 219, 219, 255};
inline constexpr KVSColour gColourBarTextActive{250, 250, 250, 255};
