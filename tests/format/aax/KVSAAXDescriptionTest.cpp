// What the plug-in describes to the host, the static tables behind it, and how the description
// copes with a host that refuses a request.
#include "AAXAdapterFixture.h"

#include "core/KVSParameterTable.h"
#include "format/aax/KVSAAXDescription.h"

#include <set>

using namespace Korvalis;
using ostrel::vst::ComponentRecord;
using ostrel::vst::DescriptionFaults;
using ostrel::vst::DescriptionRecorder;

namespace {
// Each helper returns a DescriptionFaults in which only the named fault differs from the default.
DescriptionFaults noEffectDescriptor() {
    DescriptionFaults faults;
    faults.noEffectDescriptor = true;
    return faults;
}

DescriptionFaults noComponentDescriptor() {
    DescriptionFaults faults;
    faults.noComponentDescriptor = true;
    return faults;
}

// Property maps are counted in the order they are asked for: the three component maps first, then
// one per meter, so index 1 falls on a component and index 30 on a meter.
DescriptionFaults noPropertyMapAt(int index) {
    DescriptionFaults faults;
    faults.noPropertyMapAt = index;
    return faults;
}

// The named host call returns result instead of success.
DescriptionFaults failing(const char* call, AAX_Result result) {
    DescriptionFaults faults;
    faults.failingCall = call;
    faults.failingResult = result;
    return faults;
}

// Splits a four-character code into its characters, most significant byte first, so
// KVSAAXMeterIds[0] reads back as "mtrI".
std::string fourCharacters(AAX_CTypeID id) {
    return {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
            static_cast<char>(id)};
}

// The properties each component's process procedure must carry, in this order, because the whole
// vector is compared; only the stem formats and the native plug-in id change between components.
std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>>
componentProperties(AAX_CPropertyValue input, AAX_CPropertyValue output, const char (&plugInId)[5]) {
    return {{AAX_eProperty_ManufacturerID, static_cast<AAX_CPropertyValue>(AAX_FourCharCode("KVSa"))},
            {AAX_eProperty_ProductID, static_cast<AAX_CPropertyValue>(AAX_FourCharCode("Qz7w"))},
            {AAX_eProperty_CanBypass, 1},
            {AAX_eProperty_InputStemFormat, input},
            {AAX_eProperty_OutputStemFormat, output},
            {AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(AAX_FourCharCode(plugInId))},
            {AAX_eProperty_PlugInID_AudioSuite, static_cast<AAX_CPropertyValue>(AAX_FourCharCode("Qz7b"))}};
}
} // namespace

// Identifiers are the id, a colon and the name: the unnamed id 1 gives "1: ", and ids from 16 on
// give "-".
TEST(KVSAAXTables, ParameterIdentifiersAreTheIdAndTheAAXBuildsLongName) {
    const struct {
        int id;
        const char* identifier;
    } cases[] = {{0, "0: Power"},       {1, "1: "},          {2, "2: PreDelay"}, {4, "4: HighDamp"},
                 {13, "13: Variation"}, {15, "15: MidGain"}, {16, "16: -"},      {37, "37: -"},
                 {44, "44: -"}};
    for (const auto& c : cases)
        EXPECT_STREQ(KVSAAXParameterIds[c.id], c.identifier) << c.id;
    std::set<std::string> distinct;
    for (const auto& identifier : KVSAAXParameterIds) {
        // Each identifier must be strictly shorter than kAAXParameterIdSize, and all
        // kNumParameters identifiers must differ.
        EXPECT_LT(std::strlen(identifier), static_cast<std::size_t>(kAAXParameterIdSize));
        distinct.insert(identifier);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kNumParameters));
}

// Every port flag is true except the one for kParamUnnamed.
TEST(KVSAAXTables, EveryProgramIdButTheUnnamedOneFeedsItsPort) {
    for (int id = 0; id < kAAXPortCount; ++id)
        EXPECT_EQ(KVSAAXPortFlags[id], id != kParamUnnamed) << id;
}

TEST(KVSAAXTables, TheOutputMeterIsTheOnlyCustomMeter) {
    EXPECT_EQ(KVSAAXMeterMap[0], kParamOutputMeter);
    for (int j = 1; j < kAAXCustomMeterCount; ++j)
        EXPECT_EQ(KVSAAXMeterMap[j], -1) << j;
}

// Codes are spot-checked where one group of meter ids ends and the next begins; the set's size
// equal to the table's proves no id repeats.
TEST(KVSAAXTables, MeterIdsInTheOrderHostsExpect) {
    const struct {
        int index;
        const char* id;
    } cases[] = {{0, "mtrI"},  {1, "mtrO"},  {2, "mtcA"},  {17, "mtcP"}, {18, "mtcR"}, {22, "mtcW"},
                 {23, "mtcQ"}, {27, "mtcV"}, {28, "mrcA"}, {33, "mrcF"}, {34, "mttA"}, {49, "mttP"},
                 {55, "mttQ"}, {59, "mttV"}, {60, "mrtA"}, {65, "mrtF"}};
    for (const auto& c : cases)
        EXPECT_EQ(fourCharacters(KVSAAXMeterIds[c.index]), c.id) << c.index;
    const std::set<AAX_CTypeID> distinct(KVSAAXMeterIds.begin(), KVSAAXMeterIds.end());
    EXPECT_EQ(distinct.size(), KVSAAXMeterIds.size());
}

// Normal description gives version 0x10001, three procedure pointers in this order, one page-table
// resource and no host assertion.
TEST_F(AAXAdapterTest, ThePackageAndTheEffect) {
    const auto& collection = recorder.record();
    EXPECT_EQ(collection.manufacturer, "Korvalis");
    EXPECT_EQ(collection.packageNames,
              (std::vector<std::string>{"KVS Ostrel stereo reverb", "KVS Ostrel", "KVS Ostrel"}));
    EXPECT_EQ(collection.packageVersion, 0x10001u);
    EXPECT_EQ(effect.identifier, kAAXEffectIdentifier);
    EXPECT_EQ(effect.names, std::vector<std::string>{"KVS Ostrel"});
    EXPECT_EQ(effect.categories, std::vector<std::uint32_t>{8});
    ASSERT_EQ(effect.procPtrs.size(), 3u);
    EXPECT_EQ(effect.procPtrs[0].first, kAAX_ProcPtrID_Create_EffectParameters);
    EXPECT_EQ(effect.procPtrs[1].first, kAAX_ProcPtrID_Create_EffectDirectData);
    EXPECT_EQ(effect.procPtrs[2].first, kAAX_ProcPtrID_Create_EffectGUI);
    ASSERT_EQ(effect.resources.size(), 1u);
    EXPECT_EQ(effect.resources[0].first, AAX_eResourceType_PageTable);
    EXPECT_EQ(effect.resources[0].second, "KVSOstrelPageTables.xml");
    EXPECT_TRUE(services.assertions().empty());
}

// Meter 0 is the input and meter 1 the output; meters 2 to 65 are custom meters with ballistics.
// Each property list is compared whole and in order.
TEST_F(AAXAdapterTest, SixtySixMetersWithTheirProperties) {
    ASSERT_EQ(effect.meters.size(), 66u);
    const struct {
        int index;
        const char* name;
        std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> properties;
    } cases[] = {
        {0, "Input", {{AAX_eProperty_Meter_Type, 0}, {AAX_eProperty_Meter_Orientation, 0}}},
        {1, "Output", {{AAX_eProperty_Meter_Type, 1}, {AAX_eProperty_Meter_Orientation, 0}}},
        {2,
         "Custom",
         {{AAX_eProperty_Meter_Type, 5},
          {AAX_eProperty_Meter_Orientation, 0},
          {AAX_eProperty_Meter_Ballistics, 1}}},
        {65,
         "Custom",
         {{AAX_eProperty_Meter_Type, 5},
          {AAX_eProperty_Meter_Orientation, 0},
          {AAX_eProperty_Meter_Ballistics, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(effect.meters[c.index].id, KVSAAXMeterIds[c.index]);
        EXPECT_EQ(effect.meters[c.index].name, c.name);
        EXPECT_EQ(effect.meters[c.index].properties.entries, c.properties);
    }
}

// The mono, stereo and mono-to-stereo components share fields, meters, MIDI nodes, ports and
// private data; they differ only in stem formats, plug-in id and process procedure.
TEST_F(AAXAdapterTest, ThreeComponentsDifferOnlyInStemsIdAndProcedure) {
    ASSERT_EQ(effect.components.size(), 3u);
    const struct {
        AAX_CPropertyValue input, output;
        const char* plugInId;
        AAX_CProcessProc procedure;
        int inputs, outputs;
    } cases[] = {
        {1, 1, "Qz7s", KVSAAXProcessProcedureMonoToMono, 1, 1},
        {0x10002, 0x10002, "Qz7m", KVSAAXProcessProcedureStereoToStereo, 2, 2},
        {1, 0x10002, "Qz7x", KVSAAXProcessProcedureMonoToStereo, 1, 2},
    };
    // Each record is field, size and options; field 28 holds a KVSOstrelEffect, so its size
    // follows that type.
    const std::vector<ostrel::vst::PrivateDataRecord> privateData = {
        {25, 1312, 0}, {27, 4, 0},   {26, 4, 0}, {28, static_cast<std::int32_t>(sizeof(KVSOstrelEffect)), 0},
        {29, 2064, 0}, {30, 2064, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ComponentRecord& component = effect.components[i];
        // componentProperties takes a reference to a five-char array; a four-letter literal fills
        // exactly five chars with its terminator.
        const char(&id)[5] = *reinterpret_cast<const char(*)[5]>(cases[i].plugInId);
        EXPECT_EQ(component.audioIn, 17);
        EXPECT_EQ(component.audioOut, 18);
        EXPECT_EQ(component.bufferLength, 19);
        EXPECT_EQ(component.sampleRate, 20);
        EXPECT_EQ(component.meters, 21);
        EXPECT_EQ(component.meterIds, std::vector<AAX_CTypeID>(KVSAAXMeterIds.begin(), KVSAAXMeterIds.end()));
        ASSERT_EQ(component.midiNodes.size(), 2u);
        EXPECT_EQ(component.midiNodes[0].field, 22);
        EXPECT_EQ(component.midiNodes[0].type, AAX_eMIDINodeType_LocalInput);
        EXPECT_EQ(component.midiNodes[0].name, "KVS Ostrel");
        EXPECT_EQ(component.midiNodes[0].channelMask, 0xffffu);
        EXPECT_EQ(component.midiNodes[1].field, 24);
        EXPECT_EQ(component.midiNodes[1].type, AAX_eMIDINodeType_Transport);
        EXPECT_EQ(component.midiNodes[1].name, "Transport");
        ASSERT_EQ(component.ports.size(), 17u);
        // The 17 ports sit on fields 0 to 16, each an unbuffered port of 4 bytes.
        for (int port = 0; port < 17; ++port) {
            EXPECT_EQ(component.ports[port].field, port);
            EXPECT_EQ(component.ports[port].packetSize, 4u);
            EXPECT_EQ(component.ports[port].type, AAX_eDataInPortType_Unbuffered);
        }
        ASSERT_EQ(component.privateData.size(), privateData.size());
        for (std::size_t b = 0; b < privateData.size(); ++b) {
            EXPECT_EQ(component.privateData[b].field, privateData[b].field);
            EXPECT_EQ(component.privateData[b].size, privateData[b].size);
            EXPECT_EQ(component.privateData[b].options, 0);
        }
        // The descriptor is not cleared: each component brings the procedures before its own.
        ASSERT_EQ(component.processProcs.size(), i + 1);
        EXPECT_EQ(component.procedure(), cases[i].procedure);
        EXPECT_EQ(component.processProcs.back().properties.entries,
                  componentProperties(cases[i].input, cases[i].output, id));
        EXPECT_EQ(component.inputChannels(), cases[i].inputs);
        EXPECT_EQ(component.outputChannels(), cases[i].outputs);
    }
}

// Each case describes the plug-in to a host that refuses one request and checks the result,
// whether the effect was added, and the conditions the host was told failed.
TEST_F(AAXAdapterTest, AHostThatRefusesARequest) {
    // Three component maps come first, then one map per meter.
    const struct {
        const char* what;
        DescriptionFaults faults;
        AAX_Result result;
        bool effectAdded;
        std::vector<std::string> notes;
    } cases[] = {
        {"no effect descriptor", noEffectDescriptor(), AAX_ERROR_NULL_OBJECT, false, {}},
        {"no component descriptor",
         noComponentDescriptor(),
         AAX_ERROR_NULL_OBJECT,
         false,
         {"result == AAX_SUCCESS"}},
        {"no property map for a component",
         noPropertyMapAt(1),
         AAX_ERROR_NULL_OBJECT,
         false,
         {"properties", "result == AAX_SUCCESS"}},
        {"no property map for a meter",
         noPropertyMapAt(30),
         AAX_ERROR_NULL_OBJECT,
         false,
         {"result == AAX_SUCCESS"}},
        {"audio inputs refused", failing("AddAudioIn", AAX_ERROR_NULL_OBJECT), AAX_SUCCESS, true,
         std::vector<std::string>(3, "err == AAX_SUCCESS")},
        {"MIDI nodes refused", failing("AddMIDINode", AAX_ERROR_NULL_OBJECT), AAX_SUCCESS, true,
         std::vector<std::string>(6, "err == 0")},
        {"the effect refused",
         failing("AddEffect", AAX_ERROR_INVALID_PARAMETER_ID),
         AAX_ERROR_INVALID_PARAMETER_ID,
         false,
         {"result == AAX_SUCCESS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own host services, so its assertions are collected apart from every
        // other case's.
        ostrel::vst::AAXHostServices host;
        AAX_CHostServices::Set(&host);
        DescriptionRecorder refusing(c.faults);
        // A refused audio input or MIDI node still gives success and the effect is added: 3
        // assertions match three components, and 6 match two MIDI nodes in each of three.
        EXPECT_EQ(GetEffectDescriptions(&refusing), c.result);
        EXPECT_EQ(refusing.record().effects.size(), c.effectAdded ? 1u : 0u);
        // The package is described before anything that can fail, so its manufacturer and three
        // names are there in every case.
        EXPECT_EQ(refusing.record().manufacturer, "Korvalis") << "the package is described in every case";
        EXPECT_EQ(refusing.record().packageNames.size(), 3u);
        std::vector<std::string> notes;
        for (const auto& assertion : host.assertions()) {
            notes.push_back(assertion.note);
            EXPECT_NE(assertion.file.find("format/aax/KVSAAXDescription.cpp"), std::string::npos);
            EXPECT_GT(assertion.line, 0);
        }
        EXPECT_EQ(notes, c.notes);
    }
    // host was declared inside the loop and is already destroyed here, so the fixture's services
    // are put back in its place.
    AAX_CHostServices::Set(&services);
}
