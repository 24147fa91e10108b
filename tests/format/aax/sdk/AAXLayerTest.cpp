// Our AAX layer on its own: parameters with their delegates, the parameter manager, the packet
// dispatcher, the chunk parser, the effect-parameters base with its controls chunk, the GUI base
// and the host services.
#include "format/aax/sdk/AAX_CChunkDataParser.h"
#include "format/aax/sdk/AAX_CEffectGUI.h"
#include "format/aax/sdk/AAX_CEffectParameters.h"
#include "format/aax/sdk/AAX_CPacketDispatcher.h"
#include "format/aax/sdk/AAX_CParameter.h"
#include "format/aax/sdk/AAX_CParameterManager.h"
#include "format/aax/sdk/AAX_IController.h"
#include "format/aax/sdk/AAX_IHostServices.h"
#include "format/aax/sdk/AAX_IViewContainer.h"
#include "format/aax/sdk/AAX_SPlugInChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using FloatParameter = AAX_CParameter<float>;
using BoolParameter = AAX_CParameter<bool>;

// Returns a new parameter that the caller owns: it is either held in a unique_ptr or handed to a
// manager's AddParameter. The same text serves as identifier and name, the taper is linear over 0
// to 1, and the display shows two decimals.
FloatParameter* makeFloat(const char* id, float start = 0.5f) {
    return new FloatParameter(id, id, start, AAX_CLinearTaperDelegate<float>(0.0f, 1.0f),
                              AAX_CNumberDisplayDelegate<float, 2>(), true);
}

// The tests expect a parameter built this way to report two steps and a discrete type. It shows
// "off" below the binary switch point and "on" at or above it.
BoolParameter* makeBool(const char* id) {
    return new BoolParameter(id, "Switch", false, AAX_CBinaryTaperDelegate<bool>(),
                             AAX_CBinaryDisplayDelegate<bool>("off", "on"), true);
}

// One call seen by RecordingAutomation. The kind is "touch", "set" or "release", and value holds a
// number only for "set"; the other two kinds store 0.0.
struct Request {
    std::string kind;
    std::string id;
    double value;
};

// A host automation that records requests; it answers nothing by itself.
class RecordingAutomation : public AAX_IAutomationDelegate {
public:
    // Each post is only recorded and reports success, and the parameter is never changed. A value
    // therefore moves only when a test plays the host's answer with UpdateNormalizedValue.
    AAX_Result PostTouchRequest(AAX_CParamID id) override { return add("touch", id, 0.0); }
    AAX_Result PostSetValueRequest(AAX_CParamID id, double value) override { return add("set", id, value); }
    AAX_Result PostReleaseRequest(AAX_CParamID id) override { return add("release", id, 0.0); }
    // Always reports the parameter as untouched.
    AAX_Result GetTouchState(AAX_CParamID, bool* touched) override {
        *touched = false;
        return AAX_SUCCESS;
    }
    std::vector<Request> requests;

private:
    AAX_Result add(const char* kind, AAX_CParamID id, double value) {
        requests.push_back({kind, id, value});
        return AAX_SUCCESS;
    }
};

// The port a packet went to, with its four payload bytes kept as raw bits. Float payloads are
// compared through floatBits rather than as numbers.
struct Packet {
    AAX_CFieldIndex port;
    std::uint32_t bits;
};

class RecordingController : public AAX_IController {
public:
    AAX_Result GetSignalLatency(std::int32_t* samples) const override {
        *samples = 0;
        return AAX_SUCCESS;
    }
    AAX_Result SetSignalLatency(std::int32_t) override { return AAX_SUCCESS; }
    AAX_Result GetCurrentMeterValue(AAX_CTypeID, float* value) const override {
        *value = 0.0f;
        return AAX_SUCCESS;
    }
    // While postResult holds an error, the call returns it before recording anything. This lets
    // the dispatcher test show that a failed packet is still pending and goes out on the next
    // Dispatch.
    AAX_Result PostPacket(AAX_CFieldIndex port, const void* payload, std::uint32_t size) override {
        if (postResult != AAX_SUCCESS)
            return postResult;
        // Each packet in these tests carries exactly one four-byte value: a float or a bool
        // widened to four bytes.
        EXPECT_EQ(size, 4u);
        std::uint32_t bits = 0;
        std::memcpy(&bits, payload, 4);
        packets.push_back({port, bits});
        return AAX_SUCCESS;
    }
    std::vector<Packet> packets;
    AAX_Result postResult = AAX_SUCCESS;
};

// memcpy copies the float's bit pattern without breaking aliasing rules. The recorded bits for
// gain 0.25 can then be matched exactly.
std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// A chunk of `data` as the host hands it over.
std::vector<unsigned char> chunkBytes(const std::vector<unsigned char>& data, std::int32_t version) {
    // The buffer is zero-filled, so header fields this helper leaves alone, such as the name, read
    // as zero. fSize is the payload length alone, without the header.
    std::vector<unsigned char> bytes(AAX_ChunkAllocationSize(data.size()), 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
    chunk->fSize = static_cast<std::int32_t>(data.size());
    chunk->fVersion = version;
    // The copy is skipped for empty data, because memcpy must not be given the null pointer that
    // an empty vector's data() may return.
    if (!data.empty())
        std::memcpy(chunk->fData, data.data(), data.size());
    return bytes;
}

// The result points into `bytes`, so the vector must outlive every use of the chunk.
const AAX_SPlugInChunk* asChunk(const std::vector<unsigned char>& bytes) {
    return reinterpret_cast<const AAX_SPlugInChunk*>(bytes.data());
}

} // namespace

// ---- ids and results ------------------------------------------------------------------------------

TEST(AAXLayer, FourCharacterIdsAreBigEndian) {
    // The first character lands in the most significant byte: 'e' is 0x65 and sits at the top of
    // 0x656c636b.
    EXPECT_EQ(AAX_FourCharCode("elck"), 0x656c636bu);
    EXPECT_EQ(AAX_FourCharCode("All "), 0x416c6c20u);
    EXPECT_EQ(AAX_STEM_FORMAT_CHANNEL_COUNT(AAX_eStemFormat_Stereo), 2);
    EXPECT_STREQ(AAX_ResultName(AAX_ERROR_NULL_OBJECT), "AAX_ERROR_NULL_OBJECT");
    EXPECT_EQ(AAX_ERROR_NULL_OBJECT, -20004);
    // A result code with no known name maps to a fixed fallback text instead of failing.
    EXPECT_STREQ(AAX_ResultName(-1), "unknown AAX result");
}

// ---- parameters -----------------------------------------------------------------------------------

TEST(AAXLayer, AStepCountOfZeroIsRefused) {
    std::unique_ptr<FloatParameter> parameter(makeFloat("p"));
    // A float parameter starts with 128 steps.
    EXPECT_EQ(parameter->GetNumberOfSteps(), 128u);
    parameter->SetNumberOfSteps(3);
    // A step count of zero is ignored, so the 3 set just before is kept.
    parameter->SetNumberOfSteps(0);
    EXPECT_EQ(parameter->GetNumberOfSteps(), 3u);
    std::unique_ptr<BoolParameter> flag(makeBool("b"));
    EXPECT_EQ(flag->GetNumberOfSteps(), 2u);
    EXPECT_EQ(flag->GetType(), AAX_eParameterType_Discrete);
}

TEST(AAXLayer, TapersTakeNormalisedValuesIntoRange) {
    // The linear taper maps a normalised n to -10 + 20n and clamps to the ends. So 0.25 gives -5,
    // -3 gives -10, 7 gives 10, and NaN falls to the minimum, -10. The binary taper turns true
    // from 0.5 upward.
    const AAX_CLinearTaperDelegate<float> linear(-10.0f, 10.0f);
    const AAX_CBinaryTaperDelegate<bool> binary;
    const struct {
        double normalized;
        float linear;
        bool binary;
    } cases[] = {
        {0.0, -10.0f, false}, {0.25, -5.0f, false},  {0.49, -0.2f, false}, {0.5, 0.0f, true},
        {1.0, 10.0f, true},   {-3.0, -10.0f, false}, {7.0, 10.0f, true},   {std::nan(""), -10.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normalized);
        EXPECT_NEAR(linear.NormalizedToReal(c.normalized), c.linear, 1e-5);
        EXPECT_EQ(binary.NormalizedToReal(c.normalized), c.binary);
    }
    // The reverse direction works the same way: 5 maps to (5 + 10) / 20 = 0.75, and 99 clamps to
    // 1.
    EXPECT_DOUBLE_EQ(linear.RealToNormalized(5.0f), 0.75);
    EXPECT_DOUBLE_EQ(linear.RealToNormalized(99.0f), 1.0);
}

TEST(AAXLayer, DisplayTextsAreCutAtTheMaximumLength) {
    std::unique_ptr<FloatParameter> number(makeFloat("n"));
    std::unique_ptr<BoolParameter> flag(makeBool("b"));
    // The buffer has 16 bytes, so maxLength 15 leaves room for the terminator.
    char text[16];
    const struct {
        AAX_IParameter* parameter;
        double value;
        std::int32_t maxLength;
        const char* expected;
    } cases[] = {
        {number.get(), 0.126, 15, "0.13"}, {number.get(), 1.0, 15, "1.00"}, {number.get(), 0.5, 2, "0."},
        {number.get(), 0.5, 0, ""},        {number.get(), 0.5, -4, ""},     {flag.get(), 0.2, 15, "off"},
        {flag.get(), 0.7, 15, "on"},       {flag.get(), 0.7, 1, "o"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Refilling with 'x' before each case makes any missing terminator or leftover character
        // show up in the comparison.
        std::memset(text, 'x', sizeof text);
        ASSERT_TRUE(c.parameter->GetNormalizedValueString(c.value, c.maxLength, text));
        EXPECT_STREQ(text, c.expected);
    }
}

TEST(AAXLayer, ASetValueIsARequestToTheHostWhileADelegateIsThere) {
    RecordingAutomation automation;
    std::unique_ptr<FloatParameter> parameter(makeFloat("p", 0.25f));
    // With no automation delegate, a set value is stored directly.
    parameter->SetNormalizedValue(0.5);
    EXPECT_DOUBLE_EQ(parameter->GetNormalizedValue(), 0.5);

    parameter->SetAutomationDelegate(&automation);
    parameter->Touch();
    // With a delegate, the set becomes a request clamped to 1.0, and the stored value stays at
    // 0.5.
    parameter->SetNormalizedValue(1.5);
    parameter->Release();
    EXPECT_DOUBLE_EQ(parameter->GetNormalizedValue(), 0.5) << "the value changes when the host answers";
    ASSERT_EQ(automation.requests.size(), 3u);
    EXPECT_EQ(automation.requests[0].kind, "touch");
    EXPECT_EQ(automation.requests[1].kind, "set");
    EXPECT_DOUBLE_EQ(automation.requests[1].value, 1.0);
    EXPECT_EQ(automation.requests[2].kind, "release");
    // UpdateNormalizedValue plays the host's answer and writes the value. The default stays the
    // construction value, 0.25.
    parameter->UpdateNormalizedValue(0.75);
    EXPECT_DOUBLE_EQ(parameter->GetNormalizedValue(), 0.75);
    EXPECT_DOUBLE_EQ(parameter->GetNormalizedDefaultValue(), 0.25);

    float asFloat = 0.0f;
    bool asBool = false;
    EXPECT_TRUE(parameter->GetValueAsFloat(&asFloat));
    EXPECT_FLOAT_EQ(asFloat, 0.75f);
    // A float parameter refuses to be read as a bool.
    EXPECT_FALSE(parameter->GetValueAsBool(&asBool));
}

TEST(AAXLayer, TheManagerKeepsOneParameterPerIdentifier) {
    AAX_CParameterManager manager;
    // A second parameter with the same identifier is refused, and so is null; only the first "a"
    // is counted.
    EXPECT_EQ(manager.AddParameter(makeFloat("a")), AAX_SUCCESS);
    EXPECT_EQ(manager.AddParameter(makeFloat("a")), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(manager.AddParameter(nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(manager.NumParameters(), 1);
    // A lookup by a null id, an unknown id or an index past the end returns null.
    EXPECT_EQ(manager.GetParameterByID(nullptr), nullptr);
    EXPECT_EQ(manager.GetParameterByID("b"), nullptr);
    EXPECT_EQ(manager.GetParameter(1), nullptr);
    EXPECT_STREQ(manager.GetParameter(0)->Identifier(), "a");
}

// ---- packets --------------------------------------------------------------------------------------

TEST(AAXLayer, PacketsCarryTheCurrentValueToTheirPortWhenDirty) {
    AAX_CParameterManager manager;
    manager.AddParameter(makeFloat("gain", 0.25f));
    manager.AddParameter(makeBool("bypass"));
    RecordingController controller;
    AAX_CPacketDispatcher dispatcher;
    // Dispatch refuses to run before Initialize has supplied the controller and the manager.
    EXPECT_EQ(dispatcher.Dispatch(), AAX_ERROR_NOT_INITIALIZED);
    dispatcher.Initialize(&controller, &manager);
    // "missing" has no parameter behind it, so its registration posts nothing. Only the two real
    // packets go out, in the order they were registered.
    dispatcher.RegisterPacket("gain", 3);
    dispatcher.RegisterPacket("bypass", 0);
    dispatcher.RegisterPacket("missing", 7);

    // New packets start dirty; a parameter that does not exist posts nothing.
    ASSERT_EQ(dispatcher.Dispatch(), AAX_SUCCESS);
    ASSERT_EQ(controller.packets.size(), 2u);
    EXPECT_EQ(controller.packets[0].port, 3);
    EXPECT_EQ(controller.packets[0].bits, floatBits(0.25f));
    EXPECT_EQ(controller.packets[1].port, 0);
    // The bool posts false as the bits 0, and true later as 1.
    EXPECT_EQ(controller.packets[1].bits, 0u);

    controller.packets.clear();
    dispatcher.Dispatch();
    EXPECT_TRUE(controller.packets.empty()) << "nothing is dirty";

    manager.GetParameterByID("bypass")->UpdateNormalizedValue(1.0);
    dispatcher.SetDirty("bypass");
    // The injected failure comes back from Dispatch, and the bypass packet stays pending.
    controller.postResult = AAX_ERROR_PORT_ID_OUT_OF_RANGE;
    EXPECT_EQ(dispatcher.Dispatch(), AAX_ERROR_PORT_ID_OUT_OF_RANGE);
    controller.postResult = AAX_SUCCESS;
    // Once posting works again, the still-pending packet goes out exactly once.
    dispatcher.Dispatch();
    ASSERT_EQ(controller.packets.size(), 1u) << "a failed post stays dirty";
    EXPECT_EQ(controller.packets[0].bits, 1u);
}

// ---- chunk parser ---------------------------------------------------------------------------------

TEST(AAXLayer, TheChunkParserReadsBackWhatItWrote) {
    AAX_CChunkDataParser writer;
    // Each record adds one length byte, up to 255 name bytes and eight value bytes, after a
    // four-byte count. For these names that is 4 + 17 + 23 + 264 = 308: the 300-character name is
    // cut to 255, and the empty name adds no record at all.
    writer.AddDouble("0: Power", 1.0);
    writer.AddDouble("MasterBypassID", 0.0);
    writer.AddDouble(std::string(300, 'n').c_str(), 0.5);
    writer.AddDouble("", 0.75);
    EXPECT_EQ(writer.GetChunkDataSize(), 4 + (1 + 8 + 8) + (1 + 14 + 8) + (1 + 255 + 8));

    std::vector<unsigned char> bytes(AAX_ChunkAllocationSize(writer.GetChunkDataSize()), 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
    // A chunk even one byte smaller than the data is refused rather than written short.
    chunk->fSize = writer.GetChunkDataSize() - 1;
    EXPECT_FALSE(writer.GetChunkData(chunk)) << "the chunk holds one byte too few";
    chunk->fSize = writer.GetChunkDataSize();
    ASSERT_TRUE(writer.GetChunkData(chunk));
    // LoadChunk checks the version, so the header needs the writer's version before reading back.
    chunk->fVersion = writer.GetChunkVersion();

    AAX_CChunkDataParser reader;
    ASSERT_TRUE(reader.LoadChunk(chunk));
    double value = -1.0;
    EXPECT_TRUE(reader.FindDouble("0: Power", &value));
    EXPECT_EQ(value, 1.0);
    // The long name comes back under its first 255 characters only.
    EXPECT_TRUE(reader.FindDouble(std::string(255, 'n').c_str(), &value));
    EXPECT_EQ(value, 0.5);
    EXPECT_FALSE(reader.FindDouble("missing", &value));
}

TEST(AAXLayer, ADamagedChunkIsRefusedAndKeepsTheValuesRead) {
    // One record "a" = 0.5: count 1, length 1, 'a', eight bytes.
    std::vector<unsigned char> good = {1, 0, 0, 0, 1, 'a', 0, 0, 0, 0, 0, 0, 0xe0, 0x3f};
    const struct {
        const char* what;
        std::vector<unsigned char> data;
        std::int32_t version;
    } cases[] = {
        {"another version", good, 2},
        {"shorter than the count", {1, 0, 0}, 1},
        {"a record more than there is", {2, 0, 0, 0, 1, 'a', 0, 0, 0, 0, 0, 0, 0xe0, 0x3f}, 1},
        {"a name of length 0", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"a value cut short", {1, 0, 0, 0, 1, 'a', 0, 0, 0}, 1},
        {"bytes after the records", {1, 0, 0, 0, 1, 'a', 0, 0, 0, 0, 0, 0, 0xe0, 0x3f, 9}, 1},
        {"a count far too large", {0xff, 0xff, 0xff, 0xff, 1, 'a', 0, 0, 0, 0, 0, 0, 0xe0, 0x3f}, 1},
    };
    AAX_CChunkDataParser parser;
    // A good load comes first, so each refused chunk below can be checked against the value it
    // must leave in place.
    const std::vector<unsigned char> first = chunkBytes(good, 1);
    ASSERT_TRUE(parser.LoadChunk(asChunk(first)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<unsigned char> bytes = chunkBytes(c.data, c.version);
        // A refused load keeps the records of the last good one, whether the version is wrong, the
        // count is wrong, a name is empty, a value is short or bytes are left over.
        EXPECT_FALSE(parser.LoadChunk(asChunk(bytes)));
        double value = 0.0;
        EXPECT_TRUE(parser.FindDouble("a", &value));
        EXPECT_EQ(value, 0.5);
    }
    // A null chunk is refused as well.
    EXPECT_FALSE(parser.LoadChunk(nullptr));
}

// ---- effect parameters base -------------------------------------------------------------------------

namespace {
// Two parameters, but only gain is bound to a packet, on port 1. The packet tests therefore see
// exactly one packet, for gain.
class TwoParameterEffect : public AAX_CEffectParameters {
protected:
    AAX_Result EffectInit() override {
        parameterManager.AddParameter(makeFloat("gain", 0.25f));
        parameterManager.AddParameter(makeBool(cDefaultMasterBypassID));
        packetDispatcher.RegisterPacket("gain", 1);
        return AAX_SUCCESS;
    }
};

// Follows the order the base requires. GetChunkSize comes first, then GetChunk with fSize set to
// exactly that size; any other size is refused with INCORRECT_CHUNK_SIZE.
std::vector<unsigned char> controlsChunk(AAX_CEffectParameters& effect) {
    std::uint32_t size = 0;
    EXPECT_EQ(effect.GetChunkSize(AAX_CEffectParameters::cDefaultChunkID, &size), AAX_SUCCESS);
    std::vector<unsigned char> bytes(AAX_ChunkAllocationSize(size), 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
    chunk->fSize = static_cast<std::int32_t>(size);
    EXPECT_EQ(effect.GetChunk(AAX_CEffectParameters::cDefaultChunkID, chunk), AAX_SUCCESS);
    return bytes;
}
} // namespace

TEST(AAXLayer, TheControlsChunkRestoresEveryParameterThroughTheHost) {
    RecordingController controller;
    RecordingAutomation automation;
    TwoParameterEffect saved;
    ASSERT_EQ(saved.Initialize(&controller, &automation), AAX_SUCCESS);
    saved.UpdateParameterNormalizedValue("gain", 0.625, AAX_eUpdateSource_Unspecified);
    saved.UpdateParameterNormalizedValue(cDefaultMasterBypassID, 1.0, AAX_eUpdateSource_Unspecified);
    const std::vector<unsigned char> bytes = controlsChunk(saved);
    // The chunk header carries the controls-chunk name and the parser's version.
    EXPECT_STREQ(asChunk(bytes)->fName, "Complete Controls State");
    EXPECT_EQ(asChunk(bytes)->fVersion, AAX_CChunkDataParser::kChunkVersion);

    TwoParameterEffect restored;
    restored.Initialize(&controller, &automation);
    automation.requests.clear();
    // Restoring does not write values directly. Each parameter gets a set request through the host
    // automation, in the manager's order: gain 0.625, then bypass 1.0.
    ASSERT_EQ(restored.SetChunk(AAX_CEffectParameters::cDefaultChunkID, asChunk(bytes)), AAX_SUCCESS);
    ASSERT_EQ(automation.requests.size(), 2u);
    EXPECT_EQ(automation.requests[0].id, "gain");
    EXPECT_DOUBLE_EQ(automation.requests[0].value, 0.625);
    EXPECT_EQ(automation.requests[1].id, cDefaultMasterBypassID);
    EXPECT_DOUBLE_EQ(automation.requests[1].value, 1.0);

    std::vector<unsigned char> damaged = bytes;
    // Shrinking fSize by one makes the payload disagree with its records. The whole chunk is then
    // refused and no request is posted, so nothing is restored halfway.
    reinterpret_cast<AAX_SPlugInChunk*>(damaged.data())->fSize -= 1;
    automation.requests.clear();
    EXPECT_EQ(restored.SetChunk(AAX_CEffectParameters::cDefaultChunkID, asChunk(damaged)),
              AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_TRUE(automation.requests.empty());
}

TEST(AAXLayer, ChunkCallsOutsideTheControlsChunk) {
    RecordingController controller;
    TwoParameterEffect effect;
    effect.Initialize(&controller, nullptr);
    AAX_CTypeID id = 99;
    // Out-parameters are zeroed on failure: the id goes from 99 to 0 here, and the size below from
    // 99 to 0.
    EXPECT_EQ(effect.GetChunkIDFromIndex(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ(id, 0u);
    std::uint32_t size = 99;
    EXPECT_EQ(effect.GetChunkSize(AAX_FourCharCode("none"), &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0u);

    // The chunk's size must be the one the host asked for just before.
    std::vector<unsigned char> bytes(256, 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
    chunk->fSize = 128;
    // The chunk is refused because no size has been asked for yet, or the one asked for does not
    // match 128.
    EXPECT_EQ(effect.GetChunk(AAX_CEffectParameters::cDefaultChunkID, chunk), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    ASSERT_EQ(effect.GetChunkSize(AAX_CEffectParameters::cDefaultChunkID, &size), AAX_SUCCESS);
    chunk->fSize = static_cast<std::int32_t>(size);
    EXPECT_EQ(effect.GetChunk(AAX_CEffectParameters::cDefaultChunkID, chunk), AAX_SUCCESS);
    effect.UpdateParameterNormalizedValue(cDefaultMasterBypassID, 1.0, AAX_eUpdateSource_Unspecified);
    // The size depends on the parameter names and count, not on their values, so it still matches
    // after the bypass change.
    EXPECT_EQ(effect.GetChunk(AAX_CEffectParameters::cDefaultChunkID, chunk), AAX_SUCCESS)
        << "the same size after a value changed";
}

TEST(AAXLayer, HostUpdatesMarkPacketsAndCountChanges) {
    RecordingController controller;
    TwoParameterEffect effect;
    effect.Initialize(&controller, nullptr);
    // The first GenerateCoefficients posts the initial packet. It is cleared so that only packets
    // from later changes are counted.
    effect.GenerateCoefficients();
    controller.packets.clear();

    EXPECT_EQ(effect.UpdateParameterNormalizedValue("nope", 0.5, AAX_eUpdateSource_Unspecified),
              AAX_ERROR_INVALID_PARAMETER_ID);
    // Gain already holds 0.25, so this update is not counted as a change and does not set the
    // packet pending.
    EXPECT_EQ(effect.UpdateParameterNormalizedValue("gain", 0.25, AAX_eUpdateSource_Unspecified),
              AAX_SUCCESS);
    EXPECT_EQ(effect.UpdateParameterNormalizedValue("gain", 0.75, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
    std::int32_t changes = -1;
    effect.GetNumberOfChanges(&changes);
    EXPECT_EQ(changes, 1) << "only a value that differs counts";
    // The update to 0.75 set gain's packet pending, so this call posts it with 0.75's bits.
    effect.GenerateCoefficients();
    ASSERT_EQ(controller.packets.size(), 1u);
    EXPECT_EQ(controller.packets[0].bits, floatBits(0.75f));

    // Without a host automation a set value is taken as a host update at once.
    EXPECT_EQ(effect.SetParameterNormalizedValue("gain", 0.5), AAX_SUCCESS);
    double value = 0.0;
    effect.GetParameterNormalizedValue("gain", &value);
    EXPECT_DOUBLE_EQ(value, 0.5);
    // Uninitialize empties the manager, so the count drops to zero.
    effect.Uninitialize();
    std::int32_t count = -1;
    effect.GetNumberOfParameters(&count);
    EXPECT_EQ(count, 0);
}

// ---- GUI base ---------------------------------------------------------------------------------------

namespace {
// A container that does nothing. GetPtr returns the object itself, so the pointer is never null.
class NullContainer : public AAX_IViewContainer {
public:
    std::int32_t GetType() override { return AAX_eViewContainer_Type_NSView; }
    void* GetPtr() override { return this; }
    AAX_Result SetViewSize(const AAX_Point&) override { return AAX_SUCCESS; }
    AAX_Result HandleParameterMouseDown(AAX_CParamID, std::uint32_t) override { return AAX_SUCCESS; }
};

// Records each view hook and parameter notice in the order the base calls them.
class CountingGUI : public AAX_CEffectGUI {
public:
    AAX_Result GetViewSize(AAX_Point* size) const override {
        size->horz = 10.0f;
        size->vert = 20.0f;
        return AAX_SUCCESS;
    }
    AAX_Result ParameterUpdated(AAX_CParamID id) override {
        calls.push_back(std::string("updated ") + id);
        return AAX_SUCCESS;
    }
    std::vector<std::string> calls;
    AAX_IViewContainer* seen = nullptr;

protected:
    void CreateViewContents() override { calls.push_back("contents"); }
    void CreateViewContainer() override {
        calls.push_back("create");
        // Shows that GetViewContainer already returns the new container while CreateViewContainer
        // runs.
        seen = GetViewContainer();
    }
    void DeleteViewContainer() override { calls.push_back("delete"); }
};
} // namespace

TEST(AAXLayer, TheGUIBaseOpensAndClosesTheViewWithItsContainer) {
    NullContainer container;
    CountingGUI gui;
    gui.Initialize(nullptr, nullptr);
    // Setting null before any container was set calls no hook.
    gui.SetViewContainer(nullptr);
    gui.SetViewContainer(&container);
    gui.SetViewContainer(nullptr);
    gui.SetViewContainer(&container);
    gui.Uninitialize();
    // The view contents are made once. Each non-null container then brings a create, each switch
    // back to null a delete, and Uninitialize with a container still set also deletes.
    EXPECT_EQ(gui.calls, (std::vector<std::string>{"contents", "create", "delete", "create", "delete"}));
    EXPECT_EQ(gui.seen, &container);
}

TEST(AAXLayer, AViewJustMadeHearsEveryParameter) {
    RecordingController controller;
    TwoParameterEffect effect;
    effect.Initialize(&controller, nullptr);
    NullContainer container;
    CountingGUI gui;
    // With an effect attached, the GUI can reach its parameters.
    gui.Initialize(&controller, &effect);
    gui.SetViewContainer(&container);
    gui.SetViewContainer(nullptr);
    // Right after create, ParameterUpdated is called for every parameter in the manager's order,
    // before the view closes.
    EXPECT_EQ(gui.calls,
              (std::vector<std::string>{"contents", "create", "updated gain",
                                        std::string("updated ") + cDefaultMasterBypassID, "delete"}));
    gui.Uninitialize();
}

// ---- host services ----------------------------------------------------------------------------------

namespace {
class RecordingServices : public AAX_IHostServices {
public:
    // Stores each failure as "file:line:note", so the test can check where it was raised and what
    // condition it reports.
    AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                   std::int32_t) override {
        asserts.push_back(std::string(file) + ":" + std::to_string(line) + ":" + note);
        return AAX_SUCCESS;
    }
    AAX_Result Trace(std::int32_t, const char* message) override {
        traces.push_back(message);
        return AAX_SUCCESS;
    }
    std::vector<std::string> asserts;
    std::vector<std::string> traces;
};
} // namespace

TEST(AAXLayer, AssertionsAndTracesReachTheHostWhileOneIsSet) {
    const int err = AAX_ERROR_NULL_OBJECT;
    // With no host services set, a failed assertion is silently dropped.
    AAX_ASSERT(err == AAX_SUCCESS); // no host: nothing happens
    RecordingServices services;
    AAX_CHostServices::Set(&services);
    // The expected line is the next line, where the first reported assertion sits.
    const int line = __LINE__ + 1;
    AAX_ASSERT(err == AAX_SUCCESS);
    // A condition that holds reports nothing, so only one assertion is recorded.
    AAX_ASSERT(err == AAX_ERROR_NULL_OBJECT);
    // Trace formats its message printf-style before handing it on.
    AAX_CHostServices::Trace(AAX_eTracePriorityHost_Critical, "caught: %s", "text");
    // Clearing the services keeps later code from calling into this stack object after it is gone.
    AAX_CHostServices::Set(nullptr);
    ASSERT_EQ(services.asserts.size(), 1u);
    EXPECT_EQ(services.asserts[0],
              std::string(__FILE__) + ":" + std::to_string(line) + ":err == AAX_SUCCESS");
    EXPECT_EQ(services.traces, std::vector<std::string>{"caught: text"});
}

TEST(AAXLayer, LiveObjectsAreCounted) {
    // Compared against the count before, since objects created elsewhere may still be alive. Both
    // the effect and the GUI each add one while in scope.
    const int before = AAX_CLiveObject::Count();
    {
        TwoParameterEffect effect;
        CountingGUI gui;
        EXPECT_EQ(AAX_CLiveObject::Count(), before + 2);
    }
    EXPECT_EQ(AAX_CLiveObject::Count(), before);
}
