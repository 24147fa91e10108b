/*
 * Bridges the VST 2.4 editor opcodes to one VST 3 view and acts as that view's plug frame.
 * createView builds the view lazily, and both getRect and open go through it; releaseView is the
 * one teardown path, used by close, by a reopen and by the destructor. The host's editor idle
 * drives idle, which moves exchange values, output values and the refresh notice into the view,
 * then pumps the run loop the view reaches through queryInterface. width and height hold the size
 * the host was last told, shared by getRect, createView and resizeView.
 */
#include "format/vst2/KVSVST24EditorWrapper.h"

#include "core/KVSBaseAudioProcessor.h"
#include "core/KVSBaseParametersController.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "format/vst2/KVSVST24EffectWrapper.h"
#include "format/vst2/KVSVST24MasterController.h"
#include "format/vst2/KVSViewWrapper.h"
#include "gui/vstgui/KVSPumpedRunLoop.h"

#include <limits>
#include <new>

using namespace Steinberg;

namespace {

// What the host's X11 window id is attached as.
constexpr const char* kPlatformX11 = "X11EmbedWindowID";

constexpr unsigned char kFirstDigitKey = 128;

// The rectangle's fields are 16-bit.
bool fitsRect(int w, int h) {
    // For example, a width of 0 or of 40000 is refused, while 32767 is the largest accepted.
    return w > 0 && h > 0 && w <= std::numeric_limits<std::int16_t>::max() &&
           h <= std::numeric_limits<std::int16_t>::max();
}

} // namespace

char VirtualKeyCodeToChar(unsigned char virt) {
    if (virt >= kFirstDigitKey)
        return static_cast<char>('0' + (virt - kFirstDigitKey));
    if (virt == VKEY_SPACE)
        return ' ';
    return 0;
}

KVSVST24EditorWrapper::KVSVST24EditorWrapper(KVSVST24EffectWrapper* effect,
                                             Korvalis::KVSProductEditorFactory editorFactory)
    : AEffEditor(effect), owner(effect), makeEditor(editorFactory),
      runLoop(new Korvalis::KVSPumpedRunLoop()) {}

KVSVST24EditorWrapper::~KVSVST24EditorWrapper() {
    // The effect closes the editor before it takes itself apart; here it may be half gone.
    releaseView(false);
    // Drops the single reference the constructor's new took; views that asked for the loop hold
    // their own references.
    runLoop->release();
}

// ---- the view ------------------------------------------------------------------------------------

bool KVSVST24EditorWrapper::createView() {
    // An existing view is reused, so getRect followed by open builds only one view.
    if (view)
        return true;
    if (!owner)
        return false;
    KVSVST24MasterController* master = owner->getMasterController();
    // Only an allocation failure is caught here; any other exception from the view's constructor
    // reaches the caller.
    try {
        view = new KVSViewWrapper(master, makeEditor);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The master controller may be absent, and the view is then built without one.
    if (master)
        master->setProductEditor(view->getEditor());
    view->setFrame(this);
    // The view's own size is taken only while no size is known yet (both start at -1), so a size
    // set by resizeView survives a reopen. For example, a first 600x400 view sets width 600 and
    // height 400.
    if (width <= 0 || height <= 0) {
        ViewRect size;
        if (view->getSize(&size) == kResultOk) {
            width = size.getWidth();
            height = size.getHeight();
        }
    }
    return true;
}

void KVSVST24EditorWrapper::releaseView(bool forget) {
    if (view) {
        // The member is cleared before the teardown calls, so anything reached during them, such
        // as viewParameterChanged, finds no view.
        KVSViewWrapper* closing = view;
        view = nullptr;
        if (forget && owner && owner->getMasterController())
            owner->getMasterController()->setProductEditor(nullptr);
        // removed is called only for a view whose attach succeeded.
        if (viewAttached)
            closing->removed();
        viewAttached = false;
        closing->setFrame(nullptr);
        closing->release();
    }
    // The window is forgotten even when there was no view.
    systemWindow = nullptr;
}

void KVSVST24EditorWrapper::viewParameterChanged(int id, double value) {
    if (view)
        view->parameterChanged(id, value);
}

// ---- AEffEditor ----------------------------------------------------------------------------------

bool KVSVST24EditorWrapper::getRect(ERect** out) {
    if (out)
        *out = nullptr;
    if (!createView())
        return false;
    ViewRect size;
    if (view->getSize(&size) != kResultOk)
        return false;
    int w = size.getWidth();
    int h = size.getHeight();
    // A known size wins over the view's current report, so the host sees the size it was last
    // told.
    if (width > 0 && height > 0) {
        w = width;
        h = height;
    }
    if (!fitsRect(w, h))
        return false;
    // rect is a member, so the pointer handed to the host stays valid after return.
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<std::int16_t>(h);
    rect.right = static_cast<std::int16_t>(w);
    if (out)
        *out = &rect;
    return true;
}

bool KVSVST24EditorWrapper::open(void* parent) {
    // A host that opens an open editor again gets it in its new window.
    if (viewAttached)
        releaseView(true);
    // The window is recorded before createView, so it is set even when no view can be made.
    systemWindow = parent;
    if (!createView())
        return false;
    const bool attached = view->attached(parent, kPlatformX11) == kResultOk;
    viewAttached = attached;
    // The freshly built widgets show the current values.
    if (owner)
        for (int id = 0; id < kNumParameters; ++id)
            viewParameterChanged(id, owner->parameters().value(id));
    // A failed attach still leaves the view in place, and a later open retries with it.
    return attached;
}

void KVSVST24EditorWrapper::close() {
    releaseView(true);
}

void KVSVST24EditorWrapper::idle() {
    KVSBaseAudioProcessor* processor = owner ? owner->getProductEffect() : nullptr;
    if (!processor)
        return;
    KVSVST24ParameterExchange& exchange = owner->parameters();
    KVSBaseParametersController* product = owner->getProductController();
    // Both sources are checked for each id; an output value is clamped before it reaches the view
    // and the product controller.
    for (int id = 0; id < kNumParameters; ++id) {
        double value = 0.0;
        if (exchange.takeEditorChange(id, &value))
            viewParameterChanged(id, value);
        if (exchange.outputValue(id, &value)) {
            value = clampOutputValue(value);
            viewParameterChanged(id, value);
            if (product)
                product->parameterChanged(id, value);
        }
    }
    if (exchange.takeRefresh())
        viewParameterChanged(kParamRefreshAll, 1.0);
    if (product)
        product->idle();
    // The view's X events, its idle tick and the module's handler.
    runLoop->pump();
}

bool KVSVST24EditorWrapper::onKeyDown(VstKeyCode& keyCode) {
    if (!view)
        return false;
    return view->onKeyDown(static_cast<char16>(VirtualKeyCodeToChar(keyCode.virt)), keyCode.virt,
                           keyCode.modifier) == kResultOk;
}

bool KVSVST24EditorWrapper::onKeyUp(VstKeyCode& keyCode) {
    if (!view)
        return false;
    return view->onKeyUp(static_cast<char16>(VirtualKeyCodeToChar(keyCode.virt)), keyCode.virt,
                         keyCode.modifier) == kResultOk;
}

bool KVSVST24EditorWrapper::onWheel(float distance) {
    return view && view->onWheel(distance) == kResultOk;
}

// ---- IPlugFrame ----------------------------------------------------------------------------------

tresult PLUGIN_API KVSVST24EditorWrapper::resizeView(IPlugView* v, ViewRect* newSize) {
    if (!v || !newSize)
        return kResultFalse;
    const int w = newSize->getWidth();
    const int h = newSize->getHeight();
    // The host was told this size already (a reopened view takes the last size) ...
    const bool hostHasIt = w == width && h == height;
    // ... and the view's window may have it already.
    ViewRect current;
    // A failed getSize counts as a different size, so onSize is then sent.
    const bool viewHasIt =
        v->getSize(&current) == kResultOk && current.getWidth() == w && current.getHeight() == h;
    // For example, with 600x400 known and a request for 800x600, the host is asked once; a
    // repeated 800x600 request then skips this branch.
    if (!hostHasIt) {
        width = w;
        height = h;
        // The host's window is the host's to change.
        if (owner)
            owner->sizeWindow(w, h);
    }
    if (!viewHasIt) {
        ViewRect size(0, 0, w, h);
        v->onSize(&size);
    }
    return kResultOk;
}

tresult PLUGIN_API KVSVST24EditorWrapper::queryInterface(const TUID iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IPlugFrame::iid)) {
        addRef();
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
        // The run loop's own count is used, unlike this object's, whose addRef does nothing.
        runLoop->addRef();
        *obj = static_cast<Linux::IRunLoop*>(runLoop);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}
