#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A frame without a window: it paints into an image of the window's size, and tests drive it with
// injected mouse, wheel and key events in window pixels, read pixels or save the image as a PNG.
// Timers run on its run loop: the one it was opened with, or a ManualRunLoop of its own that
// advanceTime() moves. Menus and file dialogs answer what the test scripted (nothing by default).
#include "gui/toolkit/FrameBuffer.h"
#include "gui/toolkit/IPlatformFrame.h"
#include "gui/toolkit/ManualRunLoop.h"
#include "gui/toolkit/VstKeyCode.h"

#include <functional>
#include <string>

namespace VSTGUI {

class CFrame;

class HeadlessPlatformFrame : public IPlatformFrame {
public:
    HeadlessPlatformFrame(CFrame* frame, int width, int height, SharedPointer<IRunLoop> loop);
    // The headless platform frame of an open frame; null for any other frame.
    static HeadlessPlatformFrame* of(CFrame* frame);

    // --- IPlatformFrame
    PlatformType getPlatformType() const override { return PlatformType::kHeadless; }
    void* getSystemWindow() const override { return nullptr; }
    IRunLoop* getRunLoop() const override { return runLoop.get(); }
    bool setSize(int width, int height) override;
    void invalidRect(const CRect& pixelRect) override { buffer.invalidate(pixelRect); }
    void redrawInvalid() override { buffer.paint(); }
    bool getCurrentMousePosition(CPoint& where) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    void showTooltip(const CRect& pixelRect, const char* utf8) override;
    void hideTooltip() override;
    std::int32_t popupMenu(COptionMenu* menu, const CRect& pixelRect) override;
    bool runFileSelector(const FileSelectorRequest& request, std::vector<std::string>& paths) override;
    bool canRunFileSelector() const override { return fileSelectorAvailable; }
    void takeKeyboardFocus() override { ++keyboardFocusRequests; }
    void releaseKeyboardFocus() override { ++keyboardFocusReleases; }

    // --- driving (window pixels); the pointer position and buttons follow the events
    CMouseEventResult mouseDown(CPoint where, CButtonState buttons = kLButton);
    CMouseEventResult mouseUp(CPoint where, CButtonState buttons = kLButton);
    CMouseEventResult mouseMove(CPoint where, CButtonState buttons = 0);
    void mouseExit();
    // Press and release at one place.
    void click(CPoint where, CButtonState buttons = kLButton);
    bool wheel(CPoint where, float distance, CMouseWheelAxis axis = kMouseWheelAxisY,
               CButtonState buttons = 0);
    std::int32_t keyDown(VstKeyCode key);
    std::int32_t keyUp(VstKeyCode key);
    // One key-down per character of a UTF-8 text.
    void typeText(const char* utf8);
    // What the platform answers as the buttons held now (the mouse events set it too).
    void setMouseButtons(CButtonState buttons) { heldButtons = buttons; }
    void setMousePosition(CPoint where) {
        pointer = where;
        pointerKnown = true;
    }
    // Moves the frame's own run loop on; false when it runs on a loop it was given.
    bool advanceTime(std::uint64_t ms);

    // --- the image
    void paint() { buffer.paint(); }
    void paintAll();
    CColor pixel(int x, int y) const { return buffer.pixel(x, y); }
    bool savePNG(const char* path) const { return buffer.writePNG(path); }
    bool hasInvalid() const { return buffer.hasInvalid(); }
    const std::vector<CRect>& invalidRects() const { return buffer.invalidRects(); }
    FrameBuffer& frameBuffer() { return buffer; }

    // --- what the frame showed or asked for
    bool isTooltipShown() const { return tooltipShown; }
    const std::string& getTooltipText() const { return tooltipText; }
    const CRect& getTooltipRect() const { return tooltipRect; }
    std::function<std::int32_t(COptionMenu* menu)> menuChooser;
    std::function<bool(const FileSelectorRequest&, std::vector<std::string>&)> fileSelector;
    // What canRunFileSelector answers: a test can take the dialog program away.
    bool fileSelectorAvailable = true;
    int keyboardFocusRequests = 0;
    int keyboardFocusReleases = 0;

private:
    CFrame* frame;
    FrameBuffer buffer;
    SharedPointer<IRunLoop> runLoop;
    bool ownLoop = false;
    CPoint pointer;
    bool pointerKnown = false;
    CButtonState heldButtons;
    bool tooltipShown = false;
    std::string tooltipText;
    CRect tooltipRect;
};

} // namespace VSTGUI
