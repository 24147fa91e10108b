/*
 * Records each component-handler call as a HandlerEvent appended in call order; the fields a call
 * does not use are left zero, so recorded events compare equal with operator== against expected
 * ones built the same way.
 */
#include "tools/vst3host/RecordingComponentHandler.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ostrel::vst {

// Returns copies, so later recording does not change the list a caller holds.
std::vector<HandlerEvent> RecordingComponentHandler::eventsOf(HandlerEvent::Kind kind) const {
    std::vector<HandlerEvent> out;
    for (const HandlerEvent& e : recordedEvents)
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

tresult PLUGIN_API RecordingComponentHandler::beginEdit(ParamID id) {
    recordedEvents.push_back({HandlerEvent::kBeginEdit, id, 0.0, 0});
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::performEdit(ParamID id, ParamValue value) {
    recordedEvents.push_back({HandlerEvent::kPerformEdit, id, value, 0});
    // The edit is recorded before the listener runs; begin and end edits never reach the listener.
    if (listener)
        listener(id, value);
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::endEdit(ParamID id) {
    recordedEvents.push_back({HandlerEvent::kEndEdit, id, 0.0, 0});
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::restartComponent(int32 flags) {
    recordedEvents.push_back({HandlerEvent::kRestart, 0, 0.0, flags});
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::setDirty(TBool state) {
    // The TBool is stored as 1 or 0 in flags.
    recordedEvents.push_back({HandlerEvent::kDirty, 0, 0.0, state ? 1 : 0});
    return kResultOk;
}

// Answered as not implemented and left out of the record.
tresult PLUGIN_API RecordingComponentHandler::requestOpenEditor(FIDString) {
    return kNotImplemented;
}

tresult PLUGIN_API RecordingComponentHandler::startGroupEdit() {
    recordedEvents.push_back({HandlerEvent::kStartGroupEdit, 0, 0.0, 0});
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::finishGroupEdit() {
    recordedEvents.push_back({HandlerEvent::kFinishGroupEdit, 0, 0.0, 0});
    return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::queryInterface(const TUID iid, void** obj) {
    // FUnknown resolves through IComponentHandler, one of the two bases, to give a single
    // unambiguous pointer.
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IComponentHandler2::iid, IComponentHandler2)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace ostrel::vst
