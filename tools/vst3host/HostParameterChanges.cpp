#include "tools/vst3host/HostParameterChanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ostrel::vst3host {

void HostParamValueQueue::reset(ParamID id) {
    id_ = id;
    count_ = 0;
}

bool HostParamValueQueue::lastValue(ParamValue& value) const {
    if (count_ == 0)
        return false;
    value = points_[count_ - 1].value;
    return true;
}

tresult PLUGIN_API HostParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
    if (index < 0 || index >= count_)
        return kResultFalse;
    sampleOffset = points_[index].offset;
    value = points_[index].value;
    return kResultTrue;
}

tresult PLUGIN_API HostParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
    int32 at = 0;
    while (at < count_ && points_[at].offset < sampleOffset)
        ++at;
    if (at < count_ && points_[at].offset == sampleOffset) {
        points_[at].value = value;
        index = at;
        return kResultTrue;
    }
    if (count_ == kMaxPoints)
        return kResultFalse;
    for (int32 i = count_; i > at; --i)
        points_[i] = points_[i - 1];
    points_[at] = {sampleOffset, value};
    ++count_;
    index = at;
    return kResultTrue;
}

tresult PLUGIN_API HostParamValueQueue::queryInterface(const TUID iid, void** obj) {
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParamValueQueue)
    QUERY_INTERFACE(iid, obj, IParamValueQueue::iid, IParamValueQueue)
    *obj = nullptr;
    return kNoInterface;
}

bool HostParameterChanges::add(ParamID id, ParamValue value, int32 sampleOffset) {
    int32 index = 0;
    IParamValueQueue* queue = addParameterData(id, index);
    int32 pointIndex = 0;
    return queue && queue->addPoint(sampleOffset, value, pointIndex) == kResultTrue;
}

bool HostParameterChanges::lastValue(ParamID id, ParamValue& value) const {
    for (int32 i = 0; i < count_; ++i)
        if (queues_[i].id() == id)
            return queues_[i].lastValue(value);
    return false;
}

HostParamValueQueue* HostParameterChanges::queueAt(int32 index) {
    return index >= 0 && index < count_ ? &queues_[index] : nullptr;
}

const HostParamValueQueue* HostParameterChanges::queueAt(int32 index) const {
    return index >= 0 && index < count_ ? &queues_[index] : nullptr;
}

IParamValueQueue* PLUGIN_API HostParameterChanges::getParameterData(int32 index) {
    return queueAt(index);
}

IParamValueQueue* PLUGIN_API HostParameterChanges::addParameterData(const ParamID& id, int32& index) {
    for (int32 i = 0; i < count_; ++i) {
        if (queues_[i].id() == id) {
            index = i;
            return &queues_[i];
        }
    }
    if (count_ == kMaxQueues)
        return nullptr;
    queues_[count_].reset(id);
    index = count_;
    return &queues_[count_++];
}

tresult PLUGIN_API HostParameterChanges::queryInterface(const TUID iid, void** obj) {
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParameterChanges)
    QUERY_INTERFACE(iid, obj, IParameterChanges::iid, IParameterChanges)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace ostrel::vst3host
