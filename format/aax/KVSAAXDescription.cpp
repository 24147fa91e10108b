/*
 * Describes the plug-in to the AAX host through the collection that the kit passes to
 * GetEffectDescriptions. describeEffect fills one effect descriptor with the name, the category,
 * the three layouts of kComponents, the creation procedures, the page-table resource and the
 * meters. describeComponent gives the shared component descriptor the context fields, the data-in
 * ports, the private-data blocks and the layout's properties and process procedure. Every field
 * index comes from KVSAAXField, whose static_asserts tie it to KVSAAXContext's member offsets.
 * GetEffectDescriptions adds the effect only when describing succeeded, but it always sets the
 * manufacturer and package data.
 */
#include "format/aax/KVSAAXDescription.h"

#include "format/aax/KVSAAXContext.h"
#include "format/aax/KVSAAXGUIObject.h"
#include "format/aax/KVSAAXProcessProcedure.h"
#include "format/aax/KVSAAXTables.h"
#include "format/aax/KVS_AAX_DirectData.h"
#include "format/aax/KVS_Qz7w_0x010001_AAX_Parameters_Wrapper.h"
#include "format/aax/sdk/AAX_CHostServices.h"
#include "format/aax/sdk/AAX_ICollection.h"
#include "format/aax/sdk/AAX_IComponentDescriptor.h"
#include "format/aax/sdk/AAX_IEffectDescriptor.h"
#include "format/aax/sdk/AAX_IPropertyMap.h"

namespace Korvalis {

namespace {
constexpr char kManufacturerName[] = "Korvalis";
constexpr char kProductDescription[] = "KVS Ostrel stereo reverb";
constexpr char kMIDIInputName[] = "KVS Ostrel";
constexpr char kTransportName[] = "Transport";
// One bit per MIDI channel, with all 16 set; the MIDI input node and the transport node both use
// this mask.
constexpr std::uint32_t kAllMIDIChannels = 0xffff;
// Each port packet holds 4 bytes: the bypass port carries an int32 and each parameter port a
// float, as the context fields read them.
constexpr std::uint32_t kPortPacketSize = 4;

struct ComponentLayout {
    AAX_EStemFormat input;
    AAX_EStemFormat output;
    AAX_CTypeID plugInId;
    AAX_CProcessProc procedure;
};

// Each stem layout gets its own native plug-in id and process procedure, and describeEffect walks
// them in this order.
const ComponentLayout kComponents[] = {
    {AAX_eStemFormat_Mono, AAX_eStemFormat_Mono, kAAXPlugInIdMonoToMono, KVSAAXProcessProcedureMonoToMono},
    {AAX_eStemFormat_Stereo, AAX_eStemFormat_Stereo, kAAXPlugInIdStereoToStereo,
     KVSAAXProcessProcedureStereoToStereo},
    {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo, kAAXPlugInIdMonoToStereo,
     KVSAAXProcessProcedureMonoToStereo},
};

// Private-data blocks in the order they are declared.
struct PrivateBlock {
    AAX_CFieldIndex field;
    std::int32_t size;
};
// The processor block is sizeof(KVSOstrelEffect), so the effect can be built in place in it. The
// messages block is the 2064-byte KVSAAXMessageExchange, and the process state keeps its atomics
// and the host link within kSize.
const PrivateBlock kPrivateBlocks[] = {
    {kAAXFieldProcessState, static_cast<std::int32_t>(KVSAAXProcessState::kSize)},
    {kAAXFieldLastSampleRate, kAAXLastSampleRateSize},
    {kAAXFieldLatency, kAAXLatencySize},
    {kAAXFieldProcessor, kAAXProcessorSize},
    {kAAXFieldMessages, kAAXMessageExchangeSize},
    {kAAXFieldSpare, kAAXSpareSize},
};

// Every call is checked; a failure is reported to the host and describing goes on.
AAX_Result describeComponent(AAX_IComponentDescriptor& component, const ComponentLayout& layout) {
    AAX_Result err = component.AddAudioIn(kAAXFieldAudioIn);
    AAX_ASSERT(err == AAX_SUCCESS);
    err = component.AddAudioOut(kAAXFieldAudioOut);
    AAX_ASSERT(err == AAX_SUCCESS);
    err = component.AddAudioBufferLength(kAAXFieldBufferLength);
    AAX_ASSERT(err == AAX_SUCCESS);
    err = component.AddSampleRate(kAAXFieldSampleRate);
    AAX_ASSERT(err == AAX_SUCCESS);
    // Meter values land in the context's meters field in KVSAAXMeterIds order, and describeEffect
    // later names the same ids.
    err = component.AddMeters(kAAXFieldMeters, KVSAAXMeterIds.data(), kAAXMeterCount);
    AAX_ASSERT(err == AAX_SUCCESS);

    err = component.AddMIDINode(kAAXFieldMIDIInput, AAX_eMIDINodeType_LocalInput, kMIDIInputName,
                                kAllMIDIChannels);
    AAX_ASSERT(err == 0);
    err = component.AddMIDINode(kAAXFieldTransport, AAX_eMIDINodeType_Transport, kTransportName,
                                kAllMIDIChannels);
    AAX_ASSERT(err == 0);

    err = component.AddDataInPort(kAAXFieldBypass, kPortPacketSize, AAX_eDataInPortType_Unbuffered);
    AAX_ASSERT(err == AAX_SUCCESS);
    // Parameter ids 0..kAAXPortCount-1 go to consecutive fields starting at 1. The context's
    // static_asserts put inputs at field 17, so these ports fill exactly fields 1..16.
    for (int id = 0; id < kAAXPortCount; ++id) {
        err = component.AddDataInPort(kAAXFieldFirstParameter + id, kPortPacketSize,
                                      AAX_eDataInPortType_Unbuffered);
        AAX_ASSERT(err == AAX_SUCCESS);
    }

    for (const PrivateBlock& block : kPrivateBlocks) {
        err = component.AddPrivateData(block.field, block.size, AAX_ePrivateDataOptions_DefaultOptions);
        AAX_ASSERT(err == AAX_SUCCESS);
    }

    // A null map is the only failure that ends this function early, and by then everything above
    // has already been added to the component.
    AAX_IPropertyMap* properties = component.NewPropertyMap();
    AAX_ASSERT(properties);
    if (!properties)
        return AAX_ERROR_NULL_OBJECT;
    // The native plug-in id differs for each layout, while all three share the AudioSuite id
    // kAAXSecondPlugInId.
    const struct {
        AAX_EProperty property;
        AAX_CPropertyValue value;
    } entries[] = {
        {AAX_eProperty_ManufacturerID, static_cast<AAX_CPropertyValue>(kAAXManufacturerId)},
        {AAX_eProperty_ProductID, static_cast<AAX_CPropertyValue>(kAAXProductId)},
        {AAX_eProperty_CanBypass, 1},
        {AAX_eProperty_InputStemFormat, layout.input},
        {AAX_eProperty_OutputStemFormat, layout.output},
        {AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(layout.plugInId)},
        {AAX_eProperty_PlugInID_AudioSuite, static_cast<AAX_CPropertyValue>(kAAXSecondPlugInId)},
    };
    for (const auto& entry : entries) {
        err = properties->AddProperty(entry.property, entry.value);
        AAX_ASSERT(err == AAX_SUCCESS);
    }
    // The procedure is tied to this component's own property map, so each layout's stem formats
    // and id travel with its procedure.
    err = component.AddProcessProc_Native(layout.procedure, properties);
    AAX_ASSERT(err == AAX_SUCCESS);
    return AAX_SUCCESS;
}

AAX_Result describeMeter(AAX_IEffectDescriptor& effect, AAX_CTypeID id, const char* name, AAX_EMeterType type,
                         bool withBallistics) {
    // Only a missing property map returns an error; a failing AddProperty or AddMeterDescription
    // is just asserted.
    AAX_IPropertyMap* properties = effect.NewPropertyMap();
    if (!properties)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result err = properties->AddProperty(AAX_eProperty_Meter_Type, type);
    AAX_ASSERT(err == AAX_SUCCESS);
    err = properties->AddProperty(AAX_eProperty_Meter_Orientation, AAX_eMeterOrientation_Default);
    AAX_ASSERT(err == AAX_SUCCESS);
    // Only the custom meters ask for no-decay ballistics; Input and Output keep the host's
    // default.
    if (withBallistics) {
        err = properties->AddProperty(AAX_eProperty_Meter_Ballistics, AAX_eMeterBallisticType_NoDecay);
        AAX_ASSERT(err == AAX_SUCCESS);
    }
    err = effect.AddMeterDescription(id, name, properties);
    AAX_ASSERT(err == AAX_SUCCESS);
    return AAX_SUCCESS;
}

AAX_Result describeEffect(AAX_IEffectDescriptor& effect) {
    // Returns early on a null component descriptor, a failed component description or a failed
    // meter; any other failure is just asserted.
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (!component)
        return AAX_ERROR_NULL_OBJECT;

    AAX_Result err = effect.AddName(kAAXEffectName);
    AAX_ASSERT(err == AAX_SUCCESS);
    err = effect.AddCategory(AAX_ePlugInCategory_Reverb);
    AAX_ASSERT(err == AAX_SUCCESS);

    // One descriptor for all three: each is added as soon as it is described.
    for (const ComponentLayout& layout : kComponents) {
        err = describeComponent(*component, layout);
        if (err != AAX_SUCCESS)
            return err;
        err = effect.AddComponent(component);
        AAX_ASSERT(err == AAX_SUCCESS);
    }

    // The three creation procedures (parameters object, direct-data object and GUI object) are
    // each registered under their kit procedure id.
    err = effect.AddProcPtr(reinterpret_cast<void*>(&KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::Create),
                            kAAX_ProcPtrID_Create_EffectParameters);
    AAX_ASSERT(err == AAX_SUCCESS);
    err = effect.AddResourceInfo(AAX_eResourceType_PageTable, kAAXPageTableFile);
    AAX_ASSERT(err == AAX_SUCCESS);
    err = effect.AddProcPtr(reinterpret_cast<void*>(&KVS_AAX_DirectData::Create),
                            kAAX_ProcPtrID_Create_EffectDirectData);
    AAX_ASSERT(err == AAX_SUCCESS);
    err = effect.AddProcPtr(reinterpret_cast<void*>(&createAAXGUIObject), kAAX_ProcPtrID_Create_EffectGUI);
    AAX_ASSERT(err == AAX_SUCCESS);

    err = describeMeter(effect, KVSAAXMeterIds[0], "Input", AAX_eMeterType_Input, false);
    if (err != AAX_SUCCESS)
        return err;
    err = describeMeter(effect, KVSAAXMeterIds[1], "Output", AAX_eMeterType_Output, false);
    if (err != AAX_SUCCESS)
        return err;
    // Custom meters follow Input and Output: j = 0 names KVSAAXMeterIds[2], j = 1 names [3], and
    // so on.
    for (int j = 0; j < kAAXCustomMeterCount; ++j) {
        err = describeMeter(effect, KVSAAXMeterIds[j + 2], "Custom", AAX_eMeterType_Other, true);
        if (err != AAX_SUCCESS)
            return err;
    }
    return AAX_SUCCESS;
}
} // namespace

} // namespace Korvalis

AAX_Result GetEffectDescriptions(AAX_ICollection* collection) {
    using namespace Korvalis;
    if (!collection)
        return AAX_ERROR_NULL_OBJECT;
    AAX_Result result = AAX_SUCCESS;
    // The effect joins the collection only when describeEffect succeeded, and a failure of either
    // step is kept in result.
    if (AAX_IEffectDescriptor* effect = collection->NewDescriptor()) {
        result = describeEffect(*effect);
        if (result == AAX_SUCCESS)
            result = collection->AddEffect(kAAXEffectIdentifier, effect);
        AAX_ASSERT(result == AAX_SUCCESS);
    } else {
        result = AAX_ERROR_NULL_OBJECT;
    }
    // The manufacturer and package data are set even when the effect could not be described, and
    // the function still returns the earlier error.
    collection->SetManufacturerName(kManufacturerName);
    collection->AddPackageName(kProductDescription);
    collection->AddPackageName(kAAXEffectName);
    collection->AddPackageName(kAAXEffectName);
    collection->SetPackageVersion(kAAXPackageVersion);
    return result;
}
