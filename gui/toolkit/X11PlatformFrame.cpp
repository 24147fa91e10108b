/*
 * Gives a toolkit frame an X11 child window inside the host's window, over an xcb connection of
 * its own. create() opens the connection, creates the window with the parent's depth and visual,
 * and registers the connection's descriptor with the run loop. Unless the editor idles the frame,
 * it also registers a 20 ms timer. Events reach handleEvent through dispatchPending, which merges
 * runs of pointer moves and then paints the buffer's invalid regions into the window image. The
 * frame follows the pointer from its own events so that mouse-state queries seldom need a round
 * trip, and it takes keyboard focus through XEmbed or X focus. The shared alive flag lets each
 * step notice that a callback destroyed the frame.
 */
#include "gui/toolkit/X11PlatformFrame.h"

#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/CTextEdit.h"
#include "gui/toolkit/FileDialogCommand.h"
#include "gui/toolkit/VstKeyCode.h"
#include "gui/toolkit/X11FileDialog.h"
#include "gui/toolkit/X11Keyboard.h"
#include "gui/toolkit/X11PopupMenu.h"
#include "gui/toolkit/X11TooltipWindow.h"
#include "gui/toolkit/X11WindowImage.h"
#include "gui/toolkit/X11Windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace VSTGUI {

using X11Windows::exposedRect;
using X11Windows::findVisual;
using X11Windows::screenOfRoot;

namespace {

// The repaint tick used when the editor does not idle the frame; each tick also drains events that
// are queued but not signalled.
constexpr std::uint32_t kRedrawIntervalMs = 20;

// XEmbed messages (data.l[1] of an _XEMBED client message).
constexpr std::uint32_t kXEmbedEmbeddedNotify = 0;
constexpr std::uint32_t kXEmbedRequestFocus = 3;
constexpr std::uint32_t kXEmbedFocusOut = 5;

// Mod1 becomes Alt and Mod4 becomes the toolkit's kApple bit.
CButtonState modifiersFromState(std::uint16_t state) {
    std::int32_t b = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        b |= kShift;
    if (state & XCB_MOD_MASK_CONTROL)
        b |= kControl;
    if (state & XCB_MOD_MASK_1)
        b |= kAlt;
    // The Super ("Windows") key, where X keeps it.
    if (state & XCB_MOD_MASK_4)
        b |= kApple;
    return b;
}

// Adds the held pointer buttons 1 to 3 to the modifier bits, as the core state reports them.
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

// The state bit of a pointer button (1 to 5); 0 for the others.
std::uint16_t buttonMask(std::uint8_t detail) {
    // For example, button 3 gives XCB_BUTTON_MASK_1 << 2, the Button3 mask. Buttons 6 and up give
    // 0, because the core state has no bits for them.
    return detail >= 1 && detail <= 5 ? static_cast<std::uint16_t>(XCB_BUTTON_MASK_1 << (detail - 1)) : 0;
}

std::int32_t buttonBit(std::uint8_t detail) {
    // Buttons 8 and 9 become kButton4 and kButton5. The wheel buttons 4 to 7, and any others, give
    // 0.
    switch (detail) {
        case 1: return kLButton;
        case 2: return kMButton;
        case 3: return kRButton;
        case 8: return kButton4;
        case 9: return kButton5;
        default: return 0;
    }
}

// Two pointer moves in a row over the same window with the same buttons and modifiers: the first
// adds nothing the second does not say.
bool isMergeableMotion(const xcb_generic_event_t* first, const xcb_generic_event_t* second) {
    if ((first->response_type & 0x7f) != XCB_MOTION_NOTIFY ||
        (second->response_type & 0x7f) != XCB_MOTION_NOTIFY)
        return false;
    const auto* a = reinterpret_cast<const xcb_motion_notify_event_t*>(first);
    const auto* b = reinterpret_cast<const xcb_motion_notify_event_t*>(second);
    // Positions are not compared, because the later move supersedes the earlier one.
    return a->event == b->event && a->state == b->state;
}

} // namespace

std::unique_ptr<IPlatformFrame> X11PlatformFrame::create(CFrame* frame, void* parent, int width, int height,
                                                         SharedPointer<IRunLoop> loop, bool paintedOnIdle) {
    // The parent is the host's X window id carried in a pointer. A null parent, frame or loop
    // fails before any connection is opened.
    if (!frame || !loop || !parent)
        return nullptr;
    std::unique_ptr<X11PlatformFrame> f(new X11PlatformFrame(frame, width, height, std::move(loop)));
    // On a failed init the unique_ptr destroys the frame, and the destructor undoes whatever init
    // managed to set up.
    if (!f->init(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(parent)), paintedOnIdle))
        return nullptr;
    return f;
}

X11PlatformFrame::X11PlatformFrame(CFrame* f, int width, int height, SharedPointer<IRunLoop> loop)
    : frame(f), runLoop(std::move(loop)), buffer(f, width, height), alive(std::make_shared<bool>(true)) {}

bool X11PlatformFrame::init(std::uint32_t parent, bool paintedOnIdle) {
    int screenNumber = 0;
    // Opens its own connection to the default display rather than sharing the host's. This
    // connection's descriptor is what the run loop watches.
    connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect reports failure as a connection in error state, which the destructor still
    // disconnects.
    if (xcb_connection_has_error(connection))
        return false;

    xcb_generic_error_t* error = nullptr;
    // The child takes the parent's depth and visual, so it can copy the parent's colormap and
    // match the host window's pixel format.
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
    // The screen size is kept for placing tooltips.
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
    // Values follow the order of the mask bits: back pixmap, border pixel, event mask, colormap.
    // With no background pixmap, the server leaves exposed areas as they are until the frame
    // repaints them.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0u, events, XCB_COPY_FROM_PARENT};
    auto cookie = xcb_create_window_checked(
        connection, depth, window, parent, 0, 0, static_cast<std::uint16_t>(buffer.width()),
        static_cast<std::uint16_t>(buffer.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visualId,
        XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    // The checked request reports a failed creation here. window is reset so the destructor does
    // not destroy an id that was never created.
    if (xcb_generic_error_t* e = xcb_request_check(connection, cookie)) {
        free(e);
        window = 0;
        return false;
    }
    // Tell embedding hosts that the window wants to be mapped (XEmbed version 0, mapped).
    const std::uint32_t infoAtom = internAtom("_XEMBED_INFO");
    const std::uint32_t info[] = {0u, 1u};
    // The XEmbed info property is set only when the atom could be interned.
    if (infoAtom)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, infoAtom, infoAtom, 32, 2, info);
    xembedAtom = internAtom("_XEMBED");
    xcb_map_window(connection, window);

    // The window image and the keyboard are made only once the window exists.
    image =
        std::make_unique<X11WindowImage>(connection, window, visual, depth, buffer.width(), buffer.height());
    keyboard = std::make_unique<X11Keyboard>(connection);
    xcb_flush(connection);

    // When paintedOnIdle is set, the editor's idle() drives the frame and no timer of its own is
    // registered. init succeeds only if every registration it needs succeeds.
    handlersRegistered = runLoop->registerEventHandler(xcb_get_file_descriptor(connection), this) &&
                         (paintedOnIdle || runLoop->registerTimer(kRedrawIntervalMs, this));
    return handlersRegistered;
}

X11PlatformFrame::~X11PlatformFrame() {
    *alive = false;
    if (runLoop) {
        // Both handlers are unregistered whether or not they were registered.
        runLoop->unregisterEventHandler(this);
        runLoop->unregisterTimer(this);
    }
    // The tooltip and the image go before the connection they use.
    tooltip.reset();
    image.reset();
    if (connection) {
        // A broken connection gets no more requests; it is only disconnected.
        if (!xcb_connection_has_error(connection)) {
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
    // The buffer decides the size it accepts. The window and the image take the buffer's resulting
    // size, which may differ from the one requested.
    if (!buffer.resize(width, height))
        return false;
    const std::uint32_t values[] = {static_cast<std::uint32_t>(buffer.width()),
                                    static_cast<std::uint32_t>(buffer.height())};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    image->resize(buffer.width(), buffer.height());
    xcb_flush(connection);
    return true;
}

void X11PlatformFrame::redrawInvalid() {
    if (!buffer.hasInvalid() || xcb_connection_has_error(connection))
        return;
    const auto token = alive;
    // paint() returns the rectangles it drew, and only those are copied to the window. A paint
    // callback may destroy the frame, hence the token.
    const std::vector<CRect> painted = buffer.paint();
    if (!*token)
        return; // the paint closed the frame
    image->present(buffer.surface(), painted);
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

void X11PlatformFrame::idle() {
    // New data makes the descriptor readable (onEvent); only what a round trip read waits here.
    dispatchPending(false);
}

// Handles every pending event, then paints once. readSocket false takes only events already
// queued, without reading the socket.
void X11PlatformFrame::dispatchPending(bool readSocket) {
    const auto token = alive;
    // A broken connection stops being watched, and handlersRegistered keeps the unregistering to
    // once.
    if (xcb_connection_has_error(connection)) {
        if (handlersRegistered)
            runLoop->unregisterEventHandler(this);
        handlersRegistered = false;
        return;
    }
    const auto poll = [&] {
        return readSocket ? xcb_poll_for_event(connection) : xcb_poll_for_queued_event(connection);
    };
    xcb_generic_event_t* e = poll();
    while (e) {
        // Of a run of queued pointer moves only the last counts: a fast mouse must not make a
        // drag step (and a host edit) of every move.
        xcb_generic_event_t* next = xcb_poll_for_queued_event(connection);
        // For example, with three queued moves A, B and C: A is freed for B, B is freed for C, and
        // only C is handled.
        if (next && isMergeableMotion(e, next)) {
            free(e);
            e = next;
            continue;
        }
        handleEvent(e);
        free(e);
        // If the event destroyed the frame, the event fetched ahead is freed and this frame is not
        // touched again.
        if (!*token) {
            free(next);
            return;
        }
        // Follows the event fetched ahead, and otherwise polls again.
        e = next ? next : poll();
    }
    // Painting follows the whole batch, so several events that invalidate the same area cost one
    // paint.
    redrawInvalid();
}

bool X11PlatformFrame::getCurrentMousePosition(CPoint& where) const {
    auto* reply = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
    if (!reply)
        return false;
    where = CPoint(reply->win_x, reply->win_y);
    const bool sameScreen = reply->same_screen;
    free(reply);
    // False when the pointer is on another screen, although where has already been set.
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

bool X11PlatformFrame::getCurrentMouseState(CPoint& where, CButtonState& buttons) const {
    // Queries the server only when the followed state may be stale: after a key event, after a
    // modal loop, or while another client's grab keeps events away. pointerQueries counts these
    // round trips.
    if (!pointerFollowed || foreignGrab) {
        ++pointerQueries;
        auto* reply = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
        if (!reply)
            return false;
        pointerAt = CPoint(reply->win_x, reply->win_y);
        pointerButtons = buttonsFromState(reply->mask);
        pointerOnScreen = reply->same_screen;
        pointerFollowed = true;
        free(reply);
    }
    where = pointerAt;
    buttons = pointerButtons;
    return pointerOnScreen;
}

void X11PlatformFrame::followPointer(std::int16_t x, std::int16_t y, std::uint16_t state) {
    pointerAt = CPoint(x, y);
    pointerButtons = buttonsFromState(state);
    pointerOnScreen = true;
    pointerFollowed = true;
    // Called with the state an event reports, so later mouse-state queries answer from it.
    foreignGrab = false; // the frame's window has the pointer's events again
}

void X11PlatformFrame::handleEvent(void* ev) {
    auto* e = static_cast<xcb_generic_event_t*>(ev);
    switch (e->response_type & 0x7f) {
        case XCB_EXPOSE: {
            auto* x = reinterpret_cast<xcb_expose_event_t*>(e);
            if (!tooltip || !tooltip->handleExpose(x))
                keepExposed(x);
            break;
        }
        case XCB_BUTTON_PRESS: {
            auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
            if (b->event != window)
                break;
            lastEventTime = b->time;
            // A press's state lists the buttons held before it, so the pressed button's bit is
            // added. For example, button 1 with state 0 gives XCB_BUTTON_MASK_1.
            followPointer(b->event_x, b->event_y, b->state | buttonMask(b->detail));
            CPoint where(b->event_x, b->event_y);
            // Buttons 4 and 5 are the vertical wheel and 6 and 7 the horizontal. Buttons 4 and 6
            // give +1 per notch, and 5 and 7 give -1.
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
            // The button and modifiers go through doubleClicks with the press's position and time,
            // and the state it returns is what the frame receives.
            CButtonState buttons =
                doubleClicks.onPress(where, CButtonState(bit | modifiersFromState(b->state)), b->time);
            frame->onMouseDown(where, buttons);
            break;
        }
        case XCB_BUTTON_RELEASE: {
            auto* b = reinterpret_cast<xcb_button_release_event_t*>(e);
            if (b->event != window)
                break;
            // A release's state still lists the released button, so that button's bit is removed.
            followPointer(b->event_x, b->event_y, b->state & ~buttonMask(b->detail));
            const std::int32_t bit = buttonBit(b->detail);
            if (!bit)
                break;
            CPoint where(b->event_x, b->event_y);
            // onMouseUp may close the frame, so the token is checked before anything else is read.
            const auto token = alive;
            frame->onMouseUp(where, CButtonState(bit | modifiersFromState(b->state)));
            if (!*token)
                break;
            // An exit that was deferred while a button was held is reported when the last held
            // button comes up outside the window. For example, leaving with button 1 held sets
            // exitPending, and releasing it at (-5, 10) then sends onMouseExited.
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
            followPointer(m->event_x, m->event_y, m->state);
            CPoint where(m->event_x, m->event_y);
            frame->onMouseMoved(where, buttonsFromState(m->state));
            break;
        }
        case XCB_ENTER_NOTIFY: {
            auto* n = reinterpret_cast<xcb_enter_notify_event_t*>(e);
            if (n->event != window)
                break;
            // crossing() updates the followed pointer or the grab state. An entry cancels any
            // deferred exit and is reported as a move.
            crossing(n->mode, n->event_x, n->event_y, n->state);
            exitPending = false;
            CPoint where(n->event_x, n->event_y);
            frame->onMouseMoved(where, buttonsFromState(n->state));
            break;
        }
        case XCB_LEAVE_NOTIFY: {
            auto* n = reinterpret_cast<xcb_leave_notify_event_t*>(e);
            if (n->event != window)
                break;
            crossing(n->mode, n->event_x, n->event_y, n->state);
            // Leave events caused by a grab or ungrab are not treated as exits.
            if (n->mode != XCB_NOTIFY_MODE_NORMAL)
                break;
            CPoint where(n->event_x, n->event_y);
            // While a button is held the press keeps the pointer (the release reports the exit).
            if (buttonsFromState(n->state).getButtonState() != 0)
                exitPending = true;
            else
                frame->onMouseExited(where, modifiersFromState(n->state));
            break;
        }
        case XCB_KEY_PRESS: {
            auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
            lastEventTime = k->time;
            pointerFollowed = false; // a modifier may have changed
            if (!keyboard)
                break;
            const auto token = alive;
            // One press may type several keys (composed text) or none. The loop stops once a key
            // has closed the frame.
            for (VstKeyCode key : keyboard->press(k->detail, k->state)) {
                frame->onKeyDown(key);
                if (!*token)
                    break;
            }
            break;
        }
        case XCB_KEY_RELEASE: {
            auto* k = reinterpret_cast<xcb_key_release_event_t*>(e);
            // A release may also come after a modifier changed.
            pointerFollowed = false;
            VstKeyCode key;
            if (translateKey(k->detail, k->state, key))
                frame->onKeyUp(key);
            break;
        }
        case XCB_FOCUS_OUT: {
            auto* f = reinterpret_cast<xcb_focus_out_event_t*>(e);
            // Only a normal loss of this window's own focus counts. Grab-related changes and
            // pointer-detail notices are ignored.
            if (f->event != window || f->mode != XCB_NOTIFY_MODE_NORMAL ||
                f->detail == XCB_NOTIFY_DETAIL_POINTER)
                break;
            // Reported before the server handled the frame's last focus request: that request
            // overrides it (an editing opened since must not end by it).
            if (focusRequested && static_cast<std::int16_t>(f->sequence - focusRequest) < 0)
                break;
            keyboardLost();
            break;
        }
        case XCB_CLIENT_MESSAGE: handleXEmbed(e); break;
        // The core keyboard mapping changed.
        case XCB_MAPPING_NOTIFY:
            if (keyboard)
                keyboard->reload();
            break;
        default:
            // Extension events, XKB notices among them, go to the keyboard, which ignores every
            // other event.
            if (keyboard)
                keyboard->handleEvent(e);
            break;
    }
}

bool X11PlatformFrame::translateKey(std::uint8_t keycode, std::uint16_t state, VstKeyCode& key) const {
    return keyboard && keyboard->translate(keycode, state, key);
}

void X11PlatformFrame::handleXEmbed(const void* event) {
    auto* m = static_cast<const xcb_client_message_event_t*>(event);
    // Only 32-bit _XEMBED messages to this window are handled. data32[1] holds the message, and
    // for embedded-notify data32[3] holds the embedder's window.
    if (m->window != window || !xembedAtom || m->type != xembedAtom || m->format != 32)
        return;
    switch (m->data.data32[1]) {
        // Once an embedder is known, takeKeyboardFocus asks it for focus instead of setting X
        // focus.
        case kXEmbedEmbeddedNotify: embedder = m->data.data32[3]; break;
        case kXEmbedFocusOut: keyboardLost(); break;
        default: break; // focus in, window (de)activation, modality: nothing to do
    }
}

void X11PlatformFrame::keyboardLost() {
    if (keyboard)
        keyboard->resetCompose();
    // Like a native field: an open text editor commits (once: it is no longer editing afterwards).
    if (auto* edit = dynamic_cast<CTextEdit*>(frame->getFocusView()); edit && edit->isEditing())
        frame->setFocusView(nullptr);
}

void X11PlatformFrame::sendXEmbed(std::uint32_t message, std::uint32_t detail) {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = embedder;
    m.type = xembedAtom;
    // Carries the time of the last press or key event as the message's timestamp.
    m.data.data32[0] = lastEventTime;
    m.data.data32[1] = message;
    m.data.data32[2] = detail;
    // Sent to the embedder with no event mask, so the X server delivers it to the client that
    // created that window.
    xcb_send_event(connection, 0, embedder, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    xcb_flush(connection);
}

void X11PlatformFrame::takeKeyboardFocus() {
    // An XEmbed embedder keeps the X focus and forwards the keys once it gave the frame the focus.
    if (embedder && xembedAtom) {
        sendXEmbed(kXEmbedRequestFocus, 0);
        return;
    }
    if (auto* r = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
        // The focus holder is remembered so releaseKeyboardFocus can give focus back. It is not
        // overwritten when the frame already has focus.
        if (r->focus != window)
            previousFocus = r->focus;
        free(r);
    }
    // The request's 16-bit sequence number marks which FocusOut events were reported before it.
    focusRequest = static_cast<std::uint16_t>(
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME).sequence);
    focusRequested = true;
    xcb_flush(connection);
}

void X11PlatformFrame::releaseKeyboardFocus() {
    // The host's shortcuts work again once the editing is over. (An XEmbed embedder decides where
    // its focus goes itself.)
    const std::uint32_t previous = std::exchange(previousFocus, 0u);
    if (previous == XCB_NONE)
        return;
    if (auto* r = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
        // Focus goes back only while the frame still has it; if the user moved focus elsewhere
        // meanwhile, that stands.
        if (r->focus == window)
            xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, previous, XCB_CURRENT_TIME);
        free(r);
    }
    xcb_flush(connection);
}

void X11PlatformFrame::showTooltip(const CRect& pixelRect, const char* utf8) {
    // Created on first use as a window of its own, with the root and screen size for placement.
    if (!tooltip)
        tooltip =
            std::make_unique<X11TooltipWindow>(connection, window, rootWindow, screenWidth, screenHeight);
    tooltip->show(pixelRect, utf8);
}

void X11PlatformFrame::hideTooltip() {
    if (tooltip)
        tooltip->hide();
}

std::int32_t X11PlatformFrame::popupMenu(COptionMenu* menu, const CRect& pixelRect) {
    const std::int32_t chosen = X11PopupMenu::run(*this, menu, pixelRect);
    // The menu's modal loop read events itself, so the followed pointer is dropped afterwards.
    pointerLost();
    return chosen;
}

bool X11PlatformFrame::runFileSelector(const FileSelectorRequest& request, std::vector<std::string>& paths) {
    const bool chosen = X11FileDialog::run(*this, request, paths);
    pointerLost();
    return chosen;
}

bool X11PlatformFrame::canRunFileSelector() const {
    // True when a dialog program can be found.
    return !FileDialogCommand::findProgram().empty();
}

void X11PlatformFrame::pointerLost() {
    // The modal loop read the connection's events itself: what the pointer did meanwhile is unknown.
    pointerFollowed = false;
    foreignGrab = false;
}

void X11PlatformFrame::crossing(std::uint8_t mode, std::int16_t x, std::int16_t y, std::uint16_t state) {
    switch (mode) {
        // Only normal crossings carry a position that the frame follows.
        case XCB_NOTIFY_MODE_NORMAL: followPointer(x, y, state); break;
        // Another client's grab takes the pointer's events away until it ends.
        case XCB_NOTIFY_MODE_GRAB: foreignGrab = true; break;
        // An ungrab means the pointer's state is unknown, so it is queried again on the next
        // request.
        case XCB_NOTIFY_MODE_UNGRAB: pointerLost(); break;
        default: break;
    }
}

void X11PlatformFrame::keepExposed(const xcb_expose_event_t* e) {
    // Exposes of any other window are ignored. The exposed rectangle of this window goes to the
    // window image.
    if (e->window == window)
        image->expose(exposedRect(e));
}

} // namespace VSTGUI
