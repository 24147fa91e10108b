/*
 * Helpers shared by the X11 frame's pop-up windows: looking up screens and visuals, the area of an
 * expose event, the top-level ancestor of a window, creating and placing override-redirect
 * windows, and measuring and drawing interface text through the FontSystem singleton.
 */
#include "gui/toolkit/X11Windows.h"

#include "gui/toolkit/CFontDesc.h"
#include "gui/toolkit/FontSystem.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace VSTGUI::X11Windows {

xcb_visualtype_t* findVisual(xcb_screen_t* screen, std::uint32_t id) {
    // Searches every allowed depth of the screen and returns null when no visual has the id.
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == id)
                return v.data;
    return nullptr;
}

xcb_screen_t* screenOfRoot(xcb_connection_t* c, std::uint32_t root) {
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

CRect exposedRect(const xcb_expose_event_t* e) {
    return CRect(e->x, e->y, e->x + e->width, e->y + e->height);
}

std::uint32_t topLevelOf(xcb_connection_t* c, std::uint32_t window) {
    // A window manager may reparent; the depth is bounded so a broken tree cannot loop.
    for (int depth = 0; window != 0 && depth < 64; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return 0;
        const std::uint32_t parent = tree->parent;
        const std::uint32_t root = tree->root;
        free(tree);
        // The window whose parent is the root (or which has no parent) is the top level. A failed
        // query, or 64 levels without reaching the root, gives 0.
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
    return 0;
}

std::uint32_t createPopupWindow(xcb_connection_t* c, xcb_screen_t* screen, int x, int y, int w, int h,
                                std::uint32_t events) {
    const xcb_window_t win = xcb_generate_id(c);
    // Values follow the mask bits in ascending order: a white background, override-redirect on so
    // the window manager leaves the window alone, then the event mask.
    const std::uint32_t values[] = {screen->white_pixel, 1u, events};
    // Sizes below 1 become 1, since X rejects a zero-sized window.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, win, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(std::max(1, w)),
                      static_cast<std::uint16_t>(std::max(1, h)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                      values);
    return win;
}

bool areaOnRoot(xcb_connection_t* c, std::uint32_t window, std::uint32_t root, const CRect& pixelRect,
                CRect& area) {
    auto* t = xcb_translate_coordinates_reply(
        c,
        xcb_translate_coordinates(c, window, root, static_cast<std::int16_t>(pixelRect.left),
                                  static_cast<std::int16_t>(pixelRect.top)),
        nullptr);
    if (!t)
        return false;
    // Only the top-left corner is translated; the width and height are carried over unchanged.
    area = CRect(t->dst_x, t->dst_y, t->dst_x + pixelRect.getWidth(), t->dst_y + pixelRect.getHeight());
    free(t);
    return true;
}

CRect placeNextTo(const CRect& area, int gap, int w, int h, int sw, int sh) {
    int x = static_cast<int>(area.left);
    int y = static_cast<int>(area.bottom) + gap;
    // For example, with an area bottom of 700, a gap of 4 and a height of 100 on a 768-pixel
    // screen, 804 > 768, so the window goes gap pixels above the area's top.
    if (y + h > sh)
        y = static_cast<int>(area.top) - gap - h;
    // Clamped to the screen; a window wider or taller than the screen is put at 0.
    x = std::max(0, std::min(x, sw - w));
    y = std::max(0, std::min(y, sh - h));
    return CRect(x, y, x + w, y + h);
}

double uiTextWidth(const std::string& text, double size) {
    return FontSystem::get().textWidth(kUiFont, size, kNormalFace, text);
}

void drawUiText(cairo_t* cr, const std::string& text, double x, double baseline, double size) {
    FontSystem::get().showLine(cr, kUiFont, size, kNormalFace, text, x, baseline);
}

} // namespace VSTGUI::X11Windows
