#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// What a frame needs from the window system, in window pixels. Two implementations: the headless
// frame (an image, events injected by tests) and the X11 frame (a child window of the host's window).
#include "gui/toolkit/CButtonState.h"
#include "gui/toolkit/CRect.h"
#include "gui/toolkit/IRunLoop.h"
#include "gui/toolkit/SharedPointer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI {

class COffscreenContext;
class COptionMenu;

enum class PlatformType {
    kX11EmbedWindowID, // parent is an X11 window id (cast to a pointer)
    kHeadless,         // no window: draws into an image; parent is ignored
    kDefaultNative = kX11EmbedWindowID,
};

// Platform type strings of the plug-in view interface.
constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";
// Our own, for tests of whole editor views: opens a headless frame.
constexpr const char* kPlatformTypeHeadless = "OstrelHeadless";

struct IPlatformFrameConfig {
    SharedPointer<IRunLoop> runLoop; // the loop events and timers run on
};

struct FileSelectorRequest {
    enum class Mode {
        kOpen,
        kSave,
        // No file is chosen: the dialog asks whether the existing file defaultSaveName (a whole
        // path) may be replaced, and answers it as the chosen path for yes.
        kConfirmReplace
    };
    Mode mode = Mode::kOpen;
    std::string title;
    std::string initialDirectory;
    std::string defaultSaveName;
    struct Filter {
        std::string description;
        std::string extension; // without the dot
    };
    std::vector<Filter> filters;
    // The window the dialog is kept in front of (an X11 window id); 0 for none.
    std::uint32_t parentWindow = 0;
};

class IPlatformFrame {
public:
    virtual ~IPlatformFrame() = default;
    virtual PlatformType getPlatformType() const = 0;
    // The native window (X11 window id), null when there is none.
    virtual void* getSystemWindow() const = 0;
    virtual IRunLoop* getRunLoop() const = 0;
    virtual bool setSize(int width, int height) = 0;
    virtual void invalidRect(const CRect& pixelRect) = 0;
    // Paints what is invalid now.
    virtual void redrawInvalid() = 0;
    // The owner's regular tick (CFrame::idle): whatever the platform has waiting, then the paint.
    virtual void idle() { redrawInvalid(); }
    virtual bool getCurrentMousePosition(CPoint& where) const = 0;
    virtual bool getCurrentMouseButtons(CButtonState& buttons) const = 0;
    // Both at once (a platform that asks its server once per question may ask once for both);
    // false when either is unknown.
    virtual bool getCurrentMouseState(CPoint& where, CButtonState& buttons) const {
        const bool known = getCurrentMousePosition(where);
        return getCurrentMouseButtons(buttons) && known;
    }
    // pixelRect: the area the tooltip belongs to (the tooltip shows beside it, as large as its text).
    virtual void showTooltip(const CRect& pixelRect, const char* utf8) = 0;
    virtual void hideTooltip() = 0;
    // Shows the menu's entries at pixelRect and waits for a choice; the chosen index, or -1.
    virtual std::int32_t popupMenu(COptionMenu* menu, const CRect& pixelRect) = 0;
    // Runs a file dialog; true with the chosen paths, false when cancelled or not possible.
    virtual bool runFileSelector(const FileSelectorRequest& request, std::vector<std::string>& paths) = 0;
    // False when no file dialog can be shown at all (no dialog program installed).
    virtual bool canRunFileSelector() const { return true; }
    // Text editing started in the frame: take the keyboard (or ask the embedding host for it); and
    // ended: give it back where it was.
    virtual void takeKeyboardFocus() {}
    virtual void releaseKeyboardFocus() {}
    virtual SharedPointer<COffscreenContext> createOffscreenContext(double width, double height,
                                                                    double scale);
};

} // namespace VSTGUI
