/*
 * Implements the platform frame over a FrameBuffer for tests: events are injected by the calls
 * here and forwarded to the CFrame, while the frame's requests for tooltips, menus, dialogs and
 * focus are recorded or answered by the scripted callbacks. The pointer position and held buttons
 * are updated by each injected mouse event before it reaches the frame, so getCurrentMousePosition
 * and getCurrentMouseButtons agree with the event being handled.
 */
#include "gui/toolkit/HeadlessPlatformFrame.h"

#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/TextUtf8.h"

namespace VSTGUI {

HeadlessPlatformFrame::HeadlessPlatformFrame(CFrame* f, int width, int height, SharedPointer<IRunLoop> loop)
    : frame(f), buffer(f, width, height), runLoop(std::move(loop)) {
    // Without a loop from the caller the frame owns a ManualRunLoop, and only then can advanceTime
    // drive it.
    if (!runLoop) {
        runLoop = makeOwned<ManualRunLoop>();
        ownLoop = true;
    }
}

HeadlessPlatformFrame* HeadlessPlatformFrame::of(CFrame* frame) {
    // A frame without a platform frame, or with one of another type, yields null.
    return frame ? dynamic_cast<HeadlessPlatformFrame*>(frame->getPlatformFrame()) : nullptr;
}

bool HeadlessPlatformFrame::setSize(int width, int height) {
    return buffer.resize(width, height);
}

bool HeadlessPlatformFrame::getCurrentMousePosition(CPoint& where) const {
    // The position is unknown until the first injected event, and again after mouseExit.
    if (!pointerKnown)
        return false;
    where = pointer;
    return true;
}

bool HeadlessPlatformFrame::getCurrentMouseButtons(CButtonState& buttons) const {
    buttons = heldButtons;
    return true;
}

void HeadlessPlatformFrame::showTooltip(const CRect& pixelRect, const char* utf8) {
    tooltipShown = true;
    tooltipText = TextUtf8::sanitize(utf8);
    tooltipRect = pixelRect;
}

void HeadlessPlatformFrame::hideTooltip() {
    tooltipShown = false;
    tooltipText.clear();
}

std::int32_t HeadlessPlatformFrame::popupMenu(COptionMenu* menu, const CRect&) {
    // Without a chooser no entry is chosen, which is -1.
    return menuChooser ? menuChooser(menu) : -1;
}

bool HeadlessPlatformFrame::runFileSelector(const FileSelectorRequest& request,
                                            std::vector<std::string>& paths) {
    return fileSelector ? fileSelector(request, paths) : false;
}

CMouseEventResult HeadlessPlatformFrame::mouseDown(CPoint where, CButtonState buttons) {
    setMousePosition(where);
    // Only button and modifier bits are kept as held.
    heldButtons = buttons & (kButtonBits | kModifierBits);
    return frame->onMouseDown(where, buttons);
}

CMouseEventResult HeadlessPlatformFrame::mouseUp(CPoint where, CButtonState buttons) {
    setMousePosition(where);
    // A release leaves only the modifiers held.
    heldButtons = buttons.getModifierState();
    return frame->onMouseUp(where, buttons);
}

CMouseEventResult HeadlessPlatformFrame::mouseMove(CPoint where, CButtonState buttons) {
    setMousePosition(where);
    heldButtons = buttons & (kButtonBits | kModifierBits);
    return frame->onMouseMoved(where, buttons);
}

void HeadlessPlatformFrame::mouseExit() {
    CPoint where = pointer;
    // The pointer is marked unknown before the frame is told, while the last position still goes
    // to onMouseExited.
    pointerKnown = false;
    frame->onMouseExited(where, heldButtons);
}

void HeadlessPlatformFrame::click(CPoint where, CButtonState buttons) {
    // The press may close the frame (and this platform frame with it).
    CFrame* f = frame;
    // Holding a reference keeps the CFrame alive through the press even if the press closes it.
    f->remember();
    mouseDown(where, buttons);
    // When the press closed the frame or gave it another platform frame, the release is skipped.
    if (f->getPlatformFrame() == this)
        mouseUp(where, buttons);
    f->forget();
}

bool HeadlessPlatformFrame::wheel(CPoint where, float distance, CMouseWheelAxis axis, CButtonState buttons) {
    setMousePosition(where);
    return frame->onWheel(where, axis, distance, buttons);
}

std::int32_t HeadlessPlatformFrame::keyDown(VstKeyCode key) {
    return frame->onKeyDown(key);
}
std::int32_t HeadlessPlatformFrame::keyUp(VstKeyCode key) {
    return frame->onKeyUp(key);
}

void HeadlessPlatformFrame::typeText(const char* utf8) {
    // Each code point becomes one key-down and one key-up; only a space also gets a virtual key,
    // and the other fields keep VstKeyCode's defaults.
    for (std::uint32_t cp : TextUtf8::codePoints(TextUtf8::sanitize(utf8))) {
        VstKeyCode key;
        key.character = static_cast<std::int32_t>(cp);
        if (cp == ' ')
            key.virt = VKEY_SPACE;
        keyDown(key);
        keyUp(key);
    }
}

bool HeadlessPlatformFrame::advanceTime(std::uint64_t ms) {
    if (!ownLoop)
        return false;
    // The cast holds because ownLoop is set only where runLoop is a ManualRunLoop.
    static_cast<ManualRunLoop*>(runLoop.get())->advance(ms);
    return true;
}

void HeadlessPlatformFrame::paintAll() {
    buffer.invalidate(CRect(0, 0, buffer.width(), buffer.height()));
    buffer.paint();
}

} // namespace VSTGUI
