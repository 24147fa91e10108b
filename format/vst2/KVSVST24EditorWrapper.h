#pragma once
// The VST 2.4 plug-in's editor: what the effect hands the host's editor opcodes to, and at the same
// time the host of one editor view (KVSViewWrapper, a VST 3 plug view) towards which it plays the
// plug frame a VST 3 host would give.
//
// Linux VST 2.4 hosts hand effEditOpen an X11 window id and lend no run loop: the view is attached
// with "X11EmbedWindowID" and runs on a loop of ours (KVSPumpedRunLoop, offered through this plug
// frame) that the host's editor idle pumps. The same idle moves what changed since the last one into
// the view: the values the host or the product controller set, the meter the audio side published,
// and the refresh notice. When the view changes its size (zoom) the editor resizes its own window
// and asks the host to follow (audioMasterSizeWindow); the host's window is the host's.
//
// The view is made when the host first asks for the rectangle or opens the editor, and released
// when the editor closes or the effect goes, whether or not it was ever opened. User-interface
// thread only.
#include "format/vst2/sdk/AEffEditor.h"

#include "gui/vstgui/KVSVSTGUIEditorWrapperV1.h"

#include "pluginterfaces/gui/iplugview.h"

class KVSVST24EffectWrapper;
class KVSViewWrapper;

namespace Korvalis {
class KVSPumpedRunLoop;
}

// The character of a host key code: digits for the virtual keys from 128 on ('0' + (virt - 128)),
// a blank for the space bar (7), nothing for every other key.
char VirtualKeyCodeToChar(unsigned char virt);

class KVSVST24EditorWrapper : public AEffEditor, public Steinberg::IPlugFrame {
public:
    // makeEditor: the product editor the views show (the effect passes the product's).
    KVSVST24EditorWrapper(KVSVST24EffectWrapper* effect, Korvalis::KVSProductEditorFactory makeEditor);
    ~KVSVST24EditorWrapper() override;
    KVSVST24EditorWrapper(const KVSVST24EditorWrapper&) = delete;
    KVSVST24EditorWrapper& operator=(const KVSVST24EditorWrapper&) = delete;

    // --- AEffEditor
    // The view's size: the last size taken or resized to, else the new view's own. False (and *rect
    // null) without a view or with an empty rectangle.
    bool getRect(ERect** rect) override;
    // parent: the host's X11 window id. Every value goes to the view, attached or not.
    bool open(void* parent) override;
    // Releases the view; again, or without a view, nothing.
    void close() override;
    // Values, meter and refresh notice into the view, the product controller's idle, then one turn
    // of the view's run loop.
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool onWheel(float distance) override;
    // The knob mode is the module's own: answered, never forwarded.
    bool setKnobMode(VstInt32 mode) override { return true; }

    // --- IPlugFrame
    // The view asks for a new size: the editor's window takes it and the host is asked to follow.
    // The host is asked only for a size it was not told before, the window takes only a size it
    // does not have: the size both have already changes nothing.
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override;
    // FUnknown and IPlugFrame are this object; Linux::IRunLoop is the editor's run loop.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // The effect owns the editor: references are not counted.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    // Makes the view if there is none; false when none can be made.
    bool createView();
    // The view's parameterChanged, when there is a view.
    void viewParameterChanged(int id, double value);

    KVSViewWrapper* getView() const { return view; }
    Korvalis::KVSPumpedRunLoop* getRunLoop() const { return runLoop; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    // forget: the master controller no longer names the view's product editor.
    void releaseView(bool forget);

    // The effect as the one that made this editor (the base holds it as AudioEffect).
    KVSVST24EffectWrapper* owner;
    Korvalis::KVSProductEditorFactory makeEditor;
    // One reference, from createView to close.
    KVSViewWrapper* view = nullptr;
    bool viewAttached = false;
    ERect rect{};
    int width = -1;
    int height = -1;
    // One reference, for the editor's life.
    Korvalis::KVSPumpedRunLoop* runLoop = nullptr;
};
