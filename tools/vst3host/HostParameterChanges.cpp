/*
 * Fixed-capacity storage for one block's parameter changes: up to 128 queues, one per parameter
 * id, each holding up to 64 points sorted by sample offset. clear() and reset() only zero counts,
 * so queues and points are reused without allocating.
 */
#include "tools/vst3host/HostParameterChanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ostrel::vst {

// Points from an earlier use stay in the array; zeroing the count makes them unreachable.
void HostParamValueQueue::reset(ParamID id) {
    paramId = id;
    pointCount = 0;
}

// Points are sorted by offset, so the last one is the value at the latest offset in the block.
bool HostParamValueQueue::lastValue(ParamValue& value) const {
    if (pointCount == 0)
        return false;
    value = points[pointCount - 1].value;
    return true;
}

tresult PLUGIN_API HostParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
    if (index < 0 || index >= pointCount)
        return kResultFalse;
    sampleOffset = points[index].offset;
    value = points[index].value;
    return kResultTrue;
}

tresult PLUGIN_API HostParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
    int32 at = 0;
    // Finds the first point at or after sampleOffset; e.g. offsets 0, 32, 96 and a new 64 stop at
    // index 2, so 96 moves to index 3.
    while (at < pointCount && points[at].offset < sampleOffset)
        ++at;
    if (at < pointCount && points[at].offset == sampleOffset) {
        points[at].value = value;
        index = at;
        return kResultTrue;
    }
    // Replacing the value at an existing offset still succeeds when full; only a new offset is
    // refused.
    if (pointCount == kMaxPoints)
        return kResultFalse;
    // Shifts the later points up one slot so the order by offset holds.
    for (int32 i = pointCount; i > at; --i)
        points[i] = points[i - 1];
    points[at] = {sampleOffset, value};
    ++pointCount;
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
    // Reuses the id's queue when one exists; null only when all 128 queues are taken by other ids.
    IParamValueQueue* queue = addParameterData(id, index);
    int32 pointIndex = 0;
    return queue && queue->addPoint(sampleOffset, value, pointIndex) == kResultTrue;
}

bool HostParameterChanges::lastValue(ParamID id, ParamValue& value) const {
    for (int32 i = 0; i < queueCount; ++i)
        if (queues[i].id() == id)
            return queues[i].lastValue(value);
    return false;
}

HostParamValueQueue* HostParameterChanges::queueAt(int32 index) {
    return index >= 0 && index < queueCount ? &queues[index] : nullptr;
}

const HostParamValueQueue* HostParameterChanges::queueAt(int32 index) const {
    return index >= 0 && index < queueCount ? &queues[index] : nullptr;
}

IParamValueQueue* PLUGIN_API HostParameterChanges::getParameterData(int32 index) {
    return queueAt(index);
}

IParamValueQueue* PLUGIN_API HostParameterChanges::addParameterData(const ParamID& id, int32& index) {
    for (int32 i = 0; i < queueCount; ++i) {
        if (queues[i].id() == id) {
            index = i;
            return &queues[i];
        }
    }
    if (queueCount == kMaxQueues)
        return nullptr;
    // A queue left over from before clear() is reset here, dropping its old id and points.
    queues[queueCount].reset(id);
    index = queueCount;
    return &queues[queueCount++];
}

tresult PLUGIN_API HostParameterChanges::queryInterface(const TUID iid, void** obj) {
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParameterChanges)
    QUERY_INTERFACE(iid, obj, IParameterChanges::iid, IParameterChanges)
    *obj = nullptr;
    return kNoInterface;
}

} // namespace ostrel::vst
