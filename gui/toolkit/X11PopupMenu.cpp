/*
 * Shows a COptionMenu as a modal pop-up window and returns the chosen index. run lays the entries
 * out once, opens a window of its own placed next to the given area in root coordinates, grabs the
 * pointer and the keyboard, and then reads the frame's connection itself until a choice, a
 * dismissal or a connection error ends the loop. Each highlight change redraws the whole menu into
 * a cairo image, and X11WindowImage shows it; exposes of the frame's window are handed back to the
 * frame. Afterwards the grabs, the surface and the window are released, and the frame paints what
 * became invalid.
 */
#include "gui/toolkit/X11PopupMenu.h"

#include "gui/toolkit/COptionMenu.h"
#include "gui/toolkit/TextUtf8.h"
#include "gui/toolkit/VstKeyCode.h"
#include "gui/toolkit/X11PlatformFrame.h"
#include "gui/toolkit/X11WindowImage.h"
#include "gui/toolkit/X11Windows.h"

#include <cairo.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace VSTGUI {

namespace {

// Row heights in pixels. The window adds a one-pixel border above and below, so rows start at y =
// 1.
constexpr double kMenuItemHeight = 20.0;
constexpr double kMenuSeparatorHeight = 9.0;
constexpr double kMenuFontSize = 12.0;

} // namespace

std::int32_t X11PopupMenu::run(X11PlatformFrame& frame, COptionMenu* menu, const CRect& pixelRect) {
    xcb_connection_t* connection = frame.getConnection();
    // Returns -1 for a null or empty menu, a failed connection, an unknown screen or an area that
    // cannot be mapped to the root.
    if (!menu || menu->getNbEntries() == 0 || xcb_connection_has_error(connection))
        return -1;
    xcb_screen_t* screen = X11Windows::screenOfRoot(connection, frame.getRootWindow());
    if (!screen)
        return -1;
    // Layout: one row per entry, separators thinner. The titles are made drawable once, not at
    // every repaint while the pointer moves.
    std::vector<double> tops;
    std::vector<std::string> titles;
    // tops holds each row's offset below the border: item, separator, item gives tops 0, 20, 29
    // and height 49. The width is the larger of the area's width and the widest title plus 28
    // (check mark at 5, title at 20, 8 to the right edge).
    double height = 0.0, width = pixelRect.getWidth();
    for (std::int32_t i = 0; i < menu->getNbEntries(); ++i) {
        CMenuItem* item = menu->getEntry(i);
        tops.push_back(height);
        titles.push_back(TextUtf8::sanitize(item->getTitle().c_str()));
        height += item->isSeparator() ? kMenuSeparatorHeight : kMenuItemHeight;
        width = std::max(width, X11Windows::uiTextWidth(titles.back(), kMenuFontSize) + 28.0);
    }
    // The two extra pixels are the top and bottom border, so a height of 49 gives h = 51.
    const int w = static_cast<int>(std::ceil(width)), h = static_cast<int>(std::ceil(height)) + 2;
    CRect area;
    if (!X11Windows::areaOnRoot(connection, frame.getWindow(), frame.getRootWindow(), pixelRect, area))
        return -1;
    // area is pixelRect in root coordinates; the menu is placed against it with no gap and kept
    // inside the screen.
    const CRect placed =
        X11Windows::placeNextTo(area, 0, w, h, frame.getScreenWidth(), frame.getScreenHeight());
    const int x = static_cast<int>(placed.left), y = static_cast<int>(placed.top);

    const xcb_window_t popup =
        X11Windows::createPopupWindow(connection, screen, x, y, w, h,
                                      XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                          XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION);
    // Drawn into an image kept on the server: a move of the highlight sends only the rows it changed.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    X11WindowImage shown(connection, popup, X11Windows::findVisual(screen, screen->root_visual),
                         screen->root_depth, w, h);
    xcb_map_window(connection, popup);
    xcb_flush(connection);
    // With owner_events set, pointer events over this client's own windows go to those windows.
    // The loop therefore works from root_x/root_y minus the popup's origin, not from event
    // coordinates.
    xcb_grab_pointer(connection, 1, popup,
                     XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                         XCB_EVENT_MASK_POINTER_MOTION,
                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_keyboard(connection, 1, popup, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);

    std::int32_t hover = -1, chosen = -1;
    // Maps popup coordinates to a selectable entry, else -1; border pixels and unselectable
    // entries give -1. With the rows above, py = 30 gives 29, which lies in [29, 49), so it
    // returns index 2.
    auto itemAt = [&](int px, int py) -> std::int32_t {
        if (px < 0 || px >= w || py < 1 || py >= h - 1)
            return -1;
        for (std::size_t i = 0; i < tops.size(); ++i) {
            const double bottom = i + 1 < tops.size() ? tops[i + 1] : height;
            if (py - 1 >= tops[i] && py - 1 < bottom)
                return menu->getEntry(static_cast<std::int32_t>(i))->isSelectable()
                           ? static_cast<std::int32_t>(i)
                           : -1;
        }
        return -1;
    };
    // Repaints every row, and shown sends only the pixels that differ from what the window already
    // shows.
    auto draw = [&]() {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.16, 0.16, 0.16);
        cairo_paint(cr);
        for (std::int32_t i = 0; i < menu->getNbEntries(); ++i) {
            CMenuItem* item = menu->getEntry(i);
            const double top = 1.0 + tops[i];
            if (item->isSeparator()) {
                cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
                cairo_rectangle(cr, 4, top + 4, w - 8, 1);
                cairo_fill(cr);
                continue;
            }
            if (i == hover) {
                cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
                cairo_rectangle(cr, 1, top, w - 2, kMenuItemHeight);
                cairo_fill(cr);
            }
            const double shade = item->isSelectable() ? 0.92 : 0.55;
            cairo_set_source_rgb(cr, shade, shade, shade);
            // A check mark is drawn for a checked entry and for the menu's current index.
            if (item->isChecked() || i == menu->getCurrentIndex())
                X11Windows::drawUiText(cr, "\xe2\x9c\x93", 5, top + 14, kMenuFontSize);
            X11Windows::drawUiText(cr, titles[i], 20, top + 14, kMenuFontSize);
        }
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
        cairo_set_line_width(cr, 1.0);
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        cairo_stroke(cr);
        cairo_destroy(cr);
        shown.present(surface, {CRect(0, 0, w, h)});
    };
    draw();

    const int fd = xcb_get_file_descriptor(connection);
    // With no event queued, the loop waits up to 200 ms on the descriptor, then checks done and
    // the connection again.
    for (bool done = false; !done && !xcb_connection_has_error(connection);) {
        xcb_generic_event_t* e = xcb_poll_for_event(connection);
        if (!e) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 200);
            continue;
        }
        // Masking the top bit, which marks events sent by another client, treats such events like
        // the server's own.
        const std::uint8_t type = e->response_type & 0x7f;
        if (type == XCB_EXPOSE) {
            auto* x = reinterpret_cast<xcb_expose_event_t*>(e);
            if (x->window == popup)
                shown.expose(X11Windows::exposedRect(x));
            else
                frame.keepExposed(x);
        } else if (type == XCB_MOTION_NOTIFY) {
            auto* m = reinterpret_cast<xcb_motion_notify_event_t*>(e);
            const std::int32_t now = itemAt(m->root_x - x, m->root_y - y);
            if (now != hover) {
                hover = now;
                draw();
            }
        } else if (type == XCB_BUTTON_PRESS) {
            auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
            // A press outside the popup closes it without a choice; a press inside does nothing
            // until its release.
            if (b->root_x < x || b->root_x >= x + w || b->root_y < y || b->root_y >= y + h)
                done = true;
        } else if (type == XCB_BUTTON_RELEASE) {
            auto* b = reinterpret_cast<xcb_button_release_event_t*>(e);
            const std::int32_t at = itemAt(b->root_x - x, b->root_y - y);
            // A release that is not on a selectable entry leaves the menu open.
            if (at >= 0) {
                chosen = at;
                done = true;
            }
        } else if (type == XCB_KEY_PRESS) {
            VstKeyCode key;
            auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
            if (frame.translateKey(k->detail, k->state, key)) {
                if (key.virt == VKEY_ESCAPE)
                    done = true;
                else if ((key.virt == VKEY_RETURN || key.virt == VKEY_ENTER) && hover >= 0) {
                    chosen = hover;
                    done = true;
                }
            }
        }
        free(e);
    }
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    cairo_surface_destroy(surface);
    xcb_destroy_window(connection, popup);
    xcb_flush(connection);
    // Paints what became invalid in the frame while the menu was open.
    frame.redrawInvalid();
    return chosen;
}

} // namespace VSTGUI
