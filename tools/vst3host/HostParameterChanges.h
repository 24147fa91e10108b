#pragma once
// The host side of a block's parameter changes: fixed-capacity queues, so that filling, handing
// over and clearing them never allocates on the audio thread. Objects are owned by the host;
// their reference counting does nothing.
#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace ostrel::vst {

class HostParamValueQueue final : public Steinberg::Vst::IParamValueQueue {
public:
    static constexpr Steinberg::int32 kMaxPoints = 64;

    void reset(Steinberg::Vst::ParamID id);
    // The value of the last point; false when the queue is empty.
    bool lastValue(Steinberg::Vst::ParamValue& value) const;
    Steinberg::Vst::ParamID id() const { return paramId; }
    Steinberg::int32 count() const { return pointCount; }

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return paramId; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return pointCount; }
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) override;
    // Points stay ordered by offset; a second point at the same offset replaces the first.
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    struct Point {
        Steinberg::int32 offset;
        Steinberg::Vst::ParamValue value;
    };
    Steinberg::Vst::ParamID paramId = 0;
    Steinberg::int32 pointCount = 0;
    Point points[kMaxPoints] = {};
};

class HostParameterChanges final : public Steinberg::Vst::IParameterChanges {
public:
    static constexpr Steinberg::int32 kMaxQueues = 128;

    void clear() { queueCount = 0; }
    // Adds one point at the given offset (the queue of id is made when missing); false when full.
    bool add(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 sampleOffset = 0);
    // The last value sent for id in this block; false when none.
    bool lastValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue& value) const;
    HostParamValueQueue* queueAt(Steinberg::int32 index);
    const HostParamValueQueue* queueAt(Steinberg::int32 index) const;
    Steinberg::int32 count() const { return queueCount; }

    Steinberg::int32 PLUGIN_API getParameterCount() override { return queueCount; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    Steinberg::int32 queueCount = 0;
    HostParamValueQueue queues[kMaxQueues];
};

} // namespace ostrel::vst
