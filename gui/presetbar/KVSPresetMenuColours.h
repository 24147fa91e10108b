#pragma once
// Colours of the preset menu and its list columns. Constants: usable from any static initialiser.
#include "gui/engine/KVSEngineTypes.h"

inline constexpr KVSColour gColourMenuPanel{44, 44, 47, 255};
inline constexpr KVSColour gColourMenuSwitchFrame{33, 32, 31, 255};
inline constexpr KVSColour gColourMenuLabel{184, 184, 184, 255};
inline constexpr KVSColour gColourMenuLabelLit{245, 246, 249, 255};
inline constexpr KVSColour gColourMenuHover{101, 101, 107, 100};
inline constexpr KVSColour gColourMenuSelected{101, 101, 107, 255};
// The selection colour of the factory lists and of the user list.
inline constexpr KVSColour gColourMenuFactory{50, 88, 141, 255};
inline constexpr KVSColour gColourMenuUser{49, 139, 119, 255};
// The columns' and the photo panel's fill and frame.
inline constexpr KVSColour gColourMenuListFill{22, 23, 26, 150};
inline constexpr KVSColour gColourMenuListFrame{208, 224, 238, 200};
inline constexpr KVSColour gColourMenuPhotoVeil{156, 203, 255, 50};
inline constexpr KVSColour gColourMenuInitials{245, 242, 219, 255};

// The selection colour of a list mode (2: the user's files).
inline constexpr KVSColour listModeColour(int listMode) {
    return listMode == 2 ? gColourMenuUser : gColourMenuFactory;
}
