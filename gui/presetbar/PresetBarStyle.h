#pragma once
// Colours and sizes shared by the widgets of the preset bar and its menus.
#include "core/presets/KVSPresetSelection.h"
#include "gui/engine/KVSEngineTypes.h"
#include "gui/engine/KVSMenuColours.h"

inline constexpr KVSColour kBarBackground{30, 30, 30, 255};
inline constexpr KVSColour kHighlightBase{44, 44, 47, 255};
inline constexpr KVSColour kHighlightVeil{101, 101, 107, 100};
inline constexpr KVSColour kSelectedSegment{101, 101, 107, 255};
inline constexpr KVSColour kWhite{255, 255, 255, 255};
inline constexpr KVSColour kBlack{0, 0, 0, 255};
inline constexpr KVSColour kArrowBody{127, 127, 124, 200};
inline constexpr KVSColour kArrowFramePressed{200, 200, 200, 200};
inline constexpr KVSColour kSwitchFrame{33, 32, 31, 255};
// The preset menu's lists: their fill, and the selection colour of the factory lists (also the
// configuration menu's page stripe) and of the user's list.
inline constexpr KVSColour kListFill{22, 23, 26, 150};
inline constexpr KVSColour kListFactory{50, 88, 141, 255};
inline constexpr KVSColour kListUser{49, 139, 119, 255};
// The designer photo: the veil over a photo under the pointer, and the initials without one.
inline constexpr KVSColour kPhotoVeil{156, 203, 255, 50};
inline constexpr KVSColour kInitialsText{245, 242, 219, 255};

// The selection colour of a list mode.
inline constexpr KVSColour listModeColour(int listMode) {
    return listMode == kListUserFiles ? kListUser : kListFactory;
}
// The configuration menu's rows: their panel, and where a row's label begins.
inline constexpr KVSColour kRowFill{44, 44, 47, 100};
constexpr double kLabelInset = 20.0;

// Radius of the rounded rectangles of the bar and its menus.
constexpr double kBarCornerRadius = 4.0;
// Idle ticks after a press or an exit before a highlight goes on its own.
constexpr int kHoldTicks = 30;
