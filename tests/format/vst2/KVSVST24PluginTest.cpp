// The built plug-in "KVS Ostrel_x64.so" as a VST 2.4 host sees it, driven through our test host:
// entry point, the AEffect record, texts, parameters, audio in both widths, chunks, and the
// threads a host runs it on.
#include "RealtimeGuard.h"
#include "TempHome.h"
#include "tools/vst2host/Vst2Host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using namespace ostrel::vst;
using ostrel::test::RealtimeGuard;
using Bytes = std::vector<unsigned char>;

constexpr VstInt32 kUniqueId = 0x517A3777; // 'Qz7w'
// Both chunk sizes come from what the tests check: a state is kStateChunk bytes, and cutting it to
// kManagerChunk drops the 512-byte extension of doubles read by extension().
constexpr int kManagerChunk = 2089;        // prefix and bank block
constexpr int kStateChunk = kManagerChunk + 512;
constexpr int kFirstParameterRecord = 49 + 168; // slot 0's parameter records in the state
// Extension slot 0 must hold this value in every saved state.
constexpr double kMarker = 14197713.0203174;

// Factory preset 0, the start values of ids 0..15.
const float kStartValues[16] = {1.0f, 0.2f, 0.0f, 0.5f, 0.15f, 0.5f, 0.5f, 0.5f,
                                0.5f, 1.0f, 0.5f, 0.5f, 1.0f,  0.0f, 0.5f, 0.5f};

// Reads the float at byte 24 of id's 32-byte record in slot 0, e.g. id 3 sits at 217 + 96 + 24 =
// 337.
float slot0Value(const Bytes& chunk, int id) {
    float v;
    std::memcpy(&v, chunk.data() + kFirstParameterRecord + 32 * id + 24, 4);
    return v;
}

// Reads the i-th double after the program block, e.g. i = 3 at 2089 + 24 = 2113.
double extension(const Bytes& chunk, int i) {
    double v;
    std::memcpy(&v, chunk.data() + kManagerChunk + 8 * i, 8);
    return v;
}

class Vst2Plugin : public ::testing::Test {
protected:
    // A failed load aborts the test here, so no test body runs without a plug-in.
    void SetUp() override { ASSERT_TRUE(host.load(OSTREL_VST2_PLUGIN)) << host.error(); }
    void TearDown() override {
        // Every effect made through open() is closed here, even when a test stops early on a
        // failed ASSERT.
        for (AEffect* e : opened)
            host.closeEffect(e);
    }

    AEffect* open() {
        AEffect* e = host.createEffect();
        // Only non-null effects are recorded, so TearDown never closes a null pointer.
        if (e)
            opened.push_back(e);
        return e;
    }
    static VstIntPtr call(AEffect* e, int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                          float opt = 0.0f) {
        return dispatch(e, opcode, index, value, ptr, opt);
    }
    // Runs the calls in the order a host makes them before processing: open, sample rate, block
    // size, then switching the effect on.
    static void start(AEffect* e, float rate = 48000.0f, int block = 512) {
        call(e, effOpen);
        call(e, effSetSampleRate, 0, 0, nullptr, rate);
        call(e, effSetBlockSize, 0, block);
        call(e, effMainsChanged, 0, 1);
    }
    // Copies the bytes into a vector so that comparisons no longer depend on the plug-in's buffer;
    // a non-positive size or a null pointer gives an empty vector.
    static Bytes chunk(AEffect* e) {
        void* data = nullptr;
        const VstIntPtr size = call(e, effGetChunk, 0, 0, &data);
        if (size <= 0 || !data)
            return {};
        const auto* p = static_cast<const unsigned char*>(data);
        return Bytes(p, p + size);
    }
    static VstIntPtr restore(AEffect* e, Bytes bytes) {
        // The size travels in value and the data in ptr.
        return call(e, effSetChunk, 0, static_cast<VstIntPtr>(bytes.size()), bytes.data());
    }
    static std::vector<float> hostValues(AEffect* e) {
        std::vector<float> v;
        // Reads ids 0..44, past the 16 announced parameters, so comparisons also cover the ids
        // beyond numParams.
        for (int id = 0; id < 45; ++id)
            v.push_back(e->getParameter(e, id));
        return v;
    }
    std::vector<HostCall> callsOf(int opcode) { return host.callsOf(opcode); }

    ostrel::test::TempHome home;
    Host host;
    std::vector<AEffect*> opened;
};

// ---- entry point and record ---------------------------------------------------------------------

TEST_F(Vst2Plugin, AHostThatAnswersNoVersionGetsNoEffect) {
    // With the version answer 0, both entry points must refuse to create an effect, and the
    // version question must be the only host call made.
    host.setVersion(0);
    EXPECT_EQ(host.createEffect(false), nullptr);
    EXPECT_EQ(host.createEffect(true), nullptr);
    for (const HostCall& c : host.calls())
        EXPECT_EQ(c.opcode, audioMasterVersion);
}

TEST_F(Vst2Plugin, BothEntryNamesCreateAnEffect) {
    // Each entry point is tried in turn, and each effect is closed at once rather than left for
    // TearDown.
    for (bool throughMain : {false, true}) {
        AEffect* e = host.createEffect(throughMain);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->magic, kEffectMagic);
        host.closeEffect(e);
    }
}

TEST_F(Vst2Plugin, RecordDescribesTheEffect) {
    AEffect* e = open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, CCONST('V', 's', 't', 'P'));
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_EQ(e->numParams, 16);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->uniqueID, kUniqueId);
    EXPECT_EQ(e->version, 1);
    EXPECT_EQ(e->initialDelay, 0);
    // Flags are compared exactly, so effFlagsNoSoundInStop must still be absent before any sample
    // rate is set.
    EXPECT_EQ(e->flags,
              effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsCanDoubleReplacing);
    for (auto* entry :
         {reinterpret_cast<void*>(e->dispatcher), reinterpret_cast<void*>(e->setParameter),
          reinterpret_cast<void*>(e->getParameter), reinterpret_cast<void*>(e->processReplacing),
          reinterpret_cast<void*>(e->processDoubleReplacing)})
        EXPECT_NE(entry, nullptr);
    // The first sample rate says the effect is silent when its input is.
    call(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    EXPECT_TRUE(e->flags & effFlagsNoSoundInStop);
}

TEST_F(Vst2Plugin, CreationSendsTheHostNothingButTheVersionQuestion) {
    ASSERT_NE(open(), nullptr);
    const std::vector<HostCall> calls = host.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].opcode, audioMasterVersion);
}

TEST_F(Vst2Plugin, OnlyTheEntryPointsAreExported) {
    // Lists the library's defined dynamic symbols; each line is expected to read as an address, a
    // type letter and a name.
    FILE* nm = popen("nm -D --defined-only '" OSTREL_VST2_PLUGIN "'", "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (fgets(line, sizeof line, nm)) {
        char address[64], type[8], name[400];
        // Lines without all three fields are dropped, and only the listed type letters for code,
        // weak, data, bss and indirect symbols count as exported.
        if (std::sscanf(line, "%63s %7s %399s", address, type, name) == 3 &&
            std::strchr("TtWwDdBbVvi", type[0]))
            exported.insert(name);
    }
    pclose(nm);
    // Exactly these two names may remain; any other exported symbol fails the test.
    EXPECT_EQ(exported, (std::set<std::string>{"VSTPluginMain", "main"}));
}

// ---- texts ----------------------------------------------------------------------------------------

TEST_F(Vst2Plugin, DescribesItselfToTheHost) {
    AEffect* e = open();
    struct Case {
        int opcode;
        const char* text;
    };
    const Case cases[] = {
        {effGetEffectName, "KVS Ostrel"},
        {effGetVendorString, "KorvalisAudio"},
        {effGetProductString, "KVS Ostrel stereo reverb"},
    };
    for (const Case& c : cases) {
        VstIntPtr result = 0;
        // getText also passes back the dispatcher's return value, which must be 1 for each text.
        EXPECT_EQ(getText(e, c.opcode, 0, 0, nullptr, &result), c.text);
        EXPECT_EQ(result, 1);
    }
    EXPECT_EQ(call(e, effGetVendorVersion), 0x10001);
    EXPECT_EQ(call(e, effGetPlugCategory), kPlugCategRoomFx);
    EXPECT_EQ(call(e, effGetVstVersion), 2400);
    EXPECT_EQ(call(e, effGetTailSizeOpcode), 0);
    // Each of these canDo queries must be answered 0.
    for (const char* query : {"plugAsChannelInsert", "bypass", "receiveVstTimeInfo"})
        EXPECT_EQ(call(e, effCanDo, 0, 0, const_cast<char*>(query)), 0) << query;
}

TEST_F(Vst2Plugin, ParameterTextsFitTheHostsBuffers) {
    AEffect* e = open();
    // Names are cut to the 8 characters a parameter text may have; the unnamed id 1 is listed by
    // a neutral name, not as a blank.
    const char* names[16] = {"Power",   "Reserved", "PreDelay", "Decay",  "Damp",   "LowFreq",
                             "LowGain", "HighFreq", "HighGain", "Mix",    "Output", "Size",
                             "Width",   "Variatio", "MidFreq",  "MidGain"};
    const char* displays[16] = {"On",    " ",   "0.0ms", "50%",    "15%",  "500Hz",  "0.0dB", "1.00kHz",
                                "0.0dB", "Wet", "0.0dB", "medium", "100%", "legacy", "800Hz", "0.0dB"};
    for (int id = 0; id < 16; ++id) {
        std::size_t written = 0;
        EXPECT_EQ(getText(e, effGetParamName, id, 0, &written), names[id]) << id;
        // The written count must stay within 9 bytes for both the name and the display.
        EXPECT_LE(written, 9u) << id;
        EXPECT_EQ(getText(e, effGetParamLabel, id), "") << id;
        EXPECT_EQ(getText(e, effGetParamDisplay, id, 0, &written), displays[id]) << id;
        EXPECT_LE(written, 9u) << id;
        // Host values start at factory preset 0.
        EXPECT_EQ(e->getParameter(e, id), kStartValues[id]) << id;
    }
    // The display follows the host value.
    e->setParameter(e, 2, 0.25f);
    EXPECT_EQ(getText(e, effGetParamDisplay, 2), "63ms");
    // Id 20 lies past the 16 parameters but under 45: its name is "-" and its display empty; 45
    // and -1 give empty displays too.
    EXPECT_EQ(getText(e, effGetParamName, 20), "-");
    EXPECT_EQ(getText(e, effGetParamDisplay, 20), "");
    EXPECT_EQ(getText(e, effGetParamDisplay, 45), "");
    EXPECT_EQ(getText(e, effGetParamDisplay, -1), "");
}

TEST_F(Vst2Plugin, ParameterPropertiesAndAutomation) {
    AEffect* e = open();
    struct Case {
        int id;
        VstInt32 flags;
        float step;
        const char* label;
        const char* shortLabel;
    };
    const Case cases[] = {
        {0, kVstParameterIsSwitch | kVstParameterUsesFloatStep, 1.0f, "Power", "Power"},
        {1, kVstParameterUsesFloatStep, 1.0f / 9, "Reserved", "Reserve"},
        {2, kVstParameterUsesFloatStep, 0.001f, "PreDly", "PreDly"},
        {11, kVstParameterUsesFloatStep, 0.5f, "Size", "Size"},
        {13, kVstParameterUsesFloatStep, 0.5f, "Var", "Var"},
        {14, kVstParameterUsesFloatStep, 0.001f, "MidFreq", "MidFreq"},
    };
    for (const Case& c : cases) {
        VstParameterProperties p;
        // Filling the record with 0x5A makes any field the plug-in leaves unwritten, or a label it
        // leaves unterminated, fail the checks below.
        std::memset(&p, 0x5A, sizeof p);
        EXPECT_EQ(call(e, effGetParameterProperties, c.id, 0, &p), 1) << c.id;
        EXPECT_EQ(p.flags, c.flags) << c.id;
        EXPECT_FLOAT_EQ(p.stepFloat, c.step) << c.id;
        EXPECT_FLOAT_EQ(p.smallStepFloat, c.step) << c.id;
        EXPECT_FLOAT_EQ(p.largeStepFloat, c.step) << c.id;
        EXPECT_STREQ(p.label, c.label) << c.id;
        EXPECT_STREQ(p.shortLabel, c.shortLabel) << c.id;
    }
    // Ids 0..16 are checked: only id 1 and id 16, which lies past the 16 parameters, refuse
    // automation.
    for (int id = 0; id < 17; ++id)
        EXPECT_EQ(call(e, effCanBeAutomated, id), id == 1 || id == 16 ? 0 : 1) << id;
}

TEST_F(Vst2Plugin, ProgramNames) {
    AEffect* e = open();
    EXPECT_EQ(getText(e, effGetProgramName), "Default");
    char name[] = "A name far longer than any program name";
    call(e, effSetProgramName, 0, 0, name);
    // The 39-character name is cut to its first 23 characters, ending in the space after "than".
    EXPECT_EQ(getText(e, effGetProgramName), "A name far longer than ");
    struct Case {
        int index;
        const char* text;
    };
    // Indices 0..26 have names; 27, 600 and -1 give an empty text, yet every call still returns 1.
    const Case cases[] = {{0, "Default"}, {1, "Basic Ostrel"}, {26, "Init"}, {27, ""}, {600, ""}, {-1, ""}};
    for (const Case& c : cases) {
        VstIntPtr result = 0;
        EXPECT_EQ(getText(e, effGetProgramNameIndexed, c.index, 0, nullptr, &result), c.text) << c.index;
        EXPECT_EQ(result, 1) << c.index;
    }
    EXPECT_EQ(call(e, effGetProgram), 0);
}

TEST_F(Vst2Plugin, SpeakerArrangements) {
    AEffect* e = open();
    struct Case {
        int in, out;
        VstIntPtr accepted;
    };
    // Only 1x1, 1x2 and 2x2 are accepted; 2x1, 6x6 and an input of 0 channels are refused.
    const Case cases[] = {{1, 1, 1}, {1, 2, 1}, {2, 2, 1}, {2, 1, 0}, {6, 6, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        VstSpeakerArrangement in{}, out{};
        in.numChannels = c.in;
        out.numChannels = c.out;
        EXPECT_EQ(call(e, effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out), c.accepted)
            << c.in << "x" << c.out;
    }
    VstSpeakerArrangement out{};
    // A null input arrangement is refused.
    EXPECT_EQ(call(e, effSetSpeakerArrangement, 0, 0, &out), 0);
    // Refused or accepted, the record still announces 2 inputs and 2 outputs.
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
}

// ---- audio ----------------------------------------------------------------------------------------

template <class Sample>
struct StereoBlock {
    explicit StereoBlock(int frames) : left(frames), right(frames), outLeft(frames), outRight(frames) {}
    // The vectors are declared before in and out, so the pointer arrays are set from vectors that
    // are already sized.
    std::vector<Sample> left, right, outLeft, outRight;
    Sample* in[2] = {left.data(), right.data()};
    Sample* out[2] = {outLeft.data(), outRight.data()};
    bool outputFinite() const {
        for (std::size_t i = 0; i < outLeft.size(); ++i)
            if (!std::isfinite(outLeft[i]) || !std::isfinite(outRight[i]))
                return false;
        return true;
    }
    // Sums the squares of both output channels over the block.
    double energy() const {
        double e = 0;
        for (std::size_t i = 0; i < outLeft.size(); ++i)
            e += outLeft[i] * outLeft[i] + outRight[i] * outRight[i];
        return e;
    }
};

template <class Sample>
void runAudio(AEffect* e) {
    constexpr int kFrames = 512;
    StereoBlock<Sample> block(kFrames);
    // Every block gets the same input, a sine of amplitude 0.5.
    for (int i = 0; i < kFrames; ++i)
        block.left[i] = block.right[i] = Sample(std::sin(i * 0.05) * 0.5);
    double energy = 0;
    bool finite = true;
    {
        RealtimeGuard guard;
        for (int b = 0; b < 40; ++b) {
            // Host automation on the audio thread, as hosts play it back.
            e->setParameter(e, 3, 0.3f + 0.01f * b);
            e->setParameter(e, 9, 0.5f);
            // The sample type picks the double or the float entry point at compile time.
            if constexpr (std::is_same_v<Sample, double>)
                e->processDoubleReplacing(e, block.in, block.out, kFrames);
            else
                e->processReplacing(e, block.in, block.out, kFrames);
            finite = finite && block.outputFinite();
            energy += block.energy();
            (void)e->getParameter(e, 3);
        }
        // The guard counts only what happens inside this scope, so allocations made while setting
        // up the block do not count.
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.locks(), 0);
    }
    EXPECT_TRUE(finite);
    // A positive total energy shows that the input reached the output.
    EXPECT_GT(energy, 0.0);
}

TEST_F(Vst2Plugin, ProcessesBothWidthsWithoutAllocatingOrLocking) {
    for (bool doublePrecision : {false, true}) {
        AEffect* e = open();
        start(e);
        if (doublePrecision)
            runAudio<double>(e);
        else
            runAudio<float>(e);
        // Each effect is switched off before the next width is tested.
        call(e, effMainsChanged, 0, 0);
    }
    // Audio in the background asked the host for nothing that locks.
    EXPECT_TRUE(callsOf(audioMasterAutomate).empty());
}

TEST_F(Vst2Plugin, SilentInputAfterResetGivesSilence) {
    AEffect* e = open();
    // Right after start, silent input must give output below 1e-12.
    start(e, 44100.0f, 256);
    StereoBlock<float> block(256);
    e->processReplacing(e, block.in, block.out, 256);
    EXPECT_LT(block.energy(), 1e-12);
    // Degenerate blocks are ignored.
    e->processReplacing(e, block.in, block.out, 0);
    e->processReplacing(e, block.in, block.out, -4);
    e->processReplacing(e, nullptr, block.out, 256);
}

TEST_F(Vst2Plugin, ASampleRateThatIsNoNumberChangesNothing) {
    AEffect* e = open();
    // A NaN rate and a negative rate must not count as the first sample rate, so
    // effFlagsNoSoundInStop stays off.
    call(e, effSetSampleRate, 0, 0, nullptr, std::numeric_limits<float>::quiet_NaN());
    call(e, effSetSampleRate, 0, 0, nullptr, -48000.0f);
    EXPECT_FALSE(e->flags & effFlagsNoSoundInStop);
    start(e, 96000.0f);
    StereoBlock<float> block(64);
    // After a valid start at 96 kHz, an impulse must still give finite output.
    block.left[0] = block.right[0] = 1.0f;
    e->processReplacing(e, block.in, block.out, 64);
    EXPECT_TRUE(block.outputFinite());
}

// ---- automation and chunks ---------------------------------------------------------------------

TEST_F(Vst2Plugin, HostChangesReachTheSavedState) {
    AEffect* e = open();
    e->setParameter(e, 3, 0.8f);
    e->setParameter(e, 0, 0.0f); // Power: kept beside the program, in the extension
    e->setParameter(e, 10, 0.25f);
    EXPECT_EQ(e->getParameter(e, 3), 0.8f);
    const Bytes state = chunk(e);
    ASSERT_EQ(state.size(), std::size_t(kStateChunk));
    EXPECT_EQ(slot0Value(state, 3), 0.8f);
    // Slot 0 holds the marker, slot 1 Power (0.0) and slot 3 Output (0.25).
    EXPECT_EQ(extension(state, 0), kMarker);
    EXPECT_EQ(extension(state, 1), 0.0);
    EXPECT_EQ(extension(state, 3), 0.25);
    // The host's own changes are not echoed back to it as automation.
    EXPECT_TRUE(callsOf(audioMasterAutomate).empty());
}

TEST_F(Vst2Plugin, ChunkRoundTrip) {
    AEffect* a = open();
    const float set[][2] = {{2, 0.125f}, {3, 0.75f},   {9, 0.375f}, {11, 1.0f},
                            {13, 0.5f},  {15, 0.625f}, {0, 0.0f}};
    for (auto& s : set)
        a->setParameter(a, int(s[0]), s[1]);
    const Bytes saved = chunk(a);
    ASSERT_EQ(saved.size(), std::size_t(kStateChunk));

    AEffect* b = open();
    host.clearCalls();
    // A restore that succeeds returns 0.
    EXPECT_EQ(restore(b, saved), 0);
    // Program parameters come from the saved program, Power, Mix and Output from the extension.
    for (int id = 0; id < 16; ++id) {
        // Ids 0, 9 and 10 come from extension slots 1, 2 and 3; every other id comes from its
        // record in slot 0.
        const float expected = id == 0    ? float(extension(saved, 1))
                               : id == 9  ? float(extension(saved, 2))
                               : id == 10 ? float(extension(saved, 3))
                                          : slot0Value(saved, id);
        EXPECT_EQ(b->getParameter(b, id), expected) << id;
    }
    for (auto& s : set)
        EXPECT_EQ(b->getParameter(b, int(s[0])), s[1]) << s[0];
    // Saving the restored effect must give back the same bytes.
    EXPECT_EQ(chunk(b), saved);
    // A restored state is no edit of the user's: a host recording automation would write it, and
    // one that keeps an undo list would show the project modified. It is asked to read the values.
    EXPECT_TRUE(callsOf(audioMasterBeginEdit).empty());
    EXPECT_TRUE(callsOf(audioMasterAutomate).empty());
    EXPECT_TRUE(callsOf(audioMasterEndEdit).empty());
    // Exactly one display update is asked for after the restore.
    EXPECT_EQ(callsOf(audioMasterUpdateDisplayOpcode).size(), 1u);
}

TEST_F(Vst2Plugin, EveryParameterComesBackExactlyFromItsChunk) {
    // A fresh instance, then values off every step grid (Power, Size and Variation included).
    AEffect* fresh = open();
    AEffect* edited = open();
    for (int id = 0; id < 16; ++id)
        edited->setParameter(edited, id, 0.03f + 0.061f * float(id));
    for (AEffect* saved : {fresh, edited}) {
        const std::vector<float> before = hostValues(saved);
        AEffect* reopened = open();
        ASSERT_EQ(restore(reopened, chunk(saved)), 0);
        const std::vector<float> after = hostValues(reopened);
        // Only the 16 parameters are compared, though 45 values are read.
        for (int id = 0; id < 16; ++id)
            EXPECT_EQ(after[size_t(id)], before[size_t(id)]) << id;
    }
}

TEST_F(Vst2Plugin, LegacyChunkWithoutExtensionIsConverted) {
    AEffect* a = open();
    a->setParameter(a, 11, 1.0f); // Size, reset by the conversion
    a->setParameter(a, 12, 0.0f); // Width, reset too
    Bytes legacy = chunk(a);
    // Cutting to kManagerChunk removes the extension and leaves the older layout.
    legacy.resize(kManagerChunk);
    // Older programs stored Mix on another curve and the unnamed parameter unsnapped.
    const float mix = 0.25f, unnamed = 0.2f;
    // Mix's record value sits at 217 + 288 + 24 = 529, the unnamed id's at 217 + 32 + 24 = 273.
    std::memcpy(legacy.data() + kFirstParameterRecord + 32 * 9 + 24, &mix, 4);
    std::memcpy(legacy.data() + kFirstParameterRecord + 32 * 1 + 24, &unnamed, 4);

    AEffect* b = open();
    EXPECT_EQ(restore(b, legacy), 0);
    // The converted values must be 1/3 for Mix from 0.25 and 1/9 for the unnamed id from 0.2.
    EXPECT_FLOAT_EQ(b->getParameter(b, 9), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(b->getParameter(b, 1), 1.0f / 9.0f);
    // Ids 11..15 take these values whatever was set before saving, e.g. Size goes from 1.0 back to
    // 0.5 and Width from 0.0 back to 1.0.
    const float reset[][2] = {{11, 0.5f}, {12, 1.0f}, {13, 0.0f}, {14, 0.5f}, {15, 0.5f}};
    for (auto& r : reset)
        EXPECT_EQ(b->getParameter(b, int(r[0])), r[1]) << r[0];
}

TEST_F(Vst2Plugin, ChunksCutShortOrOverlongAreReadAsFarAsTheyGo) {
    AEffect* source = open();
    source->setParameter(source, 3, 0.9f);
    source->setParameter(source, 11, 1.0f);
    const Bytes good = chunk(source);
    ASSERT_EQ(good.size(), std::size_t(kStateChunk));
    Bytes countBeyond = good;
    const int count = 1 << 30;
    // Writes 1 << 30 at byte 21, the count the comment below calls the announced number of
    // records.
    std::memcpy(countBeyond.data() + 8 + 13, &count, 4);

    // More records announced than there are: the whole chunk as it is.
    AEffect* whole = open();
    EXPECT_EQ(restore(whole, countBeyond), 0);
    EXPECT_EQ(hostValues(whole), hostValues(source));

    // Cut inside slot 1: slot 0 is whole, read as the older format without the extension.
    AEffect* cut = open();
    // 1000 bytes cover slot 0's records, which end at 217 + 16 × 32 = 729, but not slot 1.
    EXPECT_EQ(restore(cut, Bytes(good.begin(), good.begin() + 1000)), 0);
    EXPECT_EQ(cut->getParameter(cut, 3), 0.9f);
    EXPECT_EQ(cut->getParameter(cut, 11), 0.5f); // Size did not exist in the older format
}

TEST_F(Vst2Plugin, HostileChunksChangeNothing) {
    AEffect* source = open();
    source->setParameter(source, 3, 0.9f);
    const Bytes good = chunk(source);
    ASSERT_EQ(good.size(), std::size_t(kStateChunk));

    // Returns a copy of the good state with extension slot i overwritten by v.
    auto withDouble = [&](int i, double v) {
        Bytes b = good;
        std::memcpy(b.data() + kManagerChunk + 8 * i, &v, 8);
        return b;
    };
    // Returns a copy of the good state with 4 bytes at offset overwritten by v.
    auto withInt = [&](int offset, int v) {
        Bytes b = good;
        std::memcpy(b.data() + offset, &v, 4);
        return b;
    };
    // The fixed seed makes the noise the same on every run.
    std::mt19937 random(7);
    Bytes noise(kStateChunk);
    for (auto& byte : noise)
        byte = static_cast<unsigned char>(random());
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"four bytes", Bytes(good.begin(), good.begin() + 4)},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 30)},
        {"cut inside the first record", Bytes(good.begin(), good.begin() + 100)},
        {"foreign code", withInt(4, 0x12345678)},
        {"NaN in the extension", withDouble(2, std::numeric_limits<double>::quiet_NaN())},
        {"record size beyond the data", withInt(49 + 4, 1 << 30)},
        {"noise", noise},
    };
    AEffect* target = open();
    // The target differs from the source at id 5, so a restore that applied even part of a bad
    // chunk would show in the values or the saved state.
    target->setParameter(target, 5, 0.3f);
    const std::vector<float> before = hostValues(target);
    const Bytes stateBefore = chunk(target);
    // Calls are cleared so that the final check sees only what the refused restores asked of the
    // host.
    host.clearCalls();
    for (const auto& c : cases) {
        // Each bad chunk must return -1 and leave both the host values and the saved bytes as they
        // were.
        EXPECT_EQ(restore(target, c.bytes), -1) << c.what;
        EXPECT_EQ(hostValues(target), before) << c.what;
        EXPECT_EQ(chunk(target), stateBefore) << c.what;
    }
    // A null pointer with size 100 and a negative size with real data are both refused.
    EXPECT_EQ(call(target, effSetChunk, 0, 100, nullptr), -1);
    EXPECT_EQ(call(target, effSetChunk, 0, -1, const_cast<unsigned char*>(good.data())), -1);
    // No refused restore may call the host at all.
    EXPECT_TRUE(host.calls().empty());
}

// An audio thread that runs blocks of a tone through the effect from startAudio until stopAudio
// (50 blocks at least), counting what it allocates and locks.
class Vst2PluginThreads : public Vst2Plugin {
protected:
    void startAudio(AEffect* e) {
        // The guard is made inside the thread, so it counts the audio thread's work and nothing
        // else.
        audio = std::thread([this, e] {
            StereoBlock<float> block(256);
            for (int i = 0; i < 256; ++i)
                block.left[i] = block.right[i] = float(std::sin(i * 0.1));
            RealtimeGuard guard;
            // Blocks run until stopAudio and at least 50 times, so the audio thread does work even
            // when the test stops it quickly.
            while (running.load() || blocks < 50) {
                e->processReplacing(e, block.in, block.out, 256);
                finite = finite && block.outputFinite();
                ++blocks;
            }
            // The counts are stored before the thread ends and read in stopAudio only after join.
            audioAllocations = guard.allocations();
            audioLocks = guard.locks();
        });
    }
    void stopAudio() {
        running.store(false);
        audio.join();
        EXPECT_EQ(audioAllocations, 0);
        EXPECT_EQ(audioLocks, 0);
        EXPECT_TRUE(finite);
    }
    void TearDown() override {
        // A test that stops early on a failed ASSERT has not called stopAudio; the thread is
        // joined here, before the base class closes the effects it uses.
        if (audio.joinable())
            stopAudio();
        Vst2Plugin::TearDown();
    }

    std::thread audio;
    std::atomic<bool> running{true};
    long blocks = 0;
    std::int64_t audioAllocations = 0, audioLocks = 0;
    bool finite = true;
};

TEST_F(Vst2PluginThreads, SetParameterFromAnotherThreadWhileAudioRuns) {
    AEffect* e = open();
    start(e);
    startAudio(e);
    std::vector<float> last(16, -1.0f);
    // last is written only by this thread and read only after it is joined; the -1 entries mark
    // ids never set.
    std::thread automation([&] {
        std::mt19937 random(3);
        for (int i = 0; i < 20000; ++i) {
            const int id = int(random() % 16);
            const float v = float(random() % 1001) / 1000.0f;
            e->setParameter(e, id, v);
            last[id] = v;
        }
    });
    // Meanwhile the user-interface thread saves the state now and then.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(chunk(e).size(), std::size_t(kStateChunk));
    automation.join();
    stopAudio();

    const Bytes state = chunk(e);
    for (int id = 0; id < 16; ++id) {
        if (last[id] < 0)
            continue;
        EXPECT_EQ(e->getParameter(e, id), last[id]) << id;
        // Ids 0, 9 and 10 are skipped here because their values live in the extension, checked
        // below.
        if (id != 0 && id != 9 && id != 10) {
            EXPECT_EQ(slot0Value(state, id), last[id]) << id;
        }
    }
    // Power, Mix and Output travel in the extension.
    const int mirrored[3][2] = {{0, 1}, {9, 2}, {10, 3}};
    for (const auto& m : mirrored) {
        if (last[m[0]] >= 0) {
            EXPECT_EQ(extension(state, m[1]), double(last[m[0]])) << m[0];
        }
    }
}

// The host restores states on its user-interface thread while the audio thread runs: the audio
// thread stays free of allocations and locks, its output finite, and the last state is what the
// host reads back.
TEST_F(Vst2PluginThreads, StateRestoredWhileTheAudioThreadRuns) {
    AEffect* e = open();
    start(e);
    std::vector<Bytes> states;
    std::vector<std::vector<float>> values;
    // Four states, each setting ids 2..15 to ((5s + id) % 11) / 10, e.g. s = 1 and id = 2 gives
    // 0.7.
    for (int s = 0; s < 4; ++s) {
        for (int id = 2; id < 16; ++id)
            e->setParameter(e, id, float((s * 5 + id) % 11) / 10.0f);
        states.push_back(chunk(e));
        values.push_back(hostValues(e));
    }
    startAudio(e);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(restore(e, states[i % states.size()]), 0) << i;
    stopAudio();

    // Restore 199 used state 199 % 4 = 3, the last one saved, so its values and bytes must be what
    // remains.
    EXPECT_EQ(hostValues(e), values[199 % states.size()]);
    EXPECT_EQ(chunk(e), states[199 % states.size()]);
}

} // namespace
