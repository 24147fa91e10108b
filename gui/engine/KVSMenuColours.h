#pragma once
// Colours the own-drawn menus and panels share: the engine's pop-up menu, the preset bar's menus
// and panels, the editor's message box. Constants: usable from any static initialiser.
#include "gui/engine/KVSEngineTypes.h"

// The frame of a menu or panel; also the outline of the item under the pointer.
inline constexpr KVSColour kPanelFrame{208, 224, 238, 200};
// Text drawn again over a selected or highlighted item.
inline constexpr KVSColour kTextHighlighted{245, 246, 249, 255};
