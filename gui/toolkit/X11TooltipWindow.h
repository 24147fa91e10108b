#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The X11 frame's tooltip: a small window of its own on the root, over everything. It is as large as
// its text (every line of it; a line wider than the screen wraps) and shows below the area it
// belongs to, or above it when there is no room below, always inside the screen. The window is
// made at the first show and kept (moved, resized) until the frame goes; its pixels are kept on the
// server (X11WindowImage), so an expose is repaired without drawing the text again.
#include "gui/toolkit/CRect.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct xcb_connection_t xcb_connection_t;
typedef struct xcb_expose_event_t xcb_expose_event_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class X11WindowImage;

class X11TooltipWindow {
public:
    // frameWindow: the window whose pixels show() is given in; rootWindow: the root of its screen.
    X11TooltipWindow(xcb_connection_t* connection, std::uint32_t frameWindow, std::uint32_t rootWindow,
                     int screenWidth, int screenHeight);
    ~X11TooltipWindow();
    X11TooltipWindow(const X11TooltipWindow&) = delete;
    X11TooltipWindow& operator=(const X11TooltipWindow&) = delete;

    // pixelRect: the area the tooltip belongs to, in the frame window's pixels (its size says
    // nothing about the tooltip's).
    void show(const CRect& pixelRect, const char* utf8);
    void hide();
    // Where a tooltip of width x height pixels goes for an area given in screen pixels.
    static CRect place(const CRect& area, int width, int height, int screenWidth, int screenHeight);
    // The tooltip window is exposed: shows it again. False for any other window.
    bool handleExpose(const xcb_expose_event_t* event);

private:
    void draw();

    xcb_connection_t* connection;
    std::uint32_t frameWindow;
    std::uint32_t rootWindow;
    int screenWidth;
    int screenHeight;
    std::uint32_t window = 0;
    cairo_surface_t* surface = nullptr; // the picture, drawn once per text
    std::unique_ptr<X11WindowImage> shown;
    std::string text;
    int width = 0;
    int height = 0;
};

} // namespace VSTGUI
