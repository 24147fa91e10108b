#pragma once
// The host's component handler for tests and tools: records every call of the edit controller
// (begin, perform and end edit, restart, dirty, group edits) in order, and passes performed edits
// on to a listener, the way a host forwards them to the processor. Main thread only; owned by the
// host, so its reference counting does nothing.
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <functional>
#include <vector>

namespace ostrel::vst {

struct HandlerEvent {
    enum Kind {
        kBeginEdit,
        kPerformEdit,
        kEndEdit,
        kRestart,
        kDirty,
        kStartGroupEdit,
        kFinishGroupEdit
    };
    Kind kind;
    Steinberg::Vst::ParamID id;       // edits only
    Steinberg::Vst::ParamValue value; // performEdit only
    Steinberg::int32 flags;           // restart flags, dirty state

    bool operator==(const HandlerEvent& other) const {
        return kind == other.kind && id == other.id && value == other.value && flags == other.flags;
    }
};

class RecordingComponentHandler final : public Steinberg::Vst::IComponentHandler,
                                        public Steinberg::Vst::IComponentHandler2 {
public:
    using PerformListener = std::function<void(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue)>;

    void setPerformListener(PerformListener newListener) { listener = std::move(newListener); }
    const std::vector<HandlerEvent>& events() const { return recordedEvents; }
    void clear() { recordedEvents.clear(); }
    // The recorded events of one kind, in order.
    std::vector<HandlerEvent> eventsOf(HandlerEvent::Kind kind) const;

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

    Steinberg::tresult PLUGIN_API setDirty(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API requestOpenEditor(Steinberg::FIDString name) override;
    Steinberg::tresult PLUGIN_API startGroupEdit() override;
    Steinberg::tresult PLUGIN_API finishGroupEdit() override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    std::vector<HandlerEvent> recordedEvents;
    PerformListener listener;
};

} // namespace ostrel::vst
