#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The X11 frame's pop-up menu: a window of its own below the area it belongs to (above it when
// there is no room below, always inside the screen), one row per entry, separators thinner. It holds the pointer and the
// keyboard while open and waits for a choice: a release on a selectable entry chooses it, Return
// chooses the entry under the pointer, Escape or a press outside closes it without a choice.
// Meanwhile the frame's window is repainted when the server asks.
#include "gui/toolkit/CRect.h"

#include <cstdint>

namespace VSTGUI {

class COptionMenu;
class X11PlatformFrame;

class X11PopupMenu {
public:
    // The chosen index, or -1. pixelRect: the area in the frame's window pixels.
    static std::int32_t run(X11PlatformFrame& frame, COptionMenu* menu, const CRect& pixelRect);
};

} // namespace VSTGUI
