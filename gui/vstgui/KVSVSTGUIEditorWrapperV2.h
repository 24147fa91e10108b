#pragma once
// The editor view with the preset bar's 52-unit strip above the plug-in area (the bar itself is
// V4's). Its size is fixed: the host is told one size, and the size constraints hold the view to it
// (only the plug-in changes it, by zooming). Idle ticks come every 30 ms, and while open the view
// lends its frame's run loop to the module's idle handler. Edit gestures of toolkit controls reach
// the edit controller for the ids the host knows as editable parameters only.
#include "gui/vstgui/KVSVSTGUIEditorWrapperV1.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstplugview.h"

namespace Korvalis {

class KVSVSTGUIEditorWrapperV2 : public KVSVSTGUIEditorWrapperV1, public Steinberg::Vst::IParameterFinder {
public:
    static constexpr Steinberg::uint32 kIdleRateMs = 30;

    KVSVSTGUIEditorWrapperV2(Steinberg::Vst::EditController* controller, KVSProductEditorFactory makeEditor);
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
    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;

    Steinberg::ViewRect getMinimumSize() const { return minimumSize; }
    Steinberg::ViewRect getMaximumSize() const { return maximumSize; }

protected:
    double stripHeight() const override;
    void closeView() override;
    Steinberg::ViewRect attachedSize() const override { return minimumSize; }
    // Both constraints become (0, 0, width, height); the host is asked for that size and the window
    // follows the host's onSize (without a host frame the view applies it itself).
    void requestSize(int width, int height);
    // Whether the edit controller holds a parameter the host may record edits of: registered and
    // not read-only. Notices and ids without a parameter never reach the host.
    bool isHostParameter(int tag) const;

    Steinberg::ViewRect minimumSize;
    Steinberg::ViewRect maximumSize;
};

} // namespace Korvalis
