#pragma once
// The AAX plug-in's editor view: the editor view with the preset bar, shown by the instance's GUI
// object (KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI) and reused by it for every view container the host
// hands over. Widget edits go to the instance's controller wrapper (ids 0..15 to the host, whose
// answer brings them back through the GUI object); size changes are reported to the host's view
// container; a modifier click on a host parameter's widget can be offered to the host first.
#include "format/aax/KVSAAXEditorLink.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"

namespace Korvalis {

class KVS_AAX_ControllerWrapper;
class KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI;

class KVS_AAX_EditorWrapper : public KVSVSTGUIEditorWrapperV4_PresetBar, public KVSAAXEditorLink {
public:
    // The product editor comes from makeEditor (createProductEditor in the plug-in).
    explicit KVS_AAX_EditorWrapper(KVSProductEditorFactory makeEditor);
    ~KVS_AAX_EditorWrapper() override;

    // The instance's controller wrapper and the GUI object; null unlinks.
    void linkControllerWrapper(KVS_AAX_ControllerWrapper* wrapper) { controllerWrapper = wrapper; }
    void linkGUI(KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI* object) { gui = object; }

    // --- engine
    // The V4 behaviour, then the view's new size goes to the host's view container.
    void setViewRect(int width, int height) override;
    // For a host parameter's tag (automatable) with a GUI object: the click and its modifiers go to
    // the host's view container first; true when the host took it. Other tags: false, nothing sent.
    bool controlMouseDown(int tag, int* buttons) override;

    // --- KVSAAXEditorLink
    void parameterChanged(int id, double value) override;
    KVSBaseEditor* getHostedEditor() override { return editor.get(); }

    // The size last reported to the host: before the first report, the view's own size.
    KVSRect getHostRect();

    // The host's modifier flags (AAX_EModifiers) of a click with these buttons and modifiers
    // (KVSButtonState), given the modifier keys held at the moment (KVSButtonState bits too).
    static std::uint32_t hostModifiers(int buttons, int heldKeys);

protected:
    void beginHostGesture(int tag) override;
    void endHostGesture(int tag) override;
    // To the controller wrapper (its group bookkeeping included); nothing while unlinked. A drag is
    // one touch at the press, a set per step that changes the value and one release at the release.
    void sendEditorEdit(int tag, double value, bool insideGesture) override;
    bool heldByHost(int tag, double& value) override;

private:
    KVS_AAX_ControllerWrapper* controllerWrapper = nullptr;
    KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI* gui = nullptr;
    KVSRect hostRect{-1.0, -1.0, -1.0, -1.0};
};

} // namespace Korvalis
