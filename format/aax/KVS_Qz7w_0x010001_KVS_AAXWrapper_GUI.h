#pragma once
// The AAX build's GUI object of one instance (creation procedure 1). It makes the editor view
// (KVS_AAX_EditorWrapper) at once and shows it in every view container the host hands over: the
// container's native window is an X11 window id, which the view is attached to with this object's
// plug frame in the host's place. It answers the view size, passes the host's parameter values and
// the meters to the view, and on the host's GUI timer runs the view's run loop (KVSAAXPlugFrame)
// and idles the product controller.
//
// The view is linked with the instance's controller wrapper while it is open: the wrapper's edits
// for the view reach it, and the view's edits go to the wrapper. The view stays with this object
// between containers and is released with it.
#include "format/aax/KVSAAXPlugFrame.h"
#include "format/aax/KVSAAXTables.h"
#include "format/aax/sdk/AAX_CEffectGUI.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV1.h"

#include <cstdint>

namespace Korvalis {

class KVS_AAX_ControllerWrapper;
class KVS_AAX_EditorWrapper;

class KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI : public AAX_CEffectGUI {
public:
    // What the view is attached as: the host's X11 window.
    static constexpr const char* kPlatformType = "X11EmbedWindowID";
    // The view size answered without an editor view.
    static constexpr float kNoEditorWidth = 1024.0f;
    static constexpr float kNoEditorHeight = 768.0f;

    // With the product's editor.
    KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI();
    // With the product editor makeEditor makes, attached as platformType (tests show it headless).
    KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI(KVSProductEditorFactory makeEditor, const char* platformType);
    // An open view is closed and unlinked first; then the view is released.
    ~KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI() override;

    // The creation procedure; null when the object cannot be made.
    static AAX_IEffectGUI* AAX_CALLBACK Create();

    // Without an editor view 1024 x 768; else the size last reported to the host (before the first
    // report, the view's own size).
    AAX_Result GetViewSize(AAX_Point* size) const override;
    // The meters to the view, the product controller's idle, then what the view's run loop has due.
    AAX_Result TimerWakeup() override;
    // The host's value of the parameter to the view.
    AAX_Result ParameterUpdated(AAX_CParamID id) override;

    KVS_AAX_EditorWrapper* getEditorView() const { return editor; }
    KVSAAXPlugFrame& getPlugFrame() { return plugFrame; }
    void* getNativeView() const { return nativeView; }
    // The view's new size to the host's view container.
    void reportViewSize(double width, double height);
    // A click on a parameter's control, offered to the host's view container; its answer
    // (AAX_SUCCESS when the host took it), AAX_ERROR_NULL_OBJECT without a container.
    AAX_Result offerParameterMouseDown(AAX_CParamID id, std::uint32_t modifiers);

protected:
    // Opens the view in a container holding a window (an NSView or HWND container, whose native
    // pointer is the X11 window id here); any other container is left empty.
    void CreateViewContainer() override;
    // Closes the view and unlinks it; the view stays for the next container.
    void DeleteViewContainer() override;

private:
    KVS_AAX_ControllerWrapper* controllerWrapper() const;
    // The view closed when it is open, then unlinked.
    void closeView();
    void unlinkView();

    KVSAAXPlugFrame plugFrame; // outlives the view's use of it (the view is released first)
    void* nativeView = nullptr;
    KVS_AAX_EditorWrapper* editor = nullptr; // one reference
    int meterMap[kAAXCustomMeterCount];
    KVSProductEditorFactory makeEditor;
    const char* platformType;
};

} // namespace Korvalis
