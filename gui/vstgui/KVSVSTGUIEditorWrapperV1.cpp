/*
 * Hosts an engine editor inside a VST 3 VSTGUI editor. open builds a KVSFrame as tall as the
 * editor plus a strip above it, puts a plain container for the editor below the strip, and then
 * opens the editor; the editor's containers are added to and removed from that area through the
 * wrapper. closeView closes the editor first and then the frame. idle samples the frame's pointer
 * state, passes the buttons on to the editor, runs the tooltip countdown and forces a full repaint
 * every few ticks. Container, background and redraw calls do nothing while no frame is open.
 */
#include "gui/vstgui/KVSVSTGUIEditorWrapperV1.h"

#include "core/KVSBaseEditor.h"
#include "core/KVSParameterIds.h"
#include "core/KVSStartupSettings.h"
#include "core/KVSUtf8Cut.h"
#include "gui/engine/KVSKnobMode.h"
#include "gui/toolkit/CControl.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmap.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSFrame.h"
#include "gui/vstgui/KVSModuleResources.h"
#include "gui/vstgui/KVSToolkitConversions.h"
#include "platform/ShellOpen.h"

#include <cmath>
#include <string>

using namespace VSTGUI;

namespace Korvalis {

KVSVSTGUIEditorWrapperV1::KVSVSTGUIEditorWrapperV1(Steinberg::Vst::EditController* controller,
                                                   KVSProductEditorFactory makeEditor)
    : VSTGUIEditor(controller) {
    // This runs before makeEditor, so the font and bitmap factories are set for anything the
    // editor builds.
    installModuleResources();
    if (makeEditor)
        editor.reset(makeEditor(this));
}

KVSVSTGUIEditorWrapperV1::~KVSVSTGUIEditorWrapperV1() {
    // The call is qualified, so this class's closeView runs even inside the destructor. The editor
    // is destroyed only after its view is gone.
    if (frame)
        KVSVSTGUIEditorWrapperV1::closeView();
    editor.reset();
}

KVSFrame* KVSVSTGUIEditorWrapperV1::getKVSFrame() const {
    return static_cast<KVSFrame*>(frame);
}

KVSRect KVSVSTGUIEditorWrapperV1::getEditorRect() const {
    KVSRect r;
    if (editor)
        editor->getRect(&r.left, &r.top, &r.right, &r.bottom);
    return r;
}

// --- open and close

bool PLUGIN_API KVSVSTGUIEditorWrapperV1::open(void* parent, const PlatformType& platformType) {
    if (frame || !editor)
        return false;
    tooltipCount = 0;
    const KVSRect r = getEditorRect();
    const double strip = stripHeight();
    // E.g. an editor rect (0, 0, 600, 400) and a 24-unit strip give a 600 × 424 frame and a
    // plug-in area of (0, 24, 600, 424).
    auto* newFrame = new KVSFrame(CRect(r.left, r.top, r.right, r.bottom + strip), this);
    newFrame->setBackgroundColor(toCColor(kEditorColour));
    if (!newFrame->open(parent, platformType)) {
        newFrame->forget();
        return false;
    }
    frame = newFrame;
    const CRect areaRect(r.left, r.top + strip, r.right, r.bottom + strip);
    pluginArea = new CViewContainer(areaRect);
    pluginArea->setMouseableArea(areaRect);
    frame->addView(pluginArea);
    // The editor is opened after pluginArea exists, because addViewContainer puts containers
    // there.
    editor->open();
    // frame is checked again, so a view cleared while the editor opened reports failure.
    windowHandle = frame ? frame->getSystemWindow() : nullptr;
    return frame != nullptr;
}

void KVSVSTGUIEditorWrapperV1::closeView() {
    windowHandle = nullptr;
    // The editor closes while frame and pluginArea are still set, so it can still remove its
    // containers. frame is then cleared before the tree is closed, so calls made during the close
    // find no frame.
    if (editor)
        editor->close();
    if (frame) {
        hideTooltip();
        CFrame* closing = frame;
        frame = nullptr;
        pluginArea = nullptr;
        // Every view leaves the frame (the tree's references go), then the frame's own reference.
        closing->close();
    }
    // Pointer and tooltip state is reset so that the next open starts from nothing.
    mouseActive = false;
    tooltipShown = false;
    tooltipView = nullptr;
}

// --- containers

CKVSViewContainerWrapper* KVSVSTGUIEditorWrapperV1::makeContainer(const KVSRect& containerRect,
                                                                  bool overlay) {
    if (!frame)
        return nullptr;
    auto* container = new CKVSViewContainer(toCRect(containerRect));
    container->setMouseableArea(toCRect(containerRect));
    auto* wrapper = new CKVSViewContainerWrapper(container, this, this);
    wrapper->setFrameOverlay(overlay);
    return wrapper;
}

void KVSVSTGUIEditorWrapperV1::showIn(CViewContainer* parent, KVSViewContainer* container) {
    CKVSViewContainer* view = toolkitContainerOf(container);
    if (!parent || !view)
        return;
    // The reference taken here belongs to the container. hideIn's removeView with forget gives it
    // back, and a failed add gives it back at once.
    view->remember();
    if (!parent->addView(view))
        view->forget();
}

void KVSVSTGUIEditorWrapperV1::hideIn(CViewContainer* parent, KVSViewContainer* container) {
    CKVSViewContainer* view = toolkitContainerOf(container);
    if (parent && view)
        parent->removeView(view, true);
}

KVSViewContainer* KVSVSTGUIEditorWrapperV1::createViewContainer(const KVSRect& containerRect) {
    return makeContainer(containerRect, false);
}

void KVSVSTGUIEditorWrapperV1::addViewContainer(KVSViewContainer* container) {
    if (frame)
        showIn(pluginArea, container);
}

void KVSVSTGUIEditorWrapperV1::removeViewContainer(KVSViewContainer* container) {
    if (frame)
        hideIn(pluginArea, container);
}

bool KVSVSTGUIEditorWrapperV1::hasViewContainer(KVSViewContainer* container, bool deep) {
    CKVSViewContainer* view = toolkitContainerOf(container);
    return frame && pluginArea && view && pluginArea->isChild(view, deep);
}

// --- background, bitmaps

void KVSVSTGUIEditorWrapperV1::setBackground(KVSBitmap* bitmap) {
    if (!frame)
        return;
    // The frame gets the plain editor colour and the image goes on the plug-in area only, so the
    // strip above it is never covered.
    frame->setBackgroundColor(toCColor(kEditorColour));
    if (pluginArea)
        pluginArea->setBackground(toolkitBitmapOf(bitmap));
}

void KVSVSTGUIEditorWrapperV1::setBackgroundImage(KVSImageId id) {
    if (!frame)
        return;
    frame->setBackgroundColor(toCColor(kEditorColour));
    if (pluginArea) {
        // The plug-in area keeps the only reference.
        auto image = owned(new CKVSBitmap(id));
        pluginArea->setBackground(image.get());
    }
}

KVSBitmap* KVSVSTGUIEditorWrapperV1::createBitmap(KVSImageId id, int flag) {
    // Only flag 0 makes a bitmap; any other flag answers null.
    if (flag != 0)
        return nullptr;
    return new CKVSBitmapWrapper(id);
}

// --- pointer, knob mode, sizes

void KVSVSTGUIEditorWrapperV1::getMousePosition(KVSPoint* out) {
    // pointerPosition is in frame units; e.g. (100, 50) with pointerScale 0.5 gives (50, 25).
    if (out)
        *out = KVSPoint{pointerPosition.x * pointerScale, pointerPosition.y * pointerScale};
}

int KVSVSTGUIEditorWrapperV1::getModifierKeys() const {
    return frame ? static_cast<int>(frame->getCurrentMouseButtons().getModifierState()) : 0;
}

void KVSVSTGUIEditorWrapperV1::getMouseButtons(int* out) {
    // While the pointer is inactive, no buttons are reported, even if the platform still sees them
    // held.
    if (out)
        *out = mouseActive ? (buttons & kButtonStateMask) : 0;
}

void KVSVSTGUIEditorWrapperV1::setKnobMode(int mode) {
    setModuleKnobMode(mode);
}

void KVSVSTGUIEditorWrapperV1::openAddress(const char* url) {
    constexpr size_t kMaxAddressBytes = 511;
    // The address is limited to 511 bytes by utf8CutLength. A length of 0 opens nothing, and the
    // result of the open is ignored.
    const size_t length = utf8CutLength(url, kMaxAddressBytes);
    if (length == 0)
        return;
    (void)ostrel::platform::openWithSystem(std::string(url, length), 0);
}

void KVSVSTGUIEditorWrapperV1::setViewRect(int width, int height) {
    // Inside a batch only the last size is kept, normalised; outside a batch this override records
    // nothing.
    if (resizeBatch)
        resizeBatchRect = KVSRect{0.0, 0.0, double(width), double(height)}.normalised();
}

void KVSVSTGUIEditorWrapperV1::setResizeBatch(bool begin) {
    if (begin) {
        resizeBatch = true;
        // Each batch starts empty, so a batch with no size in it fails the positive width and
        // height test below.
        resizeBatchRect = KVSRect();
        return;
    }
    resizeBatch = false;
    if (resizeBatchRect.width() > 0.0 && resizeBatchRect.height() > 0.0)
        setViewRect(static_cast<int>(resizeBatchRect.width()), static_cast<int>(resizeBatchRect.height()));
}

void KVSVSTGUIEditorWrapperV1::invalidateAll() {
    if (frame)
        frame->setDirty(true);
}

// --- values

void KVSVSTGUIEditorWrapperV1::parameterChanged(int id, double value) {
    if (editor)
        editor->parameterChanged(id, value);
}

void KVSVSTGUIEditorWrapperV1::valueChanged(CControl* control) {
    if (control && editor)
        editor->controlChanged(control->getTag(), static_cast<double>(control->getValue()));
}

// --- idle

void KVSVSTGUIEditorWrapperV1::idle() {
    KVSFrame* f = getKVSFrame();
    if (!f)
        return;
    // The pointer counts as inactive while a resize batch is open, which also stops tooltips.
    mouseActive = f->isMouseActive() && !resizeBatch;
    CPoint where;
    CButtonState state;
    // If the frame reports no state, the previous position is kept.
    if (f->getCurrentMouseState(where, state))
        pointerPosition = KVSPoint{where.x, where.y};
    // E.g. with left and right held now but only left tracked, buttons holds left plus the
    // modifier bits. The editor itself gets the platform buttons unfiltered.
    const int platformButtons = state;
    // A button counts only when its press began inside the frame.
    buttons =
        (platformButtons & kModifierBits) | (platformButtons & f->getTrackedButtons() & kPointerButtonBits);
    editor->idle(platformButtons);
    if (gHintsEnabled != hints)
        parameterChanged(kSettingHints, static_cast<double>(gHintsEnabled));
    if (!frame)
        return; // the editor or a notice closed the view
    updateTooltip();
    previousPointerPosition = pointerPosition;
    // The countdown runs from kRedrawCountdown down to 0 and repaints at 0, so with a value of 3
    // the frame is invalidated every fourth tick.
    if (redrawCountdown == 0) {
        invalidateAll();
        redrawCountdown = kRedrawCountdown;
    } else {
        --redrawCountdown;
    }
}

void KVSVSTGUIEditorWrapperV1::hideTooltip() {
    if (!tooltipShown)
        return;
    tooltipShown = false;
    if (frame && frame->getPlatformFrame())
        frame->getPlatformFrame()->hideTooltip();
}

void KVSVSTGUIEditorWrapperV1::updateTooltip() {
    CView* under = nullptr;
    if (hints && mouseActive) {
        const CPoint where(pointerPosition.x, pointerPosition.y);
        under = frame->getViewAt(where, GetViewOptions(GetViewOptions::kDeep));
        const int held = buttons & kPointerButtonBits;
        // A move of more than one unit on either axis counts; smaller jitter keeps the count
        // going.
        const bool moved = std::fabs(pointerPosition.x - previousPointerPosition.x) > 1.0 ||
                           std::fabs(pointerPosition.y - previousPointerPosition.y) > 1.0;
        // Any of these restarts the wait: the left button alone held, the right button alone held,
        // a move, or a new view under the pointer.
        if (held == kButtonLeft || held == kButtonRight || moved || under != tooltipView) {
            hideTooltip();
            tooltipCount = 0;
        } else if (!tooltipShown && ++tooltipCount >= tooltipDelay) {
            const std::string text = copyTooltipText(under);
            if (!text.empty() && frame->getPlatformFrame())
                frame->getPlatformFrame()->showTooltip(
                    CRect(where.x, where.y, where.x + kTooltipWidth, where.y + kTooltipHeight), text.c_str());
            // Shown or not, the count stops until the pointer moves on.
            tooltipShown = true;
        }
    } else {
        hideTooltip();
        tooltipCount = 0;
    }
    // The view is remembered for the next tick's comparison; it is null when hints are off or the
    // pointer is inactive.
    tooltipView = under;
}

} // namespace Korvalis
