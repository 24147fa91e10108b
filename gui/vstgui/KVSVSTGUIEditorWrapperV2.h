#pragma once
// The editor view with the preset bar's 52-unit strip above the plug-in area (the bar itself is
// V4's). Its size is fixed: the host is told one size, and the size constraints hold the view to it
// (only the plug-in changes it, by zooming). Idle ticks come every 30 ms, and while open the view
// lends its frame's run loop to the module's idle handler. Edit gestures of toolkit controls (a
// widget's drag from press to release, a wheel step, a typed entry) are kept by tag and reach the
// edit controller as one begin and one end edit, for the ids the host knows as editable parameters
// only; the adapters without an edit controller bracket their host's edits with them.
#include "gui/vstgui/KVSVSTGUIEditorWrapperV1.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstplugview.h"

#include <vector>

namespace Korvalis {

class KVSVSTGUIEditorWrapperV2 : public KVSVSTGUIEditorWrapperV1, public Steinberg::Vst::IParameterFinder {
public:
    static constexpr Steinberg::uint32 kIdleRateMs = 30;

    KVSVSTGUIEditorWrapperV2(Steinberg::Vst::EditController* controller, KVSProductEditorFactory makeEditor);
    // A gesture still open (a host that releases the view without removing it) ends with the view.
    ~KVSVSTGUIEditorWrapperV2() override;

    // --- IPlugView
    // Limits the rectangle to the minimum and maximum size; always true (a null rectangle aside).
    Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return VSTGUIEditor::addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return VSTGUIEditor::release(); }

    // --- IParameterFinder: the view names no parameter under the pointer.
    Steinberg::tresult PLUGIN_API findParameter(Steinberg::int32 xPos, Steinberg::int32 yPos,
                                                Steinberg::Vst::ParamID& resultTag) override;

    // --- toolkit side
    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) override;
    // The timer's tick: one idle tick, then the frame paints what became invalid.
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
    // The frame's own edit notifications: the controls' listener already brackets them.
    void beginEdit(Steinberg::int32 index) override {}
    void endEdit(Steinberg::int32 index) override {}
    // The first begin of a tag opens its gesture and the first end closes it; closing the view
    // closes those still open. So the host hears each gesture's begin and end exactly once.
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;

    // --- KVSMasterGraphicalEngine
    // An edit of the product editor, on its way to the host side (sendEditorEdit). Inside a gesture
    // of a host parameter the host gets a value only when it differs from the one it last got: a
    // press that does not move, or a drag held at an end, changes nothing for it.
    void editParameterFromEditor(int tag, double value) final;

    Steinberg::ViewRect getMinimumSize() const { return minimumSize; }
    Steinberg::ViewRect getMaximumSize() const { return maximumSize; }

protected:
    double stripHeight() const override;
    void closeView() override;
    Steinberg::ViewRect attachedSize() const override { return minimumSize; }
    // Both constraints become (0, 0, width, height); the host is asked for that size and the window
    // follows the host's onSize (without a host frame the view applies it itself).
    void requestSize(int width, int height);

    // The host side of a gesture of tag, called once at its begin and once at its end: the edit
    // controller's begin and end edit of a host parameter; the adapters without an edit controller
    // begin and end their host's edit here.
    virtual void beginHostGesture(int tag);
    virtual void endHostGesture(int tag);
    // Whether the edit controller holds a parameter the host may record edits of: registered and
    // not read-only. Notices and ids without a parameter never reach the host.
    bool isHostParameter(int tag) const;
    // Whether a gesture of tag is open: an edit of tag is then one step inside it, not a gesture of
    // its own.
    bool isGestureOpen(int tag) const;
    // The adapter's way of an editor edit to the host side; insideGesture: a step of the open
    // gesture of tag, whose begin the host has had.
    virtual void sendEditorEdit(int tag, double value, bool insideGesture) {}
    // For a parameter the host records edits of: true, with the value it holds. False for any other
    // tag, whose edits are all passed on.
    virtual bool heldByHost(int tag, double& value) { return false; }
    // Ends every open gesture, the newest first (a view closing mid-drag).
    void endOpenGestures();

    Steinberg::ViewRect minimumSize;
    Steinberg::ViewRect maximumSize;

private:
    struct OpenGesture {
        int tag;
        bool hostParameter;
        double hostValue; // the value the host last got
    };

    std::vector<OpenGesture> openGestures;
};

} // namespace Korvalis
