/*
 * Owns its own XCB connection and a mapped top-level window that an editor can be embedded in. It
 * reads back from the server what windows show (a single pixel or a whole PNG through cairo),
 * their sizes and the host window's children. It also sends synthetic pointer events through one
 * helper with a rising timestamp. Most calls flush at once, and sync makes a round trip so the
 * server has handled everything sent before it.
 */
#include "tools/vst3host/X11HostWindow.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ostrel::vst {

// xcb_connect returns a connection object even on failure; the early return leaves window at 0, so
// valid() reports false.
X11HostWindow::X11HostWindow(const std::string& display, int width, int height, int x, int y) {
    connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection))
        return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    root = screen->root;
    window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->black_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(connection, window);
    xcb_flush(connection);
}

X11HostWindow::~X11HostWindow() {
    if (window && !xcb_connection_has_error(connection)) {
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }
    // The connection is released even when it failed to open, as libxcb requires.
    xcb_disconnect(connection);
}

// Reads a 1×1 image over all planes and keeps the low 24 bits. No real colour can equal the
// 0xffffffff failure value.
std::uint32_t X11HostWindow::pixel(std::uint32_t w, int x, int y) {
    auto* reply = xcb_get_image_reply(connection,
                                      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w,
                                                    static_cast<std::int16_t>(x),
                                                    static_cast<std::int16_t>(y), 1, 1, ~0u),
                                      nullptr);
    if (!reply)
        return 0xffffffff;
    const std::uint32_t value = *reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply)) & 0xffffff;
    free(reply);
    return value;
}

// Exactly one child counts; with none or several the answer is 0.
std::uint32_t X11HostWindow::embeddedWindow() {
    const std::vector<std::uint32_t> inside = children();
    return inside.size() == 1 ? inside[0] : 0;
}

bool X11HostWindow::size(std::uint32_t w, int& width, int& height) {
    auto* g = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, w), nullptr);
    if (!g)
        return false;
    width = g->width;
    height = g->height;
    free(g);
    return true;
}

void X11HostWindow::resize(int width, int height) {
    const std::uint32_t values[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(connection);
}

// Fetches the whole window as one Z-pixmap image and writes it only if the reply is complete.
bool X11HostWindow::savePng(std::uint32_t w, const std::string& path) {
    int width = 0, height = 0;
    if (!size(w, width, height))
        return false;
    auto* reply = xcb_get_image_reply(connection,
                                      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0,
                                                    static_cast<std::uint16_t>(width),
                                                    static_cast<std::uint16_t>(height), ~0u),
                                      nullptr);
    if (!reply)
        return false;
    // A 24-bit window comes as 32-bit pixels, 0x00RRGGBB in the machine's order: cairo's RGB24.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // Cairo's RGB24 stride is four bytes a pixel, so a 200×100 window needs stride 800 and at
    // least 80000 bytes of reply data; any other layout writes nothing.
    const bool whole = xcb_get_image_data_length(reply) >= stride * height && stride == width * 4;
    bool written = false;
    if (whole) {
        // The pixels are copied into a vector because the cairo surface only borrows its data; the
        // vector outlives the surface, which is destroyed first.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * height);
        std::memcpy(pixels.data(), xcb_get_image_data(reply), pixels.size());
        cairo_surface_t* image =
            cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, width, height, stride);
        written = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(image);
    }
    free(reply);
    return written;
}

std::vector<std::uint32_t> X11HostWindow::children() {
    std::vector<std::uint32_t> found;
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return found;
    const xcb_window_t* ids = xcb_query_tree_children(tree);
    // The ids are copied out before the reply that holds them is freed.
    found.assign(ids, ids + xcb_query_tree_children_length(tree));
    free(tree);
    return found;
}

// GetInputFocus needs a reply, and the server answers requests in order, so the reply arriving
// means everything earlier has been handled.
void X11HostWindow::sync() {
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void X11HostWindow::press(std::uint32_t w, int button, int x, int y, std::uint16_t state) {
    send(w, XCB_BUTTON_PRESS, static_cast<std::uint8_t>(button), x, y, state, true);
}

void X11HostWindow::release(std::uint32_t w, int button, int x, int y, std::uint16_t state) {
    send(w, XCB_BUTTON_RELEASE, static_cast<std::uint8_t>(button), x, y, state, true);
}

void X11HostWindow::move(std::uint32_t w, int x, int y, std::uint16_t state, bool flushNow) {
    send(w, XCB_MOTION_NOTIFY, 0, x, y, state, flushNow);
}

void X11HostWindow::drag(std::uint32_t w, int x, int y, int dx, int dy) {
    press(w, 1, x, y);
    // Steps along the longer side with integer division: dx 3, dy −6 gives 6 steps, with moves at
    // (x, y−1), (x+1, y−2) … (x+3, y−6). With dx = dy = 0 there are no moves, only a press and a
    // release at the same point.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 1; i <= steps; ++i)
        move(w, x + dx * i / steps, y + dy * i / steps, XCB_BUTTON_MASK_1, false);
    // The release flushes, and that sends all the queued moves along with it.
    release(w, 1, x + dx, y + dy, XCB_BUTTON_MASK_1);
}

void X11HostWindow::pointTo(std::uint32_t w, int x, int y) {
    xcb_warp_pointer(connection, XCB_NONE, w, 0, 0, 0, 0, static_cast<std::int16_t>(x),
                     static_cast<std::int16_t>(y));
    xcb_flush(connection);
}

void X11HostWindow::flush() {
    xcb_flush(connection);
}

// Propagation is off, so only the target window gets the event, and only if it selected the mask
// chosen below.
void sendSyntheticEvent(xcb_connection_t* connection, std::uint32_t root, std::uint32_t window,
                        std::uint8_t type, std::uint8_t detail, int x, int y, std::uint16_t state,
                        std::uint32_t time) {
    // Pointer and key events share this layout.
    xcb_button_press_event_t e{};
    e.response_type = type;
    e.detail = detail;
    e.time = time;
    e.root = root;
    e.event = window;
    e.child = XCB_NONE;
    e.event_x = static_cast<std::int16_t>(x);
    e.event_y = static_cast<std::int16_t>(y);
    e.state = state;
    e.same_screen = 1;
    const std::uint32_t mask = type == XCB_BUTTON_PRESS     ? XCB_EVENT_MASK_BUTTON_PRESS
                               : type == XCB_BUTTON_RELEASE ? XCB_EVENT_MASK_BUTTON_RELEASE
                               : type == XCB_KEY_PRESS      ? XCB_EVENT_MASK_KEY_PRESS
                               : type == XCB_KEY_RELEASE    ? XCB_EVENT_MASK_KEY_RELEASE
                                                            : XCB_EVENT_MASK_POINTER_MOTION;
    xcb_send_event(connection, 0, window, mask, reinterpret_cast<const char*>(&e));
}

void X11HostWindow::send(std::uint32_t w, std::uint8_t type, std::uint8_t detail, int x, int y,
                         std::uint16_t state, bool flushNow) {
    // The timestamp rises by one per event, starting at 1001, so a window sees the events in
    // sending order.
    sendSyntheticEvent(connection, root, w, type, detail, x, y, state, ++time);
    if (flushNow)
        xcb_flush(connection);
}

} // namespace ostrel::vst
