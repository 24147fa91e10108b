#pragma once
// The host's side of registration: a collection that records what the plug-in describes (its
// effects, components, context fields, ports, private data, procedures, resources and meters), as
// plain values a host or a test can read. Faults can be set up to see how the plug-in copes with a
// host that refuses a request.
#include "format/aax/sdk/AAX.h"
#include "format/aax/sdk/AAX_ICollection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ostrel::vst {

struct PropertyRecord {
    std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> entries; // in the order added

    // False when the property was not added.
    bool get(AAX_EProperty property, AAX_CPropertyValue* value) const;
};

struct MIDINodeRecord {
    AAX_CFieldIndex field;
    AAX_EMIDINodeType type;
    std::string name;
    std::uint32_t channelMask;
};

struct PortRecord {
    AAX_CFieldIndex field;
    std::uint32_t packetSize;
    AAX_EDataInPortType type;
};

struct PrivateDataRecord {
    AAX_CFieldIndex field;
    std::int32_t size;
    std::int32_t options;
};

struct ProcessProcRecord {
    AAX_CProcessProc proc;
    PropertyRecord properties;
};

// A descriptor is not cleared between the components described on it: a field declared again
// replaces its earlier declaration, and process procedures accumulate, the last one added being
// the component's own.
struct ComponentRecord {
    AAX_CFieldIndex audioIn = -1;
    AAX_CFieldIndex audioOut = -1;
    AAX_CFieldIndex bufferLength = -1;
    AAX_CFieldIndex sampleRate = -1;
    AAX_CFieldIndex meters = -1;
    std::vector<AAX_CTypeID> meterIds;
    std::vector<MIDINodeRecord> midiNodes;
    std::vector<PortRecord> ports;
    std::vector<PrivateDataRecord> privateData;
    std::vector<ProcessProcRecord> processProcs;

    // The component's own procedure: the last one added; null without one.
    AAX_CProcessProc procedure() const { return processProcs.empty() ? nullptr : processProcs.back().proc; }
    // From the stem formats of the component's own procedure; 0 without one.
    int inputChannels() const;
    int outputChannels() const;
    // The highest field number used, plus one.
    int fieldCount() const;
};

struct MeterRecord {
    AAX_CTypeID id;
    std::string name;
    PropertyRecord properties;
};

struct EffectRecord {
    std::string identifier;
    std::vector<std::string> names;
    std::vector<std::uint32_t> categories;
    std::vector<ComponentRecord> components;
    std::vector<std::pair<AAX_CProcPtrID, void*>> procPtrs;
    std::vector<std::pair<AAX_EResourceType, std::string>> resources;
    std::vector<MeterRecord> meters;

    // The last procedure added under id; null when none.
    void* procPtr(AAX_CProcPtrID id) const;
};

struct CollectionRecord {
    std::string manufacturer;
    std::vector<std::string> packageNames;
    std::uint32_t packageVersion = 0;
    std::vector<EffectRecord> effects;
};

// Requests the recorder refuses.
struct DescriptionFaults {
    bool noEffectDescriptor = false;
    bool noComponentDescriptor = false;
    // The n-th property map asked for (from 0, effect and components counted together) is null.
    int noPropertyMapAt = -1;
    // Every call of this name ("AddAudioIn", "AddMIDINode", "AddEffect", ...) answers failingResult.
    std::string failingCall;
    AAX_Result failingResult = AAX_ERROR_NULL_OBJECT;
};

class DescriptionRecorder : public AAX_ICollection {
public:
    explicit DescriptionRecorder(DescriptionFaults faults = {});
    ~DescriptionRecorder() override;
    DescriptionRecorder(const DescriptionRecorder&) = delete;
    DescriptionRecorder& operator=(const DescriptionRecorder&) = delete;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetPackageVersion(std::uint32_t version) override;

    const CollectionRecord& record() const { return collection; }

    class PropertyMap;
    class ComponentDescriptor;
    class EffectDescriptor;
    // The result of a call by name: the fault's when it names this call.
    AAX_Result answer(const char* call) const;
    PropertyMap* newPropertyMap();
    const DescriptionFaults& faults() const { return faultSet; }

private:
    DescriptionFaults faultSet;
    CollectionRecord collection;
    int propertyMapsGiven = 0;
    std::vector<std::unique_ptr<PropertyMap>> propertyMaps;
    std::vector<std::unique_ptr<EffectDescriptor>> effectDescriptors;
};

} // namespace ostrel::vst
