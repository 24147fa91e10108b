#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Small pieces the X11 frame and its pop-up windows (tooltip, menu) share: finding a screen and a
// visual, the area of an expose event, a window of their own over everything, and the toolkit's
// user-interface text.
#include "gui/toolkit/CRect.h"

#include <cstdint>
#include <string>

typedef struct xcb_connection_t xcb_connection_t;
typedef struct xcb_visualtype_t xcb_visualtype_t;
typedef struct xcb_screen_t xcb_screen_t;
typedef struct xcb_expose_event_t xcb_expose_event_t;
typedef struct _cairo cairo_t;

namespace VSTGUI::X11Windows {

xcb_visualtype_t* findVisual(xcb_screen_t* screen, std::uint32_t visualId);
xcb_screen_t* screenOfRoot(xcb_connection_t* c, std::uint32_t root);
// The window area an expose event asks to be painted again.
CRect exposedRect(const xcb_expose_event_t* e);
// The top-level window that holds window (the host's window for an embedded frame): the one a
// dialog of ours is kept in front of. 0 when the server does not answer.
std::uint32_t topLevelOf(xcb_connection_t* c, std::uint32_t window);
// A small override-redirect window on the root, for tooltips and menus.
std::uint32_t createPopupWindow(xcb_connection_t* c, xcb_screen_t* screen, int x, int y, int w, int h,
                                std::uint32_t events);
// Where on the screen the area pixelRect of window lies (root pixels); false when the server does
// not answer.
bool areaOnRoot(xcb_connection_t* c, std::uint32_t window, std::uint32_t root, const CRect& pixelRect,
                CRect& area);
// Where a pop-up window of width x height goes for an area given in screen pixels: gap pixels below
// it, or above it when there is no room below, always inside the screen.
CRect placeNextTo(const CRect& area, int gap, int width, int height, int screenWidth, int screenHeight);

// Text of the pop-up windows: the toolkit's Arial at size units.
constexpr const char* kUiFont = "Arial";
double uiTextWidth(const std::string& text, double size);
void drawUiText(cairo_t* cr, const std::string& text, double x, double baseline, double size);

} // namespace VSTGUI::X11Windows
