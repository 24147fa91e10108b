/*
 * The AAX GUI object that shows one editor view, made at construction, inside whichever HWND or
 * NSView container the host hands over. CreateViewContainer links the editor to the controller
 * wrapper, product controller, preset manager and this object. It then attaches the editor to the
 * native view and sends the current values of ids the host does not send. DeleteViewContainer and
 * the destructor undo those links through closeView and unlinkView. The controller wrapper is
 * looked up on each use, null unless the parameters object is this build's. TimerWakeup feeds
 * meters to the editor, idles the product controller and pumps the view's frame.
 */
#include "format/aax/KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI.h"

#include "core/KVSBaseEditor.h"
#include "core/KVSBaseParametersController.h"
#include "core/KVSParameterIds.h"
#include "format/aax/KVS_AAX_ControllerWrapper.h"
#include "format/aax/KVS_AAX_EditorWrapper.h"
#include "format/aax/KVS_Qz7w_0x010001_AAX_Parameters_Wrapper.h"
#include "format/aax/sdk/AAX_IController.h"
#include "format/aax/sdk/AAX_IEffectParameters.h"
#include "format/aax/sdk/AAX_IViewContainer.h"
#include "gui/editor/KVSOstrelEditor.h"

#include <algorithm>

namespace Korvalis {

namespace {
KVSBaseEditor* makeProductEditor(KVSMasterGraphicalEngine* engine) {
    return createProductEditor(engine);
}

// Only containers that hold a native window are used; any other type is ignored.
bool holdsWindow(std::int32_t containerType) {
    return containerType == AAX_eViewContainer_Type_HWND || containerType == AAX_eViewContainer_Type_NSView;
}
} // namespace

KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI()
    : KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI(makeProductEditor, kPlatformType) {}

KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI(KVSProductEditorFactory factory,
                                                                           const char* type)
    : makeEditor(factory), platformType(type ? type : kPlatformType) {
    // Each instance works on its own copy of the meter map.
    std::copy(std::begin(KVSAAXMeterMap), std::end(KVSAAXMeterMap), meterMap);
    // Made up front so GetViewSize can answer before any container exists.
    editor = new KVS_AAX_EditorWrapper(makeEditor);
}

KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::~KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI() {
    if (editor) {
        // The view is removed and unlinked before the editor is released.
        closeView();
        editor->release();
        editor = nullptr;
    }
}

AAX_IEffectGUI* AAX_CALLBACK KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::Create() {
    try {
        return new KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI();
    } catch (...) {
        return nullptr;
    }
}

KVS_AAX_ControllerWrapper* KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::controllerWrapper() const {
    // Null when the parameters object is not this build's, or there is none.
    auto* parameters = dynamic_cast<KVS_Qz7w_0x010001_AAX_Parameters_Wrapper*>(GetEffectParameters());
    return parameters ? &parameters->getControllerWrapper() : nullptr;
}

void KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::CreateViewContainer() {
    AAX_IViewContainer* container = GetViewContainer();
    // An unusable container leaves everything as it was, nativeView included.
    if (!container || !holdsWindow(container->GetType()))
        return;
    nativeView = container->GetPtr();
    if (!editor)
        editor = new KVS_AAX_EditorWrapper(makeEditor);
    // A container in place of one never taken away: the view moves over.
    if (editor->getFrame())
        closeView();

    KVS_AAX_ControllerWrapper* wrapper = controllerWrapper();
    editor->linkControllerWrapper(wrapper);
    if (wrapper) {
        // Set anew on each opening, because closing the view unlinks them.
        editor->setController(wrapper->getParametersController());
        // The bar forgets its preset manager whenever the view closes.
        editor->setHostData(wrapper->getPresetManager());
        wrapper->setEditor(editor);
    }
    // Linked before attaching, so any size report made while attaching can reach the host's
    // container.
    editor->linkGUI(this);

    editor->setFrame(&plugFrame);
    if (editor->attached(nativeView, platformType) != Steinberg::kResultOk) {
        // A failed attach undoes every link; nativeView stays set.
        unlinkView();
        return;
    }
    // The host sends the values of its parameters (ids 0..15); the others come from the wrapper.
    if (wrapper && wrapper->getEditorLink())
        for (int id = kNumProgramParameters; id < kNumParameters; ++id)
            if (const double value = wrapper->currentValue(id); value != KVS_AAX_ControllerWrapper::kNoValue)
                editor->parameterChanged(id, value);
}

void KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::DeleteViewContainer() {
    if (!editor)
        return;
    closeView();
    // Only an explicit deletion forgets the native view.
    nativeView = nullptr;
}

void KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::closeView() {
    // removed runs only for an attached view, i.e. one with a frame.
    if (editor->getFrame())
        editor->removed();
    unlinkView();
}

void KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::unlinkView() {
    // The wrapper's editor link is cleared only if it still points at this editor, so a link set
    // elsewhere is left alone.
    if (KVS_AAX_ControllerWrapper* wrapper = controllerWrapper();
        wrapper && wrapper->getEditorLink() == editor)
        wrapper->setEditor(nullptr);
    editor->linkControllerWrapper(nullptr);
    editor->linkGUI(nullptr);
    editor->setFrame(nullptr);
}

AAX_Result KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::GetViewSize(AAX_Point* size) const {
    if (!size)
        return AAX_ERROR_NULL_OBJECT;
    // Without an editor, the fixed fallback size is reported.
    if (!editor) {
        size->horz = kNoEditorWidth;
        size->vert = kNoEditorHeight;
        return AAX_SUCCESS;
    }
    // Before the first size report this is the view's own size.
    const KVSRect r = editor->getHostRect();
    size->horz = static_cast<float>(r.width());
    size->vert = static_cast<float>(r.height());
    return AAX_SUCCESS;
}

void KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::reportViewSize(double width, double height) {
    AAX_IViewContainer* container = GetViewContainer();
    if (!container)
        return;
    AAX_Point size;
    size.horz = static_cast<float>(width);
    size.vert = static_cast<float>(height);
    container->SetViewSize(size);
}

AAX_Result KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::offerParameterMouseDown(AAX_CParamID id,
                                                                         std::uint32_t modifiers) {
    AAX_IViewContainer* container = GetViewContainer();
    // Without a container the null-object error comes back, which controlMouseDown treats as not
    // taken.
    return container ? container->HandleParameterMouseDown(id, modifiers) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::ParameterUpdated(AAX_CParamID id) {
    AAX_IEffectParameters* parameters = GetEffectParameters();
    // The bypass and unknown identifiers give -1 and are ignored; the host always gets success.
    const int index = KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::findParameterIndex(id);
    double value = 0.0;
    if (editor && parameters && index >= 0 &&
        parameters->GetParameterNormalizedValue(id, &value) == AAX_SUCCESS)
        editor->parameterChanged(index, value);
    return AAX_SUCCESS;
}

AAX_Result KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::TimerWakeup() {
    if (AAX_IController* host = GetController(); editor && host) {
        // A custom meter carries its value plus the offset; anything outside that window is no value.
        const auto low = static_cast<float>(kAAXMeterOffset);
        const auto high = static_cast<float>(1.0 + kAAXMeterOffset);
        // Stops at the first -1 in meterMap or after kAAXCustomMeterCount entries; meter j reads
        // KVSAAXMeterIds[j + 2].
        for (int j = 0; j < kAAXCustomMeterCount && meterMap[j] != -1; ++j) {
            float value = 0.0f;
            if (host->GetCurrentMeterValue(KVSAAXMeterIds[j + 2], &value) == AAX_SUCCESS && value >= low &&
                value <= high)
                editor->parameterChanged(meterMap[j], static_cast<double>(value - low));
        }
    }
    // Runs even without an editor or host controller.
    if (KVS_AAX_ControllerWrapper* wrapper = controllerWrapper())
        if (KVSBaseParametersController* product = wrapper->getParametersController())
            product->idle();
    // The view's window events, its idle tick and the module's idle handler.
    plugFrame.pump();
    return AAX_SUCCESS;
}

} // namespace Korvalis
