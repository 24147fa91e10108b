/*
 * The fixed-size middle level of the editor view. The constructor sets the 30 ms idle rate and
 * pins both size constraints to the editor's rectangle plus the strip. open and close register and
 * unregister the view with the view list and the module's idle handler. The timer's notify drives
 * idle and the frame's repaint. Toolkit edit gestures are kept in a vector by tag, so the edit
 * controller hears one begin and one end edit for each gesture, and closing the view ends those
 * still open before V1 takes the widgets down.
 */
#include "gui/vstgui/KVSVSTGUIEditorWrapperV2.h"

#include "gui/presetbar/KVSPresetBarEditor.h"
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CVSTGUITimer.h"
#include "gui/vstgui/IdleUpdate_KVS_Handler.h"
#include "gui/vstgui/KVSEditorViewList.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <algorithm>

using namespace Steinberg;
using namespace VSTGUI;

namespace Korvalis {

namespace {
// Linear search for the gesture of tag; controlBeginEdit never adds a second one for the same tag,
// so the first match is the only one.
template <class Gestures>
auto findOpen(Gestures& gestures, int tag) {
    return std::find_if(gestures.begin(), gestures.end(), [tag](const auto& g) { return g.tag == tag; });
}
} // namespace

KVSVSTGUIEditorWrapperV2::KVSVSTGUIEditorWrapperV2(Vst::EditController* controller,
                                                   KVSProductEditorFactory makeEditor)
    : KVSVSTGUIEditorWrapperV1(controller, makeEditor) {
    setIdleRate(kIdleRateMs);
    // The handler is asked for with the default argument here, while both close paths pass false;
    // the result is not kept.
    IdleUpdate_KVS_Handler::instance();
    const KVSRect r = getEditorRect();
    const int32 width = static_cast<int32>(r.right);
    // The height is the editor's bottom, cut to an int, plus the strip: an editor rectangle (0, 0,
    // 600, 400) under a 52-unit strip gives a 600 x 452 view.
    const int32 height = static_cast<int32>(static_cast<int>(r.bottom) + stripHeight());
    rect = ViewRect(0, 0, width, height);
    // Minimum and maximum are both this rectangle, so checkSizeConstraint turns any size the host
    // proposes back into it.
    minimumSize = rect;
    maximumSize = rect;
}

KVSVSTGUIEditorWrapperV2::~KVSVSTGUIEditorWrapperV2() {
    // A host that releases the view without removing it: the edit controller still hears a drag end
    // (here through this level's hooks; the adapters' hosts always remove their views first).
    endOpenGestures();
    KVSEditorViewList::remove(this);
    if (auto* handler = IdleUpdate_KVS_Handler::instance(false))
        handler->viewClosed(this);
}

double KVSVSTGUIEditorWrapperV2::stripHeight() const {
    return KVSPresetBarEditor::kBarHeight;
}

tresult PLUGIN_API KVSVSTGUIEditorWrapperV2::checkSizeConstraint(ViewRect* r) {
    if (!r)
        return kInvalidArgument;
    const int32 width = r->getWidth();
    const int32 height = r->getHeight();
    // Each side is clamped between minimum and maximum: with both at 600 x 452, a host proposal of
    // 800 x 500 becomes 600 x 452. The rectangle's left and top stay; only right and bottom move.
    const int32 w = std::min(std::max(width, minimumSize.getWidth()), maximumSize.getWidth());
    const int32 h = std::min(std::max(height, minimumSize.getHeight()), maximumSize.getHeight());
    if (w != width || h != height) {
        r->right = r->left + w;
        r->bottom = r->top + h;
    }
    return kResultTrue;
}

tresult PLUGIN_API KVSVSTGUIEditorWrapperV2::queryInterface(const TUID iid, void** obj) {
    if (FUnknownPrivate::iidEqual(iid, Vst::IParameterFinder::iid)) {
        // The reference the caller gets through obj, as the interface rules of queryInterface
        // require.
        addRef();
        *obj = static_cast<Vst::IParameterFinder*>(this);
        return kResultOk;
    }
    return VSTGUIEditor::queryInterface(iid, obj);
}

tresult PLUGIN_API KVSVSTGUIEditorWrapperV2::findParameter(int32, int32, Vst::ParamID&) {
    return kResultFalse;
}

bool PLUGIN_API KVSVSTGUIEditorWrapperV2::open(void* parent, const PlatformType& platformType) {
    // If V1 fails to open, the view is neither listed nor given to the idle handler, which needs
    // the frame's run loop.
    if (!KVSVSTGUIEditorWrapperV1::open(parent, platformType))
        return false;
    KVSEditorViewList::add(this);
    if (auto* handler = IdleUpdate_KVS_Handler::instance())
        handler->viewOpened(this, frame->getRunLoop());
    return true;
}

void KVSVSTGUIEditorWrapperV2::closeView() {
    // The host hears a drag end before the widgets go.
    endOpenGestures();
    KVSEditorViewList::remove(this);
    if (auto* handler = IdleUpdate_KVS_Handler::instance(false))
        handler->viewClosed(this);
    KVSVSTGUIEditorWrapperV1::closeView();
}

CMessageResult KVSVSTGUIEditorWrapperV2::notify(CBaseObject*, IdStringPtr message) {
    // Compared as a pointer, so only the timer's own message constant counts as a tick.
    if (message != CVSTGUITimer::kMsgTimer)
        return kMessageUnknown;
    idle();
    if (frame)
        frame->idle();
    return kMessageNotified;
}

void KVSVSTGUIEditorWrapperV2::requestSize(int width, int height) {
    ViewRect wanted(0, 0, width, height);
    minimumSize = wanted;
    maximumSize = wanted;
    if (plugFrame)
        plugFrame->resizeView(this, &wanted);
    else
        onSize(&wanted);
}

bool KVSVSTGUIEditorWrapperV2::isHostParameter(int tag) const {
    // Negative tags are refused before the cast, which would otherwise turn them into large
    // unsigned ids.
    if (!controller || tag < 0)
        return false;
    Vst::Parameter* parameter = controller->getParameterObject(static_cast<Vst::ParamID>(tag));
    return parameter && !(parameter->getInfo().flags & Vst::ParameterInfo::kIsReadOnly);
}

void KVSVSTGUIEditorWrapperV2::beginHostGesture(int tag) {
    if (isHostParameter(tag))
        controller->beginEdit(static_cast<Vst::ParamID>(tag));
}

void KVSVSTGUIEditorWrapperV2::endHostGesture(int tag) {
    if (isHostParameter(tag))
        controller->endEdit(static_cast<Vst::ParamID>(tag));
}

bool KVSVSTGUIEditorWrapperV2::isGestureOpen(int tag) const {
    return findOpen(openGestures, tag) != openGestures.end();
}

void KVSVSTGUIEditorWrapperV2::controlBeginEdit(CControl* control) {
    // A second begin for a tag already open is ignored, so the host never hears two begins for one
    // gesture.
    if (!control || isGestureOpen(control->getTag()))
        return;
    OpenGesture gesture{control->getTag(), false, 0.0};
    // For a host parameter, hostValue starts as the value the host holds now, so the first edit
    // that repeats it is not sent.
    gesture.hostParameter = heldByHost(gesture.tag, gesture.hostValue);
    openGestures.push_back(gesture);
    beginHostGesture(gesture.tag);
}

void KVSVSTGUIEditorWrapperV2::controlEndEdit(CControl* control) {
    if (!control)
        return;
    // An end with no open gesture for its tag is dropped, so the host never hears an unmatched
    // end.
    auto open = findOpen(openGestures, control->getTag());
    if (open == openGestures.end())
        return;
    openGestures.erase(open);
    endHostGesture(control->getTag());
}

void KVSVSTGUIEditorWrapperV2::endOpenGestures() {
    while (!openGestures.empty()) {
        const int tag = openGestures.back().tag;
        // The entry is removed before the host hears the end, so a call coming back in finds the
        // gesture already closed.
        openGestures.pop_back();
        endHostGesture(tag);
    }
}

void KVSVSTGUIEditorWrapperV2::editParameterFromEditor(int tag, double value) {
    auto open = findOpen(openGestures, tag);
    const bool insideGesture = open != openGestures.end();
    // With a host parameter inside an open gesture that holds 0.5, an edit of 0.5 is dropped,
    // while 0.6 is stored and sent. Edits outside a gesture, and edits of tags the host does not
    // hold, are always passed on.
    if (insideGesture && open->hostParameter) {
        if (value == open->hostValue)
            return;
        open->hostValue = value;
    }
    sendEditorEdit(tag, value, insideGesture);
}

} // namespace Korvalis
