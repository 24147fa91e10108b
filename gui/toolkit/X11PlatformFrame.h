#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The frame in a real window: an X11 child window of the host's window ("X11EmbedWindowID"), on a
// connection of its own. Events arrive through the run loop the frame was given (a handler on the
// connection's descriptor); what became invalid is painted after the events that made it, and
// otherwise on the owning editor's idle tick, or, for a frame without an editor that idles it, by a
// 20 ms timer of that loop. The idle tick asks the server where the pointer is only when the frame's
// own events cannot tell (before the first answer, after keys, a modal loop or another client's
// pointer grab): an open editor with nothing changing makes no round trip. The window's pixels are
// kept on the server (X11WindowImage): a paint sends only the pixels that changed, an expose is
// repaired from there. Presses become double
// clicks when they follow each other closely; tooltips (X11TooltipWindow) and pop-up menus
// (X11PopupMenu) are small windows of their own; file dialogs (X11FileDialog) run as separate
// programs; keys are read through X11Keyboard.
//
// Keyboard focus while a text field is edited: in a host that embeds the window by the XEmbed
// protocol (it said so with XEMBED_EMBEDDED_NOTIFY) the frame asks the embedder for the focus
// (XEMBED_REQUEST_FOCUS) and the embedder forwards the keys; in any other host it takes the X input
// focus itself and gives it back where it was when the editing ends. The keyboard going elsewhere
// (the embedder's XEMBED_FOCUS_OUT, or an X focus-out the frame did not cause itself) ends an open
// editing as a focus loss does: the text is committed when it changed, once.
#include "gui/toolkit/DoubleClickDetector.h"
#include "gui/toolkit/FrameBuffer.h"
#include "gui/toolkit/IPlatformFrame.h"
#include "gui/toolkit/VstKeyCode.h"

#include <cstdint>
#include <memory>
#include <vector>

typedef struct xcb_connection_t xcb_connection_t;
typedef struct xcb_visualtype_t xcb_visualtype_t;
typedef struct xcb_expose_event_t xcb_expose_event_t;

namespace VSTGUI {

class CFrame;
class X11Keyboard;
class X11TooltipWindow;
class X11WindowImage;

class X11PlatformFrame : public IPlatformFrame, private IRunLoopEventHandler, private IRunLoopTimerHandler {
public:
    // Null without a run loop, without a display or for a parent that is no window.
    // paintedOnIdle: the owner calls idle() on a regular tick, so the frame keeps no timer.
    static std::unique_ptr<IPlatformFrame> create(CFrame* frame, void* parent, int width, int height,
                                                  SharedPointer<IRunLoop> loop, bool paintedOnIdle = false);
    ~X11PlatformFrame() override;

    PlatformType getPlatformType() const override { return PlatformType::kX11EmbedWindowID; }
    void* getSystemWindow() const override;
    IRunLoop* getRunLoop() const override { return runLoop.get(); }
    bool setSize(int width, int height) override;
    void invalidRect(const CRect& pixelRect) override { buffer.invalidate(pixelRect); }
    void redrawInvalid() override;
    // Handles the events already read (a round trip reads them without the descriptor turning
    // readable), then paints.
    void idle() override;
    bool getCurrentMousePosition(CPoint& where) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    // From the frame's own pointer events while they follow the pointer; else asks the server.
    bool getCurrentMouseState(CPoint& where, CButtonState& buttons) const override;
    void showTooltip(const CRect& pixelRect, const char* utf8) override;
    void hideTooltip() override;
    std::int32_t popupMenu(COptionMenu* menu, const CRect& pixelRect) override;
    bool runFileSelector(const FileSelectorRequest& request, std::vector<std::string>& paths) override;
    bool canRunFileSelector() const override;
    void takeKeyboardFocus() override;
    void releaseKeyboardFocus() override;

    // The image the window shows (what a headless frame of the same tree would show).
    const FrameBuffer& frameBuffer() const { return buffer; }
    // What the window shows, kept on the server.
    const X11WindowImage& windowImage() const { return *image; }
    // How often the frame asked the server where the pointer is.
    int getPointerQueries() const { return pointerQueries; }

    // For the modal loops of the menu and the file dialog, which read the frame's connection.
    xcb_connection_t* getConnection() const { return connection; }
    std::uint32_t getWindow() const { return window; }
    std::uint32_t getRootWindow() const { return rootWindow; }
    int getScreenWidth() const { return screenWidth; }
    int getScreenHeight() const { return screenHeight; }
    // An expose event such a loop read: the area of the frame's window is shown again as it was
    // last painted (the server keeps the frame's pixels, nothing is painted for it).
    void keepExposed(const xcb_expose_event_t* event);
    bool translateKey(std::uint8_t keycode, std::uint16_t state, VstKeyCode& key) const;

private:
    X11PlatformFrame(CFrame* frame, int width, int height, SharedPointer<IRunLoop> loop);
    bool init(std::uint32_t parent, bool paintedOnIdle);
    void onEvent() override;
    void onTimer() override;
    // readSocket: also what the server sent since (else only what a round trip left queued).
    void dispatchPending(bool readSocket = true);
    // A pointer event of the frame's window: where the pointer is and what is held after it.
    void followPointer(std::int16_t x, std::int16_t y, std::uint16_t state);
    // An enter or leave event of the frame's window (its mode says whether a grab caused it).
    void crossing(std::uint8_t mode, std::int16_t x, std::int16_t y, std::uint16_t state);
    // The frame's events no longer tell where the pointer is: the next tick asks.
    void pointerLost();
    void handleEvent(void* event);
    void handleXEmbed(const void* clientMessage);
    // The keyboard went elsewhere: a pending dead key is forgotten and an open text field loses
    // the focus (it commits a changed text).
    void keyboardLost();
    void sendXEmbed(std::uint32_t message, std::uint32_t detail);
    std::uint32_t internAtom(const char* name);

    CFrame* frame;
    SharedPointer<IRunLoop> runLoop;
    FrameBuffer buffer;
    xcb_connection_t* connection = nullptr;
    xcb_visualtype_t* visual = nullptr;
    std::uint32_t window = 0;
    std::uint32_t rootWindow = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    std::unique_ptr<X11WindowImage> image;
    bool handlersRegistered = false;
    std::shared_ptr<bool> alive;

    DoubleClickDetector doubleClicks;
    bool exitPending = false;        // the pointer left while a button was held
    std::uint32_t previousFocus = 0; // who had the keyboard before a text editor took it
    // The low 16 bits of the sequence number of the frame's last request for the X input focus:
    // a focus-out the server reported before handling it was caused by an earlier change.
    std::uint16_t focusRequest = 0;
    bool focusRequested = false;
    std::uint32_t lastEventTime = 0; // server time of the last input event, for XEmbed messages

    std::uint32_t xembedAtom = 0;
    std::uint32_t embedder = 0; // the XEmbed embedder, once it announced itself

    std::unique_ptr<X11Keyboard> keyboard;

    std::unique_ptr<X11TooltipWindow> tooltip;

    // The pointer as the frame's own events (or the last answer) told it. It is followed while
    // inside the window or grabbed by a press in it; outside, its place does not matter until it
    // comes back (an enter event). Keys (modifiers), modal loops and other clients' grabs leave it
    // unknown until the server is asked again.
    mutable bool pointerFollowed = false;
    bool foreignGrab = false;
    mutable CPoint pointerAt;
    mutable CButtonState pointerButtons;
    mutable bool pointerOnScreen = false;
    mutable int pointerQueries = 0;
};

} // namespace VSTGUI
