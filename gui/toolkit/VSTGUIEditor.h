#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The editor base class of the plug-in views: the SDK's EditorView (the IPlugView a host sees) joined
// to our toolkit. The subclass builds its frame in open() and takes it down in close(); this class
// opens it when the host attaches the view ("X11EmbedWindowID": the host's window id, events and
// timers through the run loop the host's plug frame offers), sizes the host's window to the frame,
// idles the frame on a toolkit timer, forwards keys, wheel and size from the host, and passes the
// controls' edit gestures to the edit controller. The toolkit's reference count of the view is the
// SDK object's count.
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/CVSTGUITimer.h"
#include "gui/toolkit/IPlatformFrame.h"
#include "gui/toolkit/SharedPointer.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg::Vst {

class VSTGUIEditor : public EditorView, public VSTGUI::VSTGUIEditorInterface, public VSTGUI::CBaseObject {
public:
    // The controller gets a reference (EditorView); the timer is made (100 ms) but not started.
    explicit VSTGUIEditor(EditController* controller, ViewRect* size = nullptr);
    ~VSTGUIEditor() override;

    // --- the subclass's toolkit side
    virtual bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) = 0;
    virtual void PLUGIN_API close() = 0;

    void setIdleRate(uint32 milliseconds);
    VSTGUI::CVSTGUITimer* getIdleTimer() const { return timer.get(); }

    // --- IPlugView
    // "X11EmbedWindowID" only. (attached() also takes kPlatformTypeHeadless, for tests: a headless frame.)
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
    // Opens the frame; false (and the controller not told) when it cannot be opened.
    tresult PLUGIN_API attached(void* parent, FIDString type) override;
    tresult PLUGIN_API removed() override;
    tresult PLUGIN_API onSize(ViewRect* newSize) override;
    tresult PLUGIN_API onWheel(float distance) override;
    tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
    tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
    // Keeps one reference on the host's plug frame.
    tresult PLUGIN_API setFrame(IPlugFrame* frame) override;

    // --- toolkit editor
    void beginEdit(int32 index) override;
    void endEdit(int32 index) override;
    VSTGUI::SharedPointer<VSTGUI::IRunLoop> getRunLoop() const override { return hostRunLoop; }
    // The timer's tick idles the frame.
    bool idlesFrame() const override { return true; }
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    // --- one reference count for both faces
    void remember() override { addRef(); }
    void forget() override { release(); }
    int32_t getNbReference() const override { return const_cast<VSTGUIEditor*>(this)->getRefCount(); }

protected:
    // The size the host is asked for once the frame is open: the frame's (a subclass that sizes its
    // window through the host may still be waiting for the host's onSize).
    virtual ViewRect attachedSize() const;

    VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer;
    VSTGUI::SharedPointer<VSTGUI::IRunLoop> hostRunLoop;
};

} // namespace Steinberg::Vst
