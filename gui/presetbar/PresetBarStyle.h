#pragma once
// Colours and sizes shared by the widgets of the preset bar and its menus.
#include "gui/engine/KVSEngineTypes.h"

inline constexpr KVSColour kBarBackground{30, 30, 30, 255};
inline constexpr KVSColour kHighlightBase{44, 44, 47, 255};
inline constexpr KVSColour kHighlightVeil{101, 101, 107, 100};
inline constexpr KVSColour kSelectedSegment{101, 101, 107, 255};
inline constexpr KVSColour kTextHighlighted{245, 246, 249, 255};
inline constexpr KVSColour kWhite{255, 255, 255, 255};
inline constexpr KVSColour kBlack{0, 0, 0, 255};
inline constexpr KVSColour kArrowBody{127, 127, 124, 200};
inline constexpr KVSColour kArrowFramePressed{200, 200, 200, 200};
inline constexpr KVSColour kPanelFrame{208, 224, 238, 200};
// The configuration menu's rows: their panel, and where a row's label begins.
inline constexpr KVSColour kRowFill{44, 44, 47, 100};
constexpr double kLabelInset = 20.0;

// Radius of the rounded rectangles of the bar and its menus.
constexpr double kBarCornerRadius = 4.0;
// Idle ticks after a press or an exit before a highlight goes on its own.
constexpr int kHoldTicks = 30;
