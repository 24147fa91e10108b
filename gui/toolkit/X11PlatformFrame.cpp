#include "gui/toolkit/X11PlatformFrame.h"

#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/COptionMenu.h"
#include "gui/toolkit/CTextEdit.h"
#include "gui/toolkit/FileDialogCommand.h"
#include "gui/toolkit/FontSystem.h"
#include "gui/toolkit/TextUtf8.h"
#include "gui/toolkit/VstKeyCode.h"

#include <cairo-xcb.h>
#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

extern char** environ;

namespace VSTGUI {

namespace {

constexpr std::uint32_t kRedrawIntervalMs = 20;
constexpr double kMenuItemHeight = 20.0;
constexpr double kMenuSeparatorHeight = 9.0;
constexpr double kMenuFontSize = 12.0;
constexpr double kTooltipFontSize = 12.0;

CButtonState modifiersFromState(std::uint16_t state) {
    std::int32_t b = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        b |= kShift;
    if (state & XCB_MOD_MASK_CONTROL)
        b |= kControl;
    if (state & XCB_MOD_MASK_1)
        b |= kAlt;
    return b;
}

CButtonState buttonsFromState(std::uint16_t state) {
    std::int32_t b = modifiersFromState(state);
    if (state & XCB_BUTTON_MASK_1)
        b |= kLButton;
    if (state & XCB_BUTTON_MASK_2)
        b |= kMButton;
    if (state & XCB_BUTTON_MASK_3)
        b |= kRButton;
    return b;
}

std::int32_t buttonBit(std::uint8_t detail) {
    switch (detail) {
        case 1: return kLButton;
        case 2: return kMButton;
        case 3: return kRButton;
        case 8: return kButton4;
        case 9: return kButton5;
        default: return 0;
    }
}

xcb_visualtype_t* findVisual(xcb_screen_t* screen, xcb_visualid_t id) {
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == id)
                return v.data;
    return nullptr;
}

xcb_screen_t* screenOfRoot(xcb_connection_t* c, xcb_window_t root) {
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

// The window area an expose event asks to be painted again.
CRect exposedRect(const xcb_expose_event_t* e) {
    return CRect(e->x, e->y, e->x + e->width, e->y + e->height);
}

// A small override-redirect window on the root, for tooltips and menus.
xcb_window_t createPopupWindow(xcb_connection_t* c, xcb_screen_t* screen, int x, int y, int w, int h,
                               std::uint32_t events) {
    const xcb_window_t win = xcb_generate_id(c);
    const std::uint32_t values[] = {screen->white_pixel, 1u, events};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, win, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(std::max(1, w)),
                      static_cast<std::uint16_t>(std::max(1, h)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                      values);
    return win;
}

double uiTextWidth(const std::string& text, double size) {
    auto& fonts = FontSystem::get();
    return fonts.textWidth(fonts.face("Arial", 0), size, text);
}

void drawUiText(cairo_t* cr, const std::string& text, double x, double baseline, double size) {
    auto& fonts = FontSystem::get();
    cairo_set_font_options(cr, fonts.options());
    cairo_set_font_face(cr, fonts.face("Arial", 0));
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text.c_str());
}

} // namespace

std::unique_ptr<IPlatformFrame> X11PlatformFrame::create(CFrame* frame, void* parent, int width, int height,
                                                         SharedPointer<IRunLoop> loop) {
    if (!frame || !loop || !parent)
        return nullptr;
    std::unique_ptr<X11PlatformFrame> f(new X11PlatformFrame(frame, width, height, std::move(loop)));
    if (!f->init(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(parent))))
        return nullptr;
    return f;
}

X11PlatformFrame::X11PlatformFrame(CFrame* f, int width, int height, SharedPointer<IRunLoop> loop)
    : frame(f), runLoop(std::move(loop)), buffer(f, width, height), alive(std::make_shared<bool>(true)) {}

bool X11PlatformFrame::init(std::uint32_t parent) {
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return false;

    xcb_generic_error_t* error = nullptr;
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, parent), &error);
    free(error);
    if (!geometry)
        return false;
    const std::uint8_t depth = geometry->depth;
    rootWindow = geometry->root;
    free(geometry);
    error = nullptr;
    auto* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, parent), &error);
    free(error);
    if (!attributes)
        return false;
    const xcb_visualid_t visualId = attributes->visual;
    free(attributes);
    xcb_screen_t* screen = screenOfRoot(connection, rootWindow);
    if (!screen)
        return false;
    screenWidth = screen->width_in_pixels;
    screenHeight = screen->height_in_pixels;
    visual = findVisual(screen, visualId);
    if (!visual)
        return false;

    window = xcb_generate_id(connection);
    const std::uint32_t events =
        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
        XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE;
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0u, events, XCB_COPY_FROM_PARENT};
    auto cookie = xcb_create_window_checked(
        connection, depth, window, parent, 0, 0, static_cast<std::uint16_t>(buffer.width()),
        static_cast<std::uint16_t>(buffer.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visualId,
        XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    if (xcb_generic_error_t* e = xcb_request_check(connection, cookie)) {
        free(e);
        window = 0;
        return false;
    }
    // Tell embedding hosts that the window wants to be mapped (XEmbed version 0, mapped).
    const std::uint32_t xembedAtom = internAtom("_XEMBED_INFO");
    const std::uint32_t info[] = {0u, 1u};
    if (xembedAtom)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, xembedAtom, xembedAtom, 32, 2, info);
    xcb_map_window(connection, window);

    windowSurface = cairo_xcb_surface_create(connection, window, visual, buffer.width(), buffer.height());
    if (cairo_surface_status(windowSurface) != CAIRO_STATUS_SUCCESS)
        return false;
    device = cairo_device_reference(cairo_surface_get_device(windowSurface));
    loadKeyboardMapping();
    xcb_flush(connection);

    handlersRegistered = runLoop->registerEventHandler(xcb_get_file_descriptor(connection), this) &&
                         runLoop->registerTimer(kRedrawIntervalMs, this);
    return handlersRegistered;
}

X11PlatformFrame::~X11PlatformFrame() {
    *alive = false;
    if (runLoop) {
        runLoop->unregisterEventHandler(this);
        runLoop->unregisterTimer(this);
    }
    if (tooltipSurface) {
        cairo_surface_finish(tooltipSurface);
        cairo_surface_destroy(tooltipSurface);
    }
    if (windowSurface) {
        cairo_surface_finish(windowSurface);
        cairo_surface_destroy(windowSurface);
    }
    if (device) {
        cairo_device_finish(device);
        cairo_device_destroy(device);
    }
    if (connection) {
        if (!xcb_connection_has_error(connection)) {
            if (tooltipWindow)
                xcb_destroy_window(connection, tooltipWindow);
            if (window)
                xcb_destroy_window(connection, window);
            xcb_flush(connection);
        }
        xcb_disconnect(connection);
    }
}

std::uint32_t X11PlatformFrame::internAtom(const char* name) {
    auto* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!reply)
        return 0;
    const std::uint32_t atom = reply->atom;
    free(reply);
    return atom;
}

void* X11PlatformFrame::getSystemWindow() const {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
}

bool X11PlatformFrame::setSize(int width, int height) {
    if (!buffer.resize(width, height))
        return false;
    const std::uint32_t values[] = {static_cast<std::uint32_t>(buffer.width()),
                                    static_cast<std::uint32_t>(buffer.height())};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    cairo_xcb_surface_set_size(windowSurface, buffer.width(), buffer.height());
    xcb_flush(connection);
    return true;
}

void X11PlatformFrame::redrawInvalid() {
    if (!buffer.hasInvalid() || xcb_connection_has_error(connection))
        return;
    const auto token = alive;
    const std::vector<CRect> painted = buffer.paint();
    if (!*token)
        return; // the paint closed the frame
    cairo_t* cr = cairo_create(windowSurface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, buffer.surface(), 0, 0);
    for (const auto& r : painted)
        cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(windowSurface);
    xcb_flush(connection);
}

void X11PlatformFrame::onEvent() {
    dispatchPending();
}

void X11PlatformFrame::onTimer() {
    // Events read while waiting for a reply wait in the queue without the descriptor turning readable.
    dispatchPending();
    if (*alive)
        redrawInvalid();
}

void X11PlatformFrame::dispatchPending() {
    const auto token = alive;
    if (xcb_connection_has_error(connection)) {
        if (handlersRegistered)
            runLoop->unregisterEventHandler(this);
        handlersRegistered = false;
        return;
    }
    while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
        handleEvent(e);
        free(e);
        if (!*token)
            return;
    }
    redrawInvalid();
}

bool X11PlatformFrame::getCurrentMousePosition(CPoint& where) const {
    auto* reply = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
    if (!reply)
        return false;
    where = CPoint(reply->win_x, reply->win_y);
    const bool sameScreen = reply->same_screen;
    free(reply);
    return sameScreen;
}

bool X11PlatformFrame::getCurrentMouseButtons(CButtonState& buttons) const {
    auto* reply = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
    if (!reply)
        return false;
    buttons = buttonsFromState(reply->mask);
    free(reply);
    return true;
}

void X11PlatformFrame::handleEvent(void* ev) {
    auto* e = static_cast<xcb_generic_event_t*>(ev);
    switch (e->response_type & 0x7f) {
        case XCB_EXPOSE: {
            auto* x = reinterpret_cast<xcb_expose_event_t*>(e);
            if (x->window == tooltipWindow)
                drawTooltip();
            else if (x->window == window)
                buffer.invalidate(exposedRect(x));
            break;
        }
        case XCB_BUTTON_PRESS: {
            auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
            if (b->event != window)
                break;
            CPoint where(b->event_x, b->event_y);
            if (b->detail >= 4 && b->detail <= 7) {
                const bool vertical = b->detail <= 5;
                const float distance = (b->detail == 4 || b->detail == 6) ? 1.f : -1.f;
                frame->onWheel(where, vertical ? kMouseWheelAxisY : kMouseWheelAxisX, distance,
                               modifiersFromState(b->state));
                break;
            }
            const std::int32_t bit = buttonBit(b->detail);
            if (!bit)
                break;
            CButtonState buttons =
                doubleClicks.onPress(where, CButtonState(bit | modifiersFromState(b->state)), b->time);
            frame->onMouseDown(where, buttons);
            break;
        }
        case XCB_BUTTON_RELEASE: {
            auto* b = reinterpret_cast<xcb_button_release_event_t*>(e);
            if (b->event != window)
                break;
            const std::int32_t bit = buttonBit(b->detail);
            if (!bit)
                break;
            CPoint where(b->event_x, b->event_y);
            const auto token = alive;
            frame->onMouseUp(where, CButtonState(bit | modifiersFromState(b->state)));
            if (!*token)
                break;
            const bool othersHeld = (buttonsFromState(b->state).getButtonState() & ~bit) != 0;
            if (exitPending && !othersHeld &&
                !CRect(0, 0, buffer.width(), buffer.height()).pointInside(where)) {
                exitPending = false;
                frame->onMouseExited(where, modifiersFromState(b->state));
            }
            break;
        }
        case XCB_MOTION_NOTIFY: {
            auto* m = reinterpret_cast<xcb_motion_notify_event_t*>(e);
            if (m->event != window)
                break;
            CPoint where(m->event_x, m->event_y);
            frame->onMouseMoved(where, buttonsFromState(m->state));
            break;
        }
        case XCB_ENTER_NOTIFY: {
            auto* n = reinterpret_cast<xcb_enter_notify_event_t*>(e);
            if (n->event != window)
                break;
            exitPending = false;
            CPoint where(n->event_x, n->event_y);
            frame->onMouseMoved(where, buttonsFromState(n->state));
            break;
        }
        case XCB_LEAVE_NOTIFY: {
            auto* n = reinterpret_cast<xcb_leave_notify_event_t*>(e);
            if (n->event != window || n->mode != XCB_NOTIFY_MODE_NORMAL)
                break;
            CPoint where(n->event_x, n->event_y);
            // While a button is held the press keeps the pointer (the release reports the exit).
            if (buttonsFromState(n->state).getButtonState() != 0)
                exitPending = true;
            else
                frame->onMouseExited(where, modifiersFromState(n->state));
            break;
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
            VstKeyCode key;
            if (!translateKey(k->detail, k->state, key))
                break;
            if ((e->response_type & 0x7f) == XCB_KEY_PRESS)
                frame->onKeyDown(key);
            else
                frame->onKeyUp(key);
            break;
        }
        case XCB_FOCUS_OUT: {
            auto* f = reinterpret_cast<xcb_focus_out_event_t*>(e);
            if (f->event != window || f->mode != XCB_NOTIFY_MODE_NORMAL ||
                f->detail == XCB_NOTIFY_DETAIL_POINTER)
                break;
            // The keyboard went elsewhere: an open text editor commits, like a native field.
            if (auto* edit = dynamic_cast<CTextEdit*>(frame->getFocusView()); edit && edit->isEditing())
                frame->setFocusView(nullptr);
            break;
        }
        case XCB_MAPPING_NOTIFY: loadKeyboardMapping(); break;
        default: break;
    }
}

void X11PlatformFrame::loadKeyboardMapping() {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    minKeycode = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* reply = xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
    keysyms.clear();
    keysymsPerKeycode = 0;
    if (!reply)
        return;
    keysymsPerKeycode = reply->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
    free(reply);
}

bool X11PlatformFrame::translateKey(std::uint8_t keycode, std::uint16_t state, VstKeyCode& key) const {
    if (keysymsPerKeycode <= 0 || keycode < minKeycode)
        return false;
    const std::size_t base = static_cast<std::size_t>(keycode - minKeycode) * keysymsPerKeycode;
    if (base >= keysyms.size())
        return false;
    auto symAt = [&](int level) -> std::uint32_t {
        const std::size_t i = base + level;
        return (level < keysymsPerKeycode && i < keysyms.size()) ? keysyms[i] : 0u;
    };
    std::uint32_t lower = symAt(0), upper = symAt(1);
    if (!upper)
        upper = lower;
    const bool shift = (state & XCB_MOD_MASK_SHIFT) != 0;
    const bool caps = (state & XCB_MOD_MASK_LOCK) != 0;
    const bool numLock = (state & XCB_MOD_MASK_2) != 0;
    std::uint32_t sym = shift ? upper : lower;
    const bool keypad = upper >= 0xff80 && upper <= 0xffbd;
    if (keypad)
        sym = (numLock != shift) ? upper : lower;
    else if (caps && lower >= 'a' && lower <= 'z')
        sym = shift ? lower : upper;

    key = VstKeyCode();
    if (state & XCB_MOD_MASK_SHIFT)
        key.modifier |= MODIFIER_SHIFT;
    if (state & XCB_MOD_MASK_CONTROL)
        key.modifier |= MODIFIER_CONTROL;
    if (state & XCB_MOD_MASK_1)
        key.modifier |= MODIFIER_ALTERNATE;
    switch (sym) {
        case 0xff08: key.virt = VKEY_BACK; return true;
        case 0xff09: key.virt = VKEY_TAB; return true;
        case 0xff0d: key.virt = VKEY_RETURN; return true;
        case 0xff8d: key.virt = VKEY_ENTER; return true;
        case 0xff1b: key.virt = VKEY_ESCAPE; return true;
        case 0xffff:
        case 0xff9f: key.virt = VKEY_DELETE; return true;
        case 0xff50:
        case 0xff95: key.virt = VKEY_HOME; return true;
        case 0xff57:
        case 0xff9c: key.virt = VKEY_END; return true;
        case 0xff51:
        case 0xff96: key.virt = VKEY_LEFT; return true;
        case 0xff52:
        case 0xff97: key.virt = VKEY_UP; return true;
        case 0xff53:
        case 0xff98: key.virt = VKEY_RIGHT; return true;
        case 0xff54:
        case 0xff99: key.virt = VKEY_DOWN; return true;
        case 0xff55:
        case 0xff9a: key.virt = VKEY_PAGEUP; return true;
        case 0xff56:
        case 0xff9b: key.virt = VKEY_PAGEDOWN; return true;
        case 0x20:
            key.virt = VKEY_SPACE;
            key.character = ' ';
            return true;
        default: break;
    }
    if (sym >= 0xffb0 && sym <= 0xffb9) {
        key.character = '0' + static_cast<int>(sym - 0xffb0);
        return true;
    }
    switch (sym) {
        case 0xffaa: key.character = '*'; return true;
        case 0xffab: key.character = '+'; return true;
        case 0xffad: key.character = '-'; return true;
        case 0xffae: key.character = '.'; return true;
        case 0xffaf: key.character = '/'; return true;
        default: break;
    }
    if ((sym >= 0x21 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff)) {
        key.character = static_cast<int>(sym);
        return true;
    }
    if (sym >= 0x01000100 && sym <= 0x0110ffff) {
        key.character = static_cast<int>(sym - 0x01000000);
        return true;
    }
    return false;
}

void X11PlatformFrame::takeKeyboardFocus() {
    if (auto* r = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
        if (r->focus != window)
            previousFocus = r->focus;
        free(r);
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void X11PlatformFrame::releaseKeyboardFocus() {
    // The host's shortcuts work again once the editing is over.
    const std::uint32_t previous = std::exchange(previousFocus, 0u);
    if (previous == XCB_NONE)
        return;
    if (auto* r = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
        if (r->focus == window)
            xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, previous, XCB_CURRENT_TIME);
        free(r);
    }
    xcb_flush(connection);
}

void X11PlatformFrame::showTooltip(const CRect& pixelRect, const char* utf8) {
    hideTooltip();
    tooltipText = TextUtf8::sanitize(utf8);
    if (tooltipText.empty())
        return;
    xcb_screen_t* screen = screenOfRoot(connection, rootWindow);
    if (!screen)
        return;
    auto* t = xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, window, rootWindow, static_cast<std::int16_t>(pixelRect.left),
                                  static_cast<std::int16_t>(pixelRect.bottom)),
        nullptr);
    if (!t)
        return;
    int x = t->dst_x, y = t->dst_y + 4;
    free(t);
    tooltipWidth = static_cast<int>(std::ceil(uiTextWidth(tooltipText, kTooltipFontSize))) + 10;
    tooltipHeight = 20;
    x = std::max(0, std::min(x, screenWidth - tooltipWidth));
    if (y + tooltipHeight > screenHeight)
        y = std::max(0, y - tooltipHeight - 8 - static_cast<int>(pixelRect.getHeight()));
    if (!tooltipWindow) {
        tooltipWindow =
            createPopupWindow(connection, screen, x, y, tooltipWidth, tooltipHeight, XCB_EVENT_MASK_EXPOSURE);
        xcb_visualtype_t* rootVisual = findVisual(screen, screen->root_visual);
        tooltipSurface =
            cairo_xcb_surface_create(connection, tooltipWindow, rootVisual, tooltipWidth, tooltipHeight);
    } else {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                        static_cast<std::uint32_t>(tooltipWidth),
                                        static_cast<std::uint32_t>(tooltipHeight)};
        xcb_configure_window(connection, tooltipWindow,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        cairo_xcb_surface_set_size(tooltipSurface, tooltipWidth, tooltipHeight);
    }
    const std::uint32_t stack[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(connection, tooltipWindow, XCB_CONFIG_WINDOW_STACK_MODE, stack);
    xcb_map_window(connection, tooltipWindow);
    xcb_flush(connection);
}

void X11PlatformFrame::drawTooltip() {
    if (!tooltipSurface || tooltipText.empty())
        return;
    cairo_t* cr = cairo_create(tooltipSurface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 0.88);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, 0.5, 0.5, tooltipWidth - 1, tooltipHeight - 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    drawUiText(cr, tooltipText, 5, 14, kTooltipFontSize);
    cairo_destroy(cr);
    cairo_surface_flush(tooltipSurface);
    xcb_flush(connection);
}

void X11PlatformFrame::hideTooltip() {
    if (tooltipWindow) {
        xcb_unmap_window(connection, tooltipWindow);
        xcb_flush(connection);
    }
    tooltipText.clear();
}

std::int32_t X11PlatformFrame::popupMenu(COptionMenu* menu, const CRect& pixelRect) {
    if (!menu || menu->getNbEntries() == 0 || xcb_connection_has_error(connection))
        return -1;
    xcb_screen_t* screen = screenOfRoot(connection, rootWindow);
    if (!screen)
        return -1;
    // Layout: one row per entry, separators thinner.
    std::vector<double> tops;
    double height = 0.0, width = pixelRect.getWidth();
    for (std::int32_t i = 0; i < menu->getNbEntries(); ++i) {
        CMenuItem* item = menu->getEntry(i);
        tops.push_back(height);
        height += item->isSeparator() ? kMenuSeparatorHeight : kMenuItemHeight;
        width =
            std::max(width, uiTextWidth(TextUtf8::sanitize(item->getTitle().c_str()), kMenuFontSize) + 28.0);
    }
    const int w = static_cast<int>(std::ceil(width)), h = static_cast<int>(std::ceil(height)) + 2;
    auto* t = xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, window, rootWindow, static_cast<std::int16_t>(pixelRect.left),
                                  static_cast<std::int16_t>(pixelRect.bottom)),
        nullptr);
    if (!t)
        return -1;
    int x = std::max(0, std::min<int>(t->dst_x, screenWidth - w));
    int y = t->dst_y;
    if (y + h > screenHeight)
        y = std::max(0, y - h - static_cast<int>(pixelRect.getHeight()));
    free(t);

    const xcb_window_t popup =
        createPopupWindow(connection, screen, x, y, w, h,
                          XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                              XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION);
    cairo_surface_t* surface =
        cairo_xcb_surface_create(connection, popup, findVisual(screen, screen->root_visual), w, h);
    xcb_map_window(connection, popup);
    xcb_flush(connection);
    xcb_grab_pointer(connection, 1, popup,
                     XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                         XCB_EVENT_MASK_POINTER_MOTION,
                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_keyboard(connection, 1, popup, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);

    std::int32_t hover = -1, chosen = -1;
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
            if (item->isChecked() || i == menu->getCurrentIndex())
                drawUiText(cr, "\xe2\x9c\x93", 5, top + 14, kMenuFontSize);
            drawUiText(cr, TextUtf8::sanitize(item->getTitle().c_str()), 20, top + 14, kMenuFontSize);
        }
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
        cairo_set_line_width(cr, 1.0);
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        cairo_stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        xcb_flush(connection);
    };

    const int fd = xcb_get_file_descriptor(connection);
    for (bool done = false; !done && !xcb_connection_has_error(connection);) {
        xcb_generic_event_t* e = xcb_poll_for_event(connection);
        if (!e) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 200);
            continue;
        }
        const std::uint8_t type = e->response_type & 0x7f;
        if (type == XCB_EXPOSE) {
            auto* x = reinterpret_cast<xcb_expose_event_t*>(e);
            if (x->window == popup)
                draw();
            else if (x->window == window)
                buffer.invalidate(exposedRect(x));
        } else if (type == XCB_MOTION_NOTIFY) {
            auto* m = reinterpret_cast<xcb_motion_notify_event_t*>(e);
            const std::int32_t now = itemAt(m->root_x - x, m->root_y - y);
            if (now != hover) {
                hover = now;
                draw();
            }
        } else if (type == XCB_BUTTON_PRESS) {
            auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
            if (b->root_x < x || b->root_x >= x + w || b->root_y < y || b->root_y >= y + h)
                done = true;
        } else if (type == XCB_BUTTON_RELEASE) {
            auto* b = reinterpret_cast<xcb_button_release_event_t*>(e);
            const std::int32_t at = itemAt(b->root_x - x, b->root_y - y);
            if (at >= 0) {
                chosen = at;
                done = true;
            }
        } else if (type == XCB_KEY_PRESS) {
            VstKeyCode key;
            auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
            if (translateKey(k->detail, k->state, key)) {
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
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    xcb_destroy_window(connection, popup);
    xcb_flush(connection);
    redrawInvalid();
    return chosen;
}

bool X11PlatformFrame::runFileSelector(const FileSelectorRequest& request, std::vector<std::string>& paths) {
    const std::string program = FileDialogCommand::findProgram();
    const std::vector<std::string> args = FileDialogCommand::build(program, request);
    if (args.empty())
        return false;
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return false;
    }
    // The dialog is modal: wait for it, keeping the editor painted meanwhile.
    std::string output;
    const int xfd = xcb_get_file_descriptor(connection);
    for (bool open = true; open;) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {xfd, POLLIN, 0}};
        if (::poll(fds, 2, 500) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char chunk[4096];
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            if (n > 0 && output.size() < 65536)
                output.append(chunk, static_cast<std::size_t>(n));
            else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                open = false;
        }
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
            if ((e->response_type & 0x7f) == XCB_EXPOSE) {
                auto* x = reinterpret_cast<xcb_expose_event_t*>(e);
                if (x->window == window)
                    buffer.invalidate(exposedRect(x));
            }
            free(e);
        }
        redrawInvalid();
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const std::string path = FileDialogCommand::parseOutput(output);
    if (path.empty())
        return false;
    paths.push_back(path);
    return true;
}

} // namespace VSTGUI
