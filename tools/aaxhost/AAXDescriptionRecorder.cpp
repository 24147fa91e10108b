/*
 * Records, as plain values, what a plug-in declares while registering with a host collection. The
 * recorder hands out effect descriptors, these hand out component descriptors, and both get
 * property maps from the recorder. Each object is owned by whoever made it, so every pointer given
 * to the plug-in lives as long as the recorder. Each call that adds data (except the manufacturer
 * and package calls) first asks answer(), so a configured fault makes that call fail and record
 * nothing. Records are copied when handed over, so later changes to a descriptor or map reach only
 * records added after them.
 */
#include "tools/aaxhost/AAXDescriptionRecorder.h"

#include "format/aax/sdk/AAX_IComponentDescriptor.h"
#include "format/aax/sdk/AAX_IEffectDescriptor.h"
#include "format/aax/sdk/AAX_IPropertyMap.h"

#include <algorithm>

namespace ostrel::vst {

// Linear search in insertion order, so a property added twice reads back its first value. value
// may be null to test only whether the property is present.
bool PropertyRecord::get(AAX_EProperty property, AAX_CPropertyValue* value) const {
    for (const auto& entry : entries)
        if (entry.first == property) {
            if (value)
                *value = entry.second;
            return true;
        }
    return false;
}

namespace {
// Reads the stem format from the last process procedure's properties, which is the component's
// own. It returns 0 when there is no procedure or that procedure lacks the property; the SDK macro
// takes the channel count from the format value.
int stemChannels(const ComponentRecord& component, AAX_EProperty stem) {
    AAX_CPropertyValue format = 0;
    if (component.processProcs.empty() || !component.processProcs.back().properties.get(stem, &format))
        return 0;
    return AAX_STEM_FORMAT_CHANNEL_COUNT(format);
}

// Turns a null C string into an empty one, so records always hold a valid std::string.
std::string textOf(const char* text) {
    return text ? text : "";
}

// A field declared again replaces its earlier declaration.
template <typename Record>
void declare(std::vector<Record>& records, const Record& record) {
    // Matching is by field number within one vector only. A MIDI node and a port on the same field
    // sit in different vectors and are both kept.
    for (Record& existing : records)
        if (existing.field == record.field) {
            existing = record;
            return;
        }
    records.push_back(record);
}
} // namespace

int ComponentRecord::inputChannels() const {
    return stemChannels(*this, AAX_eProperty_InputStemFormat);
}

int ComponentRecord::outputChannels() const {
    return stemChannels(*this, AAX_eProperty_OutputStemFormat);
}

// Takes the maximum of the five single fields (each -1 when unset) and every node, port and
// private-data field, then adds one. With nothing declared the result is -1 + 1 = 0. With audioIn
// 0, audioOut 1 and one port on field 4, it is 5.
int ComponentRecord::fieldCount() const {
    AAX_CFieldIndex highest = std::max({audioIn, audioOut, bufferLength, sampleRate, meters});
    for (const auto& node : midiNodes)
        highest = std::max(highest, node.field);
    for (const auto& port : ports)
        highest = std::max(highest, port.field);
    for (const auto& block : privateData)
        highest = std::max(highest, block.field);
    return highest + 1;
}

// Scans every entry and keeps the last match, so a later AddProcPtr for the same id overrides an
// earlier one.
void* EffectRecord::procPtr(AAX_CProcPtrID id) const {
    void* found = nullptr;
    for (const auto& entry : procPtrs)
        if (entry.first == id)
            found = entry.second;
    return found;
}

// ---- property map -------------------------------------------------------------------------------

class DescriptionRecorder::PropertyMap : public AAX_IPropertyMap {
public:
    explicit PropertyMap(const DescriptionRecorder& owner) : owner(owner) {}
    // Duplicates are appended, not replaced; get therefore keeps returning the first value added.
    AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override {
        const AAX_Result result = owner.answer("AddProperty");
        if (result == AAX_SUCCESS)
            properties.entries.emplace_back(property, value);
        return result;
    }
    bool GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const override {
        return properties.get(property, value);
    }
    PropertyRecord properties;

private:
    const DescriptionRecorder& owner;
};

// ---- component descriptor -----------------------------------------------------------------------

class DescriptionRecorder::ComponentDescriptor : public AAX_IComponentDescriptor {
public:
    // One ComponentRecord accumulates over this descriptor's whole life, across every component
    // the plug-in describes with it.
    explicit ComponentDescriptor(DescriptionRecorder& owner) : owner(owner) {}

    AAX_Result AddAudioIn(AAX_CFieldIndex field) override {
        return setField("AddAudioIn", component.audioIn, field);
    }
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override {
        return setField("AddAudioOut", component.audioOut, field);
    }
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override {
        return setField("AddAudioBufferLength", component.bufferLength, field);
    }
    AAX_Result AddSampleRate(AAX_CFieldIndex field) override {
        return setField("AddSampleRate", component.sampleRate, field);
    }
    // Replaces any earlier meter field and id list. ids must point at count ids; a count of 0
    // leaves the list empty.
    AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* ids, std::uint32_t count) override {
        const AAX_Result result = owner.answer("AddMeters");
        if (result == AAX_SUCCESS) {
            component.meters = field;
            component.meterIds.assign(ids, ids + count);
        }
        return result;
    }
    AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                           std::uint32_t channelMask) override {
        const AAX_Result result = owner.answer("AddMIDINode");
        if (result == AAX_SUCCESS)
            declare(component.midiNodes, MIDINodeRecord{field, type, textOf(name), channelMask});
        return result;
    }
    AAX_Result AddDataInPort(AAX_CFieldIndex field, std::uint32_t packetSize,
                             AAX_EDataInPortType type) override {
        const AAX_Result result = owner.answer("AddDataInPort");
        if (result == AAX_SUCCESS)
            declare(component.ports, PortRecord{field, packetSize, type});
        return result;
    }
    AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t size, std::int32_t options) override {
        const AAX_Result result = owner.answer("AddPrivateData");
        if (result == AAX_SUCCESS)
            declare(component.privateData, PrivateDataRecord{field, size, options});
        return result;
    }
    AAX_IPropertyMap* NewPropertyMap() override { return owner.newPropertyMap(); }
    // The fault check comes before the null check, so a configured fault is reported even for null
    // arguments. The map must be one this recorder made, since it is cast back to PropertyMap. Its
    // entries are copied now, so later AddProperty calls on it are not seen here.
    AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) override {
        const AAX_Result result = owner.answer("AddProcessProc_Native");
        if (result != AAX_SUCCESS)
            return result;
        if (!proc || !properties)
            return AAX_ERROR_NULL_OBJECT;
        component.processProcs.push_back({proc, static_cast<PropertyMap*>(properties)->properties});
        return AAX_SUCCESS;
    }

    ComponentRecord component;

private:
    AAX_Result setField(const char* call, AAX_CFieldIndex& slot, AAX_CFieldIndex field) {
        const AAX_Result result = owner.answer(call);
        if (result == AAX_SUCCESS)
            slot = field;
        return result;
    }

    DescriptionRecorder& owner;
};

// ---- effect descriptor --------------------------------------------------------------------------

class DescriptionRecorder::EffectDescriptor : public AAX_IEffectDescriptor {
public:
    explicit EffectDescriptor(DescriptionRecorder& owner) : owner(owner) {}

    // Returns null when that fault is set. Otherwise the new descriptor is kept in components, so
    // it lives as long as this effect descriptor.
    AAX_IComponentDescriptor* NewComponentDescriptor() override {
        if (owner.faults().noComponentDescriptor)
            return nullptr;
        components.push_back(std::make_unique<ComponentDescriptor>(owner));
        return components.back().get();
    }
    // Copies the component's record as it stands now. Adding the same descriptor twice gives two
    // records, and the second includes anything declared in between.
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override {
        const AAX_Result result = owner.answer("AddComponent");
        if (result != AAX_SUCCESS)
            return result;
        if (!component)
            return AAX_ERROR_NULL_OBJECT;
        effect.components.push_back(static_cast<ComponentDescriptor*>(component)->component);
        return AAX_SUCCESS;
    }
    AAX_Result AddName(const char* name) override {
        const AAX_Result result = owner.answer("AddName");
        if (result == AAX_SUCCESS)
            effect.names.push_back(textOf(name));
        return result;
    }
    AAX_Result AddCategory(std::uint32_t category) override {
        const AAX_Result result = owner.answer("AddCategory");
        if (result == AAX_SUCCESS)
            effect.categories.push_back(category);
        return result;
    }
    // Stored as (id, pointer), the reverse of the argument order, which is what procPtr searches
    // by.
    AAX_Result AddProcPtr(void* procPtr, AAX_CProcPtrID procID) override {
        const AAX_Result result = owner.answer("AddProcPtr");
        if (result == AAX_SUCCESS)
            effect.procPtrs.emplace_back(procID, procPtr);
        return result;
    }
    AAX_Result AddResourceInfo(AAX_EResourceType type, const char* fileName) override {
        const AAX_Result result = owner.answer("AddResourceInfo");
        if (result == AAX_SUCCESS)
            effect.resources.emplace_back(type, textOf(fileName));
        return result;
    }
    AAX_IPropertyMap* NewPropertyMap() override { return owner.newPropertyMap(); }
    // Same order of checks and copying as AddProcessProc_Native: fault first, then null, then a
    // copy of the map's entries.
    AAX_Result AddMeterDescription(AAX_CTypeID meterID, const char* name,
                                   AAX_IPropertyMap* properties) override {
        const AAX_Result result = owner.answer("AddMeterDescription");
        if (result != AAX_SUCCESS)
            return result;
        if (!properties)
            return AAX_ERROR_NULL_OBJECT;
        effect.meters.push_back({meterID, textOf(name), static_cast<PropertyMap*>(properties)->properties});
        return AAX_SUCCESS;
    }

    EffectRecord effect;

private:
    DescriptionRecorder& owner;
    std::vector<std::unique_ptr<ComponentDescriptor>> components;
};

// ---- collection ---------------------------------------------------------------------------------

DescriptionRecorder::DescriptionRecorder(DescriptionFaults faults) : faultSet(std::move(faults)) {}

DescriptionRecorder::~DescriptionRecorder() = default;

// Compares the call's name with failingCall, so every call of that name fails, not just the first.
AAX_Result DescriptionRecorder::answer(const char* call) const {
    return faultSet.failingCall == call ? faultSet.failingResult : AAX_SUCCESS;
}

// The counter advances on every request, including the refused one, and counts effect and
// component requests together. noPropertyMapAt 2 therefore refuses only the third request, and the
// default -1 never matches because counting starts at 0.
DescriptionRecorder::PropertyMap* DescriptionRecorder::newPropertyMap() {
    if (propertyMapsGiven++ == faultSet.noPropertyMapAt)
        return nullptr;
    propertyMaps.push_back(std::make_unique<PropertyMap>(*this));
    return propertyMaps.back().get();
}

// The descriptor stays owned by the recorder; the plug-in gets a borrowed pointer.
AAX_IEffectDescriptor* DescriptionRecorder::NewDescriptor() {
    if (faultSet.noEffectDescriptor)
        return nullptr;
    effectDescriptors.push_back(std::make_unique<EffectDescriptor>(*this));
    return effectDescriptors.back().get();
}

// Copies the descriptor's effect record as it stands and stamps it with the id. Adding one
// descriptor under two ids gives two effects, each holding the components added by then.
AAX_Result DescriptionRecorder::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) {
    const AAX_Result result = answer("AddEffect");
    if (result != AAX_SUCCESS)
        return result;
    if (!descriptor)
        return AAX_ERROR_NULL_OBJECT;
    EffectRecord effect = static_cast<EffectDescriptor*>(descriptor)->effect;
    effect.identifier = textOf(effectID);
    collection.effects.push_back(std::move(effect));
    return AAX_SUCCESS;
}

// The manufacturer and package calls take no fault and always succeed. The name is overwritten
// here, package names are appended, and the version is overwritten.
AAX_Result DescriptionRecorder::SetManufacturerName(const char* name) {
    collection.manufacturer = textOf(name);
    return AAX_SUCCESS;
}

AAX_Result DescriptionRecorder::AddPackageName(const char* name) {
    collection.packageNames.push_back(textOf(name));
    return AAX_SUCCESS;
}

AAX_Result DescriptionRecorder::SetPackageVersion(std::uint32_t version) {
    collection.packageVersion = version;
    return AAX_SUCCESS;
}

} // namespace ostrel::vst
