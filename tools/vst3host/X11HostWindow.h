#pragma once
// The host's window an editor is embedded in, on an X display (a private Xvfb in tests and
// benchmarks): a top-level window of the host's own connection, what a window shows (read back
// from the server, also as a PNG file), its size, synthetic pointer events sent to a window as the
// server would deliver them, and the server's pointer moved.
#include <cstdint>
#include <string>
#include <vector>

typedef struct xcb_connection_t xcb_connection_t;

namespace ostrel::vst {

// Sends a synthetic event to a window of a connection, as the server would deliver it: a button
// press or release (detail: the button), a key press or release (detail: the key code) or, for any
// other type, a pointer move; at (x, y) of the window, with the state bits held before it. Not
// flushed.
void sendSyntheticEvent(xcb_connection_t* connection, std::uint32_t root, std::uint32_t window,
                        std::uint8_t type, std::uint8_t detail, int x, int y, std::uint16_t state,
                        std::uint32_t time);

class X11HostWindow {
public:
    // At (x, y) of the screen. Null connection (valid() false) when the display cannot be opened.
    X11HostWindow(const std::string& display, int width, int height, int x = 0, int y = 0);
    ~X11HostWindow();
    X11HostWindow(const X11HostWindow&) = delete;
    X11HostWindow& operator=(const X11HostWindow&) = delete;

    bool valid() const { return window != 0; }
    // What attached() takes as the parent for "X11EmbedWindowID".
    void* parent() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }
    std::uint32_t id() const { return window; }
    // The host's own connection, for what a test asks of the server beyond what is here.
    xcb_connection_t* xcbConnection() const { return connection; }

    // The colour a window shows at (x, y), as 0xRRGGBB; 0xffffffff when it cannot be read.
    std::uint32_t pixel(std::uint32_t window, int x, int y);
    // The windows inside the host's window (an embedded editor's own), as the server has them now.
    std::vector<std::uint32_t> children();
    // The editor's own window inside the host's (its only child); 0 when there is none or more.
    std::uint32_t embeddedWindow();
    // False when the window does not exist (any more).
    bool size(std::uint32_t window, int& width, int& height);
    // The host's own window takes a new size (as a host does when its plug-in asks).
    void resize(int width, int height);
    // What a window shows, written to a PNG file; false when it cannot be read or written.
    bool savePng(std::uint32_t window, const std::string& path);
    // Returns once the server has handled everything sent so far.
    void sync();

    // A press, release (button 1 to 3) or pointer move at (x, y) of window, with the state bits of
    // the buttons held before it (XCB_BUTTON_MASK_1 ...). Flushed at once unless batched.
    void press(std::uint32_t window, int button, int x, int y, std::uint16_t state = 0);
    void release(std::uint32_t window, int button, int x, int y, std::uint16_t state);
    void move(std::uint32_t window, int x, int y, std::uint16_t state, bool flush = true);
    // A drag with button 1 from (x, y) of window by (dx, dy), a pixel at a time along the longer
    // side: press, the moves queued together (as a quick hand makes them), release.
    void drag(std::uint32_t window, int x, int y, int dx, int dy);
    // The same straight up by pixels.
    void dragUp(std::uint32_t window, int x, int y, int pixels) { drag(window, x, y, 0, -pixels); }
    // Moves the server's own pointer to (x, y) of window, as a hand on the mouse does: the windows
    // under it get their real crossing and motion events, and whoever asks the server where the
    // pointer is hears this place.
    void pointTo(std::uint32_t window, int x, int y);
    void flush();

private:
    void send(std::uint32_t window, std::uint8_t type, std::uint8_t detail, int x, int y, std::uint16_t state,
              bool flushNow);

    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;
    std::uint32_t window = 0;
    std::uint32_t time = 1000;
};

} // namespace ostrel::vst
