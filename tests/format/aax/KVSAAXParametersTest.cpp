// The parameters object in-process: the host parameters it publishes, their texts, how host
// updates reach the controller side, the private-data blocks it builds, and the chunks.
#include "AAXAdapterFixture.h"

#include "core/KVSOstrelController.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetChunk.h"
#include "format/aax/sdk/AAX_SPlugInChunk.h"

#include <cmath>
#include <limits>

using namespace Korvalis;
using ostrel::test::controllerLog;
using ostrel::vst::AutomationRequest;
using ostrel::vst::StoredChunk;

namespace {
// Copies the float's bit pattern with memcpy, so ports can be compared bit for bit rather than by
// value.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Reads the front of the stored bytes as the chunk header. The bytes must be at least a header
// long.
const AAX_SPlugInChunk& header(const StoredChunk& chunk) {
    return *reinterpret_cast<const AAX_SPlugInChunk*>(chunk.bytes.data());
}
} // namespace

TEST_F(AAXAdapterTest, HostParametersAreTheBypassAndTheAutomatableIds) {
    AAXInstance& instance = makeInstance();
    AAX_IEffectParameters& parameters = *instance.parameters();
    std::int32_t count = 0;
    ASSERT_EQ(parameters.GetNumberOfParameters(&count), AAX_SUCCESS);
    // 16 = the master bypass + program ids 0..15 − the unnamed id 1.
    ASSERT_EQ(count, 16);

    struct Expected {
        std::string id;
        std::string name;
        std::int32_t steps;
        AAX_EParameterType type;
        double start;
    };
    std::vector<Expected> expected = {
        {"MasterBypassID", "Master Bypass", 2, AAX_eParameterType_Discrete, 0.0}};
    for (int id = 0; id < kNumProgramParameters; ++id) {
        if (id == kParamUnnamed)
            continue;
        // Power has 2 steps, size and variation 3, and every other parameter 1000. Only the
        // 1000-step parameters count as continuous.
        const std::int32_t steps = id == kParamPower                             ? 2
                                   : (id == kParamSize || id == kParamVariation) ? 3
                                                                                 : 1000;
        const AAX_EParameterType type =
            steps == 1000 ? AAX_eParameterType_Continuous : AAX_eParameterType_Discrete;
        expected.push_back(
            {identifier(id), identifier(id), steps, type, static_cast<float>(getParameterStartValue(id))});
    }
    // Index order is the bypass at 0, then the program ids in rising order, skipping the unnamed
    // one, which is the order expected was built in.
    for (std::int32_t i = 0; i < count; ++i) {
        const Expected& e = expected[static_cast<std::size_t>(i)];
        SCOPED_TRACE(e.id);
        char text[64] = {};
        ASSERT_EQ(parameters.GetParameterIDFromIndex(i, text, sizeof text), AAX_SUCCESS);
        EXPECT_EQ(text, e.id);
        // The identifier goes in through the same buffer the name is written to. The expected name
        // equals the identifier.
        ASSERT_EQ(parameters.GetParameterName(text, text, sizeof text), AAX_SUCCESS);
        EXPECT_EQ(text, e.name);
        std::int32_t steps = 0;
        AAX_EParameterType type = AAX_eParameterType_Discrete;
        // Sentinel values, so an output the wrapper leaves unwritten fails the checks.
        double start = -1.0;
        double value = -1.0;
        bool automatable = false;
        parameters.GetParameterNumberOfSteps(e.id.c_str(), &steps);
        parameters.GetParameterType(e.id.c_str(), &type);
        parameters.GetParameterDefaultNormalizedValue(e.id.c_str(), &start);
        parameters.GetParameterNormalizedValue(e.id.c_str(), &value);
        parameters.GetParameterIsAutomatable(e.id.c_str(), &automatable);
        EXPECT_EQ(steps, e.steps);
        EXPECT_EQ(type, e.type);
        EXPECT_DOUBLE_EQ(start, e.start);
        // A fresh instance holds its default, rounded through float like the expected start value.
        EXPECT_DOUBLE_EQ(value, e.start);
        EXPECT_TRUE(automatable);
    }
    // The unnamed id has an identifier but is never a host parameter.
    double value = 0.0;
    EXPECT_EQ(parameters.GetParameterNormalizedValue(identifier(kParamUnnamed), &value),
              AAX_ERROR_INVALID_PARAMETER_ID);
}

TEST_F(AAXAdapterTest, PortsStartWithTheBypassOffAndTheStartValues) {
    AAXInstance& instance = makeInstance();
    // The packets posted at creation reach the ports with the first block.
    instance.processOnAudioThread(nullptr, nullptr, 0, 44100.0f);
    // After the first block the bypass port reads 0, and each program port holds the float bits of
    // its start value.
    EXPECT_EQ(instance.portBits(kAAXFieldBypass), 0u);
    for (int id = 0; id < kNumProgramParameters; ++id) {
        if (id == kParamUnnamed)
            EXPECT_EQ(instance.portBits(kAAXFieldFirstParameter + id), 0u) << "no packet feeds it";
        else
            EXPECT_EQ(instance.portBits(kAAXFieldFirstParameter + id),
                      bitsOf(static_cast<float>(getParameterStartValue(id))))
                << id;
    }
    // Bypass 1.0 reaches its port as 1. The decay port gets the exact bits of 0.75f, but only
    // after deliverPackets and a new block.
    instance.hostUpdate(cDefaultMasterBypassID, 1.0);
    instance.hostUpdate(identifier(kParamDecay), 0.75, AAX_eUpdateSource_Parameter);
    instance.deliverPackets();
    instance.processOnAudioThread(nullptr, nullptr, 0, 44100.0f);
    EXPECT_EQ(instance.portBits(kAAXFieldBypass), 1u);
    EXPECT_EQ(instance.portBits(kAAXFieldFirstParameter + kParamDecay), bitsOf(0.75f));
}

TEST_F(AAXAdapterTest, ValueTextsComeFromTheParameterTable) {
    AAXInstance& instance = makeInstance();
    AAX_IEffectParameters& parameters = *instance.parameters();
    const auto display = [](int id, double value) {
        char text[64] = {};
        getParameterDisplay(id, value, text);
        return std::string(text);
    };
    const struct {
        const char* id;
        double value;
        std::int32_t maxLength;
        AAX_Result result;
        std::string text;
    } cases[] = {
        {"0: Power", 1.0, 31, AAX_SUCCESS, display(0, 1.0)},
        {"2: PreDelay", 0.5, 31, AAX_SUCCESS, display(2, 0.5)},
        {"2: PreDelay", 0.5, 3, AAX_SUCCESS, display(2, 0.5).substr(0, 3)},
        {"10: Output", 0.25, 31, AAX_SUCCESS, display(10, 0.25)},
        {"16: -", 0.5, 31, AAX_SUCCESS, ""},
        {"MasterBypassID", 1.0, 31, AAX_ERROR_INVALID_PARAMETER_ID, "untouched"},
        {"Power", 1.0, 31, AAX_ERROR_INVALID_PARAMETER_ID, "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.maxLength));
        char text[64] = "untouched";
        EXPECT_EQ(parameters.GetParameterStringFromValue(c.id, c.value, text, c.maxLength), c.result);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(AAXAdapterTest, ParameterIndexOfAnIdentifier) {
    const struct {
        const char* identifier;
        int index;
    } cases[] = {{"0: Power", 0},        {"4: HighDamp", 4}, {"4: Damp", -1}, {"44: -", 44},
                 {"MasterBypassID", -1}, {"", -1},           {nullptr, -1}};
    // Only an exact identifier matches: "4: Damp" gives -1. Ids past the host parameters, such as
    // 44, are still found. Null and empty give -1.
    for (const auto& c : cases)
        EXPECT_EQ(KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::findParameterIndex(c.identifier), c.index)
            << (c.identifier ? c.identifier : "null");
}

TEST_F(AAXAdapterTest, EveryHostUpdateReachesTheProductControllerClamped) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        AAX_EUpdateSource source;
        bool touched;
        double value;
        double taken;
    } cases[] = {
        {"source 0, touched", AAX_eUpdateSource_Unspecified, true, 0.375, 0.375},
        {"source 1, touched", AAX_eUpdateSource_Parameter, true, 0.375, 0.375},
        {"source 2, touched", AAX_eUpdateSource_Chunk, true, 0.375, 0.375},
        {"source 3, touched", AAX_eUpdateSource_Delay, true, 0.375, 0.375},
        {"automation playback, not touched", AAX_eUpdateSource_Unspecified, false, 0.375, 0.375},
        {"NaN, touched", AAX_eUpdateSource_Unspecified, true, std::nan(""), 0.0},
        {"NaN, not touched", AAX_eUpdateSource_Unspecified, false, std::nan(""), 0.0},
        {"infinity", AAX_eUpdateSource_Unspecified, true, inf, 1.0},
        {"minus infinity", AAX_eUpdateSource_Unspecified, false, -inf, 0.0},
    };
    // Every update source, touched or not, reaches the controller. NaN and -infinity become 0,
    // +infinity becomes 1, and the port gets that clamped value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AAXInstance& instance = makeInstance(kStereoToStereo, EchoMode::synchronous, true);
        const char* decay = identifier(kParamDecay);
        if (c.touched)
            instance.parameters()->TouchParameter(decay);
        controllerLog.changes.clear();
        EXPECT_EQ(instance.hostUpdate(decay, c.value, c.source), AAX_SUCCESS);
        EXPECT_DOUBLE_EQ(instance.parameterValue(decay), c.taken);
        instance.deliverPackets();
        instance.processOnAudioThread(nullptr, nullptr, 0, 44100.0f);
        EXPECT_EQ(instance.portBits(kAAXFieldFirstParameter + kParamDecay),
                  bitsOf(static_cast<float>(c.taken)));
        // Exactly one change, of the clamped value, for the decay parameter.
        EXPECT_EQ(controllerLog.changes, (std::vector<std::pair<int, double>>{{kParamDecay, c.taken}}));
        EXPECT_DOUBLE_EQ(controllerOf(instance).currentValue(kParamDecay), c.taken);
        // The bypass and unknown identifiers are never forwarded.
        controllerLog.changes.clear();
        instance.parameters()->TouchParameter(cDefaultMasterBypassID);
        instance.hostUpdate(cDefaultMasterBypassID, 1.0);
        // An unknown identifier gives an error, and neither it nor the bypass reaches the
        // controller's change log.
        EXPECT_EQ(instance.hostUpdate("nothing", 1.0), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_TRUE(controllerLog.changes.empty());
    }
}

// ---- private data -----------------------------------------------------------------------------------

TEST_F(AAXAdapterTest, FieldResetsNeedTheirExactSize) {
    AAXInstance& instance = makeInstance();
    AAX_IEffectParameters& parameters = *instance.parameters();
    // The block is aligned as private data must be, so only the size and the pointer decide each
    // result.
    alignas(kAAX_PrivateDataAlignment) unsigned char block[4096];
    const struct {
        AAX_CFieldIndex field;
        std::uint32_t size;
    } fields[] = {{25, 1312}, {26, 4}, {27, 4}, {28, sizeof(KVSOstrelEffect)}, {29, 2064}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        // For fields 25..29, a null pointer, one byte more or one byte less are all refused with
        // the same error.
        EXPECT_EQ(parameters.ResetFieldData(f.field, nullptr, f.size), AAX_ERROR_PORT_ID_OUT_OF_RANGE);
        EXPECT_EQ(parameters.ResetFieldData(f.field, block, f.size + 1), AAX_ERROR_PORT_ID_OUT_OF_RANGE);
        EXPECT_EQ(parameters.ResetFieldData(f.field, block, f.size - 1), AAX_ERROR_PORT_ID_OUT_OF_RANGE);
    }
    // Any other field is zeroed, whatever its size.
    std::memset(block, 0x5a, sizeof block);
    // Exactly the given 100 bytes are zeroed: block[99] becomes 0 and block[100] keeps 0x5a.
    EXPECT_EQ(parameters.ResetFieldData(31, block, 100), AAX_SUCCESS);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[99], 0);
    EXPECT_EQ(block[100], 0x5a);
    EXPECT_EQ(parameters.ResetFieldData(31, nullptr, 100), AAX_SUCCESS);
}

TEST_F(AAXAdapterTest, FreshBlocksAfterTheReset) {
    AAXInstance& instance = makeInstance();
    std::atomic<float>* values = KVSAAXProcessState::values(instance.field(kAAXFieldProcessState));
    for (int id = 0; id < kNumParameters; ++id)
        EXPECT_EQ(bitsOf(values[id].load()), 0xbfd53f7du) << id;
    const KVS_AAX_MasterAudioEffectWrapper& link =
        *KVSAAXProcessState::hostLink(instance.field(kAAXFieldProcessState));
    EXPECT_EQ(link.outLength, 0);
    EXPECT_EQ(link.timeInfo.flags, 0);
    EXPECT_EQ(link.timeInfo.tempo, 0.0);

    std::int32_t latency = 0;
    std::memcpy(&latency, instance.field(kAAXFieldLatency), 4);
    // A latency of -1 after the reset, and no output length, flags or tempo in the host link.
    EXPECT_EQ(latency, -1);
    std::uint32_t rate = 0;
    std::memcpy(&rate, instance.field(kAAXFieldLastSampleRate), 4);
    EXPECT_EQ(rate, 0xbfd53f7du);
    const auto& messages = *static_cast<KVSAAXMessageExchange*>(instance.field(kAAXFieldMessages));
    EXPECT_EQ(messages.toProcessorLength.load(), 0);
    EXPECT_EQ(messages.toControllerLength.load(), 0);
    const auto* spare = static_cast<const unsigned char*>(instance.field(kAAXFieldSpare));
    EXPECT_EQ(std::count(spare, spare + instance.fieldSize(kAAXFieldSpare), 0),
              static_cast<std::ptrdiff_t>(instance.fieldSize(kAAXFieldSpare)));
    // The processor field holds a KVSOstrelEffect exactly, the same size the reset above demands
    // of field 28.
    EXPECT_EQ(instance.fieldSize(kAAXFieldProcessor), sizeof(KVSOstrelEffect));
}

// ---- chunks -----------------------------------------------------------------------------------------

TEST_F(AAXAdapterTest, TwoChunksControlsAndAll) {
    AAXInstance& instance = makeInstance();
    AAX_IEffectParameters& parameters = *instance.parameters();
    std::int32_t count = 0;
    parameters.GetNumberOfChunks(&count);
    EXPECT_EQ(count, 2);
    const struct {
        std::int32_t index;
        AAX_Result result;
        AAX_CTypeID id;
    } cases[] = {{0, AAX_SUCCESS, AAX_FourCharCode("elck")},
                 {1, AAX_SUCCESS, AAX_FourCharCode("All ")},
                 {2, AAX_ERROR_INVALID_CHUNK_INDEX, 0},
                 {-1, AAX_ERROR_INVALID_CHUNK_INDEX, 0}};
    for (const auto& c : cases) {
        // 77 is a sentinel. An invalid index must overwrite it with 0.
        AAX_CTypeID id = 77;
        EXPECT_EQ(parameters.GetChunkIDFromIndex(c.index, &id), c.result) << c.index;
        EXPECT_EQ(id, c.id) << c.index;
    }
    std::uint32_t size = 77;
    // An unknown chunk id sets the size to 0 as well as returning an error.
    EXPECT_EQ(parameters.GetChunkSize(AAX_FourCharCode("abcd"), &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0u);
    StoredChunk other = AAXInstance::makeChunk(AAX_FourCharCode("abcd"), "xyz", 3);
    EXPECT_EQ(parameters.GetChunk(other.id, reinterpret_cast<AAX_SPlugInChunk*>(other.bytes.data())),
              AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(instance.setChunk(other), AAX_ERROR_INVALID_CHUNK_ID);
}

TEST_F(AAXAdapterTest, ChunkAllIsTheProductStateAndTwoWords) {
    AAXInstance& instance = makeInstance(kStereoToStereo, EchoMode::asynchronous, true);
    std::vector<StoredChunk> chunks;
    ASSERT_EQ(instance.saveChunks(chunks), AAX_SUCCESS);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[1].id, AAX_FourCharCode("All "));
    const AAX_SPlugInChunk& all = header(chunks[1]);
    // 12 bytes: the recording controller's 4-byte state followed by two 4-byte words, 4 + 8 = 12.
    ASSERT_EQ(all.fSize, 12);
    const std::vector<unsigned char> data(all.fData, all.fData + 12);
    EXPECT_EQ(data, (std::vector<unsigned char>{1, 2, 3, 4, 0, 0, 0x30, 0, 0, 0, 0x30, 0}));

    // 12 bytes restore a 4-byte state; fewer are refused before the product controller hears of it.
    const unsigned char eleven[11] = {};
    // 11 bytes cannot hold the two words, so the chunk is refused and the product controller never
    // sees a state.
    EXPECT_EQ(instance.setChunk(AAXInstance::makeChunk(chunks[1].id, eleven, sizeof eleven)),
              AAX_ERROR_NOT_INITIALIZED);
    EXPECT_TRUE(controllerLog.stateSizes.empty());
    EXPECT_EQ(instance.setChunk(chunks[1]), AAX_SUCCESS);
    EXPECT_EQ(controllerLog.stateSizes, std::vector<int>{4});

    // A host chunk too small for the state is not written past its end.
    StoredChunk small = AAXInstance::makeChunk(chunks[1].id, data.data(), 11);
    // The host's chunk holds only 11 bytes, fewer than the 12 the state needs, so GetChunk refuses
    // with a size error.
    EXPECT_EQ(
        instance.parameters()->GetChunk(small.id, reinterpret_cast<AAX_SPlugInChunk*>(small.bytes.data())),
        AAX_ERROR_INCORRECT_CHUNK_SIZE);
}

TEST_F(AAXAdapterTest, TheProductStateComesBackThroughChunkAll) {
    AAXInstance& saved = makeInstance();
    KVS_AAX_ControllerWrapper& savedController = controllerOf(saved);
    savedController.editParameter(kParamDecay, 0.8);
    savedController.editParameter(kParamMix, 0.3);
    saved.deliverAutomation();
    std::vector<StoredChunk> chunks;
    ASSERT_EQ(saved.saveChunks(chunks), AAX_SUCCESS);
    // The saved size is the state chunk, the controller extension and the two words (8 bytes).
    EXPECT_EQ(header(chunks[1]).fSize, stateChunkSize() + kControllerExtensionSize + 8);

    AAXInstance& restored = makeInstance();
    ASSERT_EQ(restored.restoreChunks(chunks), AAX_SUCCESS);
    restored.deliverAutomation();
    KVSPresetManager& manager = *controllerOf(restored).getPresetManager();
    EXPECT_FLOAT_EQ(manager.currentProgram->values[kParamDecay], 0.8f);
    EXPECT_FLOAT_EQ(restored.parameterValue(identifier(kParamDecay)), 0.8f);
    EXPECT_FLOAT_EQ(restored.parameterValue(identifier(kParamMix)), 0.3f);
    auto* product = dynamic_cast<KVSOstrelController*>(controllerOf(restored).getParametersController());
    ASSERT_NE(product, nullptr);
    // mixMirror shows that the product controller itself took the restored mix, not only the host
    // parameter.
    EXPECT_DOUBLE_EQ(product->mixMirror(), 0.3);

    // A state the product controller refuses changes nothing and says so.
    const unsigned char twelve[12] = {9, 9, 9, 9};
    // The product controller refuses this state. The call reports a size error, and the earlier
    // 0.8 is kept.
    EXPECT_EQ(restored.setChunk(AAXInstance::makeChunk(chunks[1].id, twelve, sizeof twelve)),
              AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_FLOAT_EQ(manager.currentProgram->values[kParamDecay], 0.8f);
}

TEST_F(AAXAdapterTest, ASavedStateGivesBackWhatTheHostLastSet) {
    const double inf = std::numeric_limits<double>::infinity();
    for (EchoMode mode : {EchoMode::synchronous, EchoMode::asynchronous}) {
        SCOPED_TRACE(mode == EchoMode::synchronous ? "synchronous echo" : "asynchronous echo");
        AAXInstance& saved = makeInstance(kStereoToStereo, mode);
        // Automation playback and control surfaces set values untouched; a host may also pass on
        // values that are no numbers.
        saved.hostUpdate(identifier(kParamDecay), 0.25);
        // userEdit marks these changes as the user's, while hostUpdate leaves them untouched. NaN
        // and ±infinity test the clamping on the saved state.
        saved.userEdit(identifier(kParamMix), std::nan(""));
        saved.hostUpdate(identifier(kParamWidth), inf);
        saved.userEdit(identifier(kParamDamp), -inf);
        saved.deliverAutomation();
        std::vector<StoredChunk> chunks;
        ASSERT_EQ(saved.saveChunks(chunks), AAX_SUCCESS);

        AAXInstance& restored = makeInstance(kStereoToStereo, mode);
        ASSERT_EQ(restored.restoreChunks(chunks), AAX_SUCCESS);
        restored.deliverAutomation();
        KVS_AAX_ControllerWrapper& controller = controllerOf(restored);
        const struct {
            int id;
            double value;
        } expected[] = {{kParamDecay, 0.25}, {kParamMix, 0.0}, {kParamWidth, 1.0}, {kParamDamp, 0.0}};
        for (const auto& e : expected) {
            SCOPED_TRACE(e.id);
            EXPECT_FLOAT_EQ(restored.parameterValue(identifier(e.id)), e.value);
            EXPECT_DOUBLE_EQ(controller.currentValue(e.id), e.value);
            // Only program parameters are kept in the preset manager's current program.
            if (getParameterFlags(e.id) & kParamFlagProgram) {
                EXPECT_FLOAT_EQ(controller.getPresetManager()->currentProgram->values[e.id], e.value);
            }
        }
    }
}

TEST_F(AAXAdapterTest, ARestoredStateIsNoEditOfTheUsers) {
    AAXInstance& saved = makeInstance();
    controllerOf(saved).editParameter(kParamDecay, 0.8);
    saved.deliverAutomation();
    std::vector<StoredChunk> chunks;
    ASSERT_EQ(saved.saveChunks(chunks), AAX_SUCCESS);

    const struct {
        const char* what;
        std::vector<StoredChunk> chunks;
        // Untouched sets with a synchronous and an asynchronous echo: the controls chunk sets every
        // host parameter, the product state those whose value the host does not hold yet.
        std::size_t syncSets, asyncSets;
    } cases[] = {
        {"both chunks in index order", chunks, 16, 17},
        {"the product state alone", {chunks[1]}, 1, 1},
    };
    for (EchoMode mode : {EchoMode::synchronous, EchoMode::asynchronous}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == EchoMode::synchronous ? ", synchronous" : ""));
            AAXInstance& restored = makeInstance(kStereoToStereo, mode);
            restored.clearAutomationLog();
            ASSERT_EQ(restored.restoreChunks(c.chunks), AAX_SUCCESS);
            restored.deliverAutomation();
            // Neither touched nor released: a host would record touched changes as the user's.
            const std::vector<AutomationRequest> log = restored.automationLog();
            std::size_t sets = 0;
            for (const AutomationRequest& request : log)
                if (request.kind == AutomationRequest::set)
                    ++sets;
            // Every request is a set: a restore must neither touch nor release.
            EXPECT_EQ(sets, log.size());
            EXPECT_EQ(sets, mode == EchoMode::synchronous ? c.syncSets : c.asyncSets);
            EXPECT_FLOAT_EQ(restored.parameterValue(identifier(kParamDecay)), 0.8f);
            // The same state once more: the host holds every value already.
            restored.clearAutomationLog();
            // Restoring the state the host already holds must send no requests at all.
            ASSERT_EQ(restored.setChunk(chunks[1]), AAX_SUCCESS);
            EXPECT_TRUE(restored.automationLog().empty());
            // The user's own changes afterwards are edits again.
            controllerOf(restored).getPresetManager()->loadListEntry(2);
            const std::vector<AutomationRequest> edits = restored.automationLog();
            ASSERT_FALSE(edits.empty());
            EXPECT_EQ(edits.front().kind, AutomationRequest::touch);
        }
    }
}

TEST_F(AAXAdapterTest, TheControlsChunkCarriesTheHostParameters) {
    AAXInstance& saved = makeInstance();
    saved.hostUpdate(identifier(kParamWidth), 0.125);
    saved.hostUpdate(cDefaultMasterBypassID, 1.0);
    std::vector<StoredChunk> chunks;
    ASSERT_EQ(saved.saveChunks(chunks), AAX_SUCCESS);
    EXPECT_EQ(chunks[0].id, AAX_FourCharCode("elck"));
    EXPECT_STREQ(header(chunks[0]).fName, "Complete Controls State");

    AAXInstance& restored = makeInstance();
    ASSERT_EQ(restored.setChunk(chunks[0]), AAX_SUCCESS);
    // Restoring the controls chunk only asks the host. The value stays at its start value until
    // deliverAutomation brings the answer.
    EXPECT_DOUBLE_EQ(restored.parameterValue(identifier(kParamWidth)), getParameterStartValue(kParamWidth))
        << "a request until the host answers";
    restored.deliverAutomation();
    EXPECT_DOUBLE_EQ(restored.parameterValue(identifier(kParamWidth)), 0.125);
    // The controls chunk carries the bypass too, so it is restored along with the other host
    // parameters.
    EXPECT_DOUBLE_EQ(restored.parameterValue(cDefaultMasterBypassID), 1.0);
}
