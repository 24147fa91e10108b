/*
 * Shows a tooltip as a small window of its own next to an area of the frame's window, on the
 * frame's connection. show sanitizes the text, measures it as a paragraph wrapped to the screen
 * width, sizes and places the window, and draws into a cairo image that X11WindowImage keeps on
 * the server; then it raises and maps the window. The window and image are created on the first
 * show and moved and resized afterwards. hide only unmaps, so the next show reuses the window. The
 * frame passes expose events through handleExpose, which repairs them from the server-side copy
 * without drawing again.
 */
#include "gui/toolkit/X11TooltipWindow.h"

#include "gui/toolkit/FontSystem.h"
#include "gui/toolkit/TextUtf8.h"
#include "gui/toolkit/X11WindowImage.h"
#include "gui/toolkit/X11Windows.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

constexpr double kTooltipFontSize = 12.0;
constexpr int kPaddingX = 5; // text to the window's left and right edges
constexpr int kPaddingY = 3; // text to the top and bottom edges
constexpr int kAreaGap = 4;  // between the area and the tooltip

} // namespace

X11TooltipWindow::X11TooltipWindow(xcb_connection_t* c, std::uint32_t frame, std::uint32_t root, int sw,
                                   int sh)
    : connection(c), frameWindow(frame), rootWindow(root), screenWidth(sw), screenHeight(sh) {}

// The image is dropped before its window is destroyed, and no request is sent on a connection that
// has already failed.
X11TooltipWindow::~X11TooltipWindow() {
    if (surface)
        cairo_surface_destroy(surface);
    shown.reset();
    if (window && !xcb_connection_has_error(connection))
        xcb_destroy_window(connection, window);
}

// Placement is shared with the pop-up menu, here with a 4-pixel gap from the area.
CRect X11TooltipWindow::place(const CRect& area, int w, int h, int sw, int sh) {
    return X11Windows::placeNextTo(area, kAreaGap, w, h, sw, sh);
}

void X11TooltipWindow::show(const CRect& pixelRect, const char* utf8) {
    // Any tooltip already shown is unmapped first, so an empty text or an area that cannot be
    // placed leaves none visible.
    hide();
    text = TextUtf8::sanitize(utf8);
    if (text.empty())
        return;
    xcb_screen_t* screen = X11Windows::screenOfRoot(connection, rootWindow);
    if (!screen)
        return;
    CRect area;
    if (!X11Windows::areaOnRoot(connection, frameWindow, rootWindow, pixelRect, area))
        return;
    // Text wraps at the screen width less the padding, at least 1 pixel, and the window is then
    // clamped to the screen. For example, a measured 83.2 by 15 gives width 84 + 10 = 94 and
    // height 15 + 6 = 21.
    const double wrap = std::max(1, screenWidth - 2 * kPaddingX);
    const CPoint size = FontSystem::get().paragraphSize(X11Windows::kUiFont, kTooltipFontSize, text, wrap);
    width = std::min(screenWidth, static_cast<int>(std::ceil(size.x)) + 2 * kPaddingX);
    height = std::min(screenHeight, static_cast<int>(std::ceil(size.y)) + 2 * kPaddingY);
    const CRect r = place(area, width, height, screenWidth, screenHeight);
    const int x = static_cast<int>(r.left), y = static_cast<int>(r.top);
    // The window is created on the first show only; later shows move and resize the same window
    // and its image.
    if (!window) {
        window =
            X11Windows::createPopupWindow(connection, screen, x, y, width, height, XCB_EVENT_MASK_EXPOSURE);
        shown = std::make_unique<X11WindowImage>(connection, window,
                                                 X11Windows::findVisual(screen, screen->root_visual),
                                                 screen->root_depth, width, height);
    } else {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                        static_cast<std::uint32_t>(width),
                                        static_cast<std::uint32_t>(height)};
        xcb_configure_window(connection, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        shown->resize(width, height);
    }
    draw();
    // The window is raised before it is mapped, so the tooltip appears above the other windows at
    // its level.
    const std::uint32_t stack[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, stack);
    xcb_map_window(connection, window);
    xcb_flush(connection);
}

// Returns false for any other window, so the caller can handle that expose itself.
bool X11TooltipWindow::handleExpose(const xcb_expose_event_t* event) {
    if (!window || event->window != window)
        return false;
    shown->expose(X11Windows::exposedRect(event));
    return true;
}

void X11TooltipWindow::draw() {
    // The surface is kept between shows and recreated only when the size has changed.
    if (surface && (cairo_image_surface_get_width(surface) != width ||
                    cairo_image_surface_get_height(surface) != height)) {
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    if (!surface)
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 0.88);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    FontSystem::get().showParagraph(cr, X11Windows::kUiFont, kTooltipFontSize, text, kPaddingX, kPaddingY,
                                    std::max(1, width - 2 * kPaddingX));
    cairo_destroy(cr);
    shown->present(surface, {CRect(0, 0, width, height)});
}

void X11TooltipWindow::hide() {
    // The window is kept for the next show; only the text is cleared.
    if (window) {
        xcb_unmap_window(connection, window);
        xcb_flush(connection);
    }
    text.clear();
}

} // namespace VSTGUI
