/*
 * Connects the preset-bar editor view to the AAX instance. Widget edits and gesture begins and
 * ends go to the linked controller wrapper. Size changes are reported through the linked GUI
 * object, and a click on an automatable widget is first offered to the host. The GUI object sets
 * both links and clears them when the view closes; every forwarding call does nothing while its
 * link is null. hostRect holds the last size reported, falling back to the view's own rect.
 */
#include "format/aax/KVS_AAX_EditorWrapper.h"

#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "format/aax/KVSAAXTables.h"
#include "format/aax/KVS_AAX_ControllerWrapper.h"
#include "format/aax/KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI.h"
#include "format/aax/sdk/AAX.h"
#include "gui/engine/KVSEngineTypes.h"

namespace Korvalis {

namespace {
// Control, Alt and the Windows (Super) key held together.
constexpr int kAllSystemKeys = kModControl | kModAlt | kModCommand;
} // namespace

// No controller is passed here; the GUI object sets it whenever it opens the view.
KVS_AAX_EditorWrapper::KVS_AAX_EditorWrapper(KVSProductEditorFactory makeEditor)
    : KVSVSTGUIEditorWrapperV4_PresetBar(nullptr, makeEditor) {}

KVS_AAX_EditorWrapper::~KVS_AAX_EditorWrapper() = default;

void KVS_AAX_EditorWrapper::sendEditorEdit(int tag, double value, bool insideGesture) {
    if (controllerWrapper)
        controllerWrapper->editFromEditor(tag, value, insideGesture);
}

bool KVS_AAX_EditorWrapper::heldByHost(int tag, double& value) {
    // While unlinked, no tag counts as held by the host.
    return controllerWrapper && controllerWrapper->heldByHost(tag, value);
}

void KVS_AAX_EditorWrapper::beginHostGesture(int tag) {
    if (controllerWrapper)
        controllerWrapper->beginEditorGesture(tag);
}

void KVS_AAX_EditorWrapper::endHostGesture(int tag) {
    if (controllerWrapper)
        controllerWrapper->endEditorGesture(tag);
}

void KVS_AAX_EditorWrapper::parameterChanged(int id, double value) {
    KVSVSTGUIEditorWrapperV4_PresetBar::parameterChanged(id, value);
}

void KVS_AAX_EditorWrapper::setViewRect(int width, int height) {
    KVSVSTGUIEditorWrapperV4_PresetBar::setViewRect(width, height);
    // Built from the base class's rect after the call, not from width and height directly.
    hostRect = KVSRect{double(rect.left), double(rect.top), double(rect.right), double(rect.bottom)};
    if (gui)
        gui->reportViewSize(hostRect.width(), hostRect.height());
}

KVSRect KVS_AAX_EditorWrapper::getHostRect() {
    // A non-positive width or height, as with the initial {-1,-1,-1,-1} before any setViewRect,
    // falls back to the view's current rect.
    if (!(hostRect.width() > 0.0 && hostRect.height() > 0.0))
        hostRect = KVSRect{double(rect.left), double(rect.top), double(rect.right), double(rect.bottom)};
    return hostRect;
}

std::uint32_t KVS_AAX_EditorWrapper::hostModifiers(int buttons, int heldKeys) {
    // Control, Alt and Super held together map to all three host modifiers, whatever the buttons
    // say.
    if ((heldKeys & kAllSystemKeys) == kAllSystemKeys)
        return AAX_eModifiers_Command | AAX_eModifiers_Option | AAX_eModifiers_Control;
    std::uint32_t modifiers = AAX_eModifiers_None;
    // Otherwise the flags come from the click's own buttons, not the held keys; e.g. a right click
    // with Alt gives Option | SecondaryButton.
    if (buttons & kModControl)
        modifiers |= AAX_eModifiers_Control;
    if (buttons & kModCommand)
        modifiers |= AAX_eModifiers_Command;
    if (buttons & kModAlt)
        modifiers |= AAX_eModifiers_Option;
    if (buttons & kButtonRight)
        modifiers |= AAX_eModifiers_SecondaryButton;
    return modifiers;
}

bool KVS_AAX_EditorWrapper::controlMouseDown(int tag, int* buttons) {
    // Only automatable ids in range are host parameters; any other tag, or no GUI object, leaves
    // the click to the editor.
    if (!gui || tag < 0 || tag >= kNumParameters || !(getParameterFlags(tag) & kParamFlagAutomatable))
        return false;
    // A null buttons pointer counts as no buttons.
    const std::uint32_t modifiers = hostModifiers(buttons ? *buttons : 0, getModifierKeys());
    // True only when the host's container answers AAX_SUCCESS; that includes the null-object
    // result when there is no container.
    return gui->offerParameterMouseDown(KVSAAXParameterIds[tag], modifiers) == AAX_SUCCESS;
}

} // namespace Korvalis
