/*
 * Tests the audio effect through its processor interface. Each test builds an effect with
 * createProductEffect and drives it through setParameter, the float and double process paths, the
 * bypass paths, the sample-rate calls and controller messages. It then reads
 * getEngine().settings() to see what reached the engine. The fixture holds the effect as its base
 * type and casts it back, so destruction goes through the interface while the tests still reach
 * the effect's own methods. Call order matters in places: a block must run before a step change
 * for the crossfade check to mean anything, and after a rejected rate the engine's hostRate only
 * changes on reset().
 */
#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "dsp/KVStessoryDSP.h"

#include "RealtimeGuard.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Fed as a parameter value, a step value and a sample rate; the cases expect parameters to treat
// it as 0 and the rate call to reject it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct EffectTest : ::testing::Test {
    std::unique_ptr<KVSBaseAudioProcessor> owner{createProductEffect()};
    KVSOstrelEffect& effect = static_cast<KVSOstrelEffect&>(*owner);
    // The engine's current settings, read after each call to see what the effect passed on.
    const KVStessoryDSP::Settings& engine() const { return effect.getEngine().settings(); }

    // Runs a few blocks of noise so that counters and meters move.
    void run(int blocks, int frames = 512) {
        std::vector<float> l(frames), r(frames);
        // A linear congruential generator with a fixed seed, so every run feeds the same noise:
        // the top 24 bits of the state, scaled by 1/16777216 and shifted down by 0.5, give samples
        // in [-0.5, 0.5), identical in both channels.
        unsigned seed = 1;
        for (int i = 0; i < frames; ++i) {
            seed = seed * 1664525u + 1013904223u;
            l[i] = r[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        }
        float* in[2] = {l.data(), r.data()};
        std::vector<float> ol(frames), orr(frames);
        float* out[2] = {ol.data(), orr.data()};
        // The same input block is fed each time and the outputs are discarded; only the effect's
        // internal state matters.
        for (int b = 0; b < blocks; ++b)
            effect.processFloat(in, out, frames);
    }

    // Sets id to value after a block (which moves the crossfade counter below its armed value);
    // whether that armed the engine's crossfade anew.
    bool setRearmsCrossfade(int id, double value) {
        run(1);
        const int before = effect.getEngine().crossfadeCounter();
        effect.setParameter(id, value);
        // Both conditions must hold: the counter is at its armed value now and was not just
        // before, so only this setParameter can have armed it.
        return effect.getEngine().crossfadeCounter() == KVStessoryDSP::kCrossfadeFrames &&
               before != KVStessoryDSP::kCrossfadeFrames;
    }
};

// A fresh effect at 44100 Hz holds the table defaults in engine units, for example Decay 0.5 as 50
// and LowFreq 0.5 as 25 * 400^0.5 = 500 Hz, and a tail of ten seconds, 44100 * 10 = 441000
// samples.
TEST_F(EffectTest, ConstructionAppliesTheTableDefaults) {
    EXPECT_EQ(engine().power, 1);
    EXPECT_EQ(engine().preDelayMs, 0.0);
    EXPECT_DOUBLE_EQ(engine().decay, 50.0);
    EXPECT_DOUBLE_EQ(engine().damp, 15.0);
    EXPECT_DOUBLE_EQ(engine().lowFreq, 500.0);
    EXPECT_DOUBLE_EQ(engine().lowGain, 1.0);
    EXPECT_DOUBLE_EQ(engine().highFreq, 1000.0);
    EXPECT_DOUBLE_EQ(engine().highGain, 1.0);
    EXPECT_DOUBLE_EQ(engine().mix, 100.0);
    EXPECT_DOUBLE_EQ(engine().outputGain, 1.0);
    EXPECT_DOUBLE_EQ(engine().widthTarget, 1.0);
    EXPECT_DOUBLE_EQ(engine().midFreq, 800.0);
    EXPECT_DOUBLE_EQ(engine().midGain, 0.0);
    // Size and variation keep the engine's own start values until their step first changes.
    EXPECT_EQ(engine().sizeTarget, 1.0);
    EXPECT_EQ(engine().variationTarget, 0);
    EXPECT_EQ(engine().hostRate, 44100.0);
    EXPECT_EQ(effect.getSampleRate(), 44100.0);
    EXPECT_EQ(effect.getLatencySamples(), 0);
    EXPECT_EQ(effect.getTailSamples(), 441000);
    EXPECT_TRUE(effect.canProcessFloat());
    EXPECT_TRUE(effect.canProcessDouble());
    EXPECT_EQ(effect.getHostLink(), nullptr);
}

// One mapping check: a normalised value for id, the Settings field that must change (picked by a
// member pointer), and the value it must hold afterwards.
struct MappingCase {
    int id;
    double value;
    double KVStessoryDSP::Settings::*field;
    double expected;
};

// The numbers fit these curves: PreDelay is 1000 * v^2 (0.5 gives 250 ms), LowFreq is 25 * 400^v,
// LowGain is 2 * v, Output is 4 * v^2 (0.25 gives 0.25), and MidGain is -18 + 36 * v (0.75 gives
// 9), which the engine then holds within -15..15.
TEST_F(EffectTest, NormalisedValuesMapToEngineUnits) {
    using S = KVStessoryDSP::Settings;
    const MappingCase cases[] = {
        {kParamPreDelay, 0.5, &S::preDelayMs, 250.0},
        {kParamPreDelay, 1.0, &S::preDelayMs, 1000.0},
        {kParamDecay, 0.3, &S::decay, 30.0},
        {kParamDamp, 0.9, &S::damp, 90.0},
        {kParamLowFreq, 0.0, &S::lowFreq, 25.0},
        {kParamLowFreq, 0.75, &S::lowFreq, 25.0 * std::pow(400.0, 0.75)},
        {kParamLowGain, 0.25, &S::lowGain, 0.5},
        {kParamHighFreq, 1.0, &S::highFreq, 20000.0},
        {kParamHighGain, 1.0, &S::highGain, 2.0},
        {kParamMix, 0.25, &S::mix, 25.0},
        {kParamOutput, 1.0, &S::outputGain, 4.0},
        {kParamOutput, 0.25, &S::outputGain, 0.25},
        {kParamWidth, 0.3, &S::widthTarget, 0.3},
        {kParamMidFreq, 1.0, &S::midFreq, 8000.0},
        {kParamMidGain, 0.75, &S::midGain, 9.0},
        {kParamMidGain, 1.0, &S::midGain, 15.0}, // the engine's own limit
        {kParamMidGain, 0.0, &S::midGain, -15.0},
        // Outside 0..1 and NaN: the nearest end of the range (NaN as 0).
        {kParamPreDelay, -0.5, &S::preDelayMs, 0.0},
        {kParamPreDelay, 3.0, &S::preDelayMs, 1000.0},
        {kParamLowGain, kNaN, &S::lowGain, 0.0},
        {kParamMidGain, -1.0, &S::midGain, -15.0},
    };
    for (const MappingCase& c : cases) {
        effect.setParameter(c.id, c.value);
        // The tolerance is relative to the expected value, so cases that expect 0 must match
        // exactly.
        EXPECT_NEAR(engine().*c.field, c.expected, 1e-9 * std::fabs(c.expected))
            << "id " << c.id << " value " << c.value;
    }
}

TEST_F(EffectTest, PowerIsRoundedAfterClamping) {
    const std::pair<double, int> cases[] = {{0.4999, 0}, {0.5, 1}, {7.0, 1}, {-3.0, 0}, {kNaN, 0}, {1.0, 1}};
    for (const auto& [v, on] : cases) {
        effect.setParameter(kParamPower, v);
        EXPECT_EQ(engine().power, on) << v;
    }
}

// Ids outside the parameter set, and id 1, which the table lists with an empty name, must leave
// every field and the crossfade counter as they were. Decay is first moved off its default and two
// blocks are run, so either a reset to defaults or a fresh arm would show.
TEST_F(EffectTest, UnusedIdsChangeNothing) {
    effect.setParameter(kParamDecay, 0.3);
    run(2);
    const KVStessoryDSP::Settings before = engine();
    const int counter = effect.getEngine().crossfadeCounter();
    for (int id : {1, 16, 37, 44, 45, 89, -1, 1000})
        for (double v : {0.0, 0.5, 1.0})
            effect.setParameter(id, v);
    const KVStessoryDSP::Settings& after = engine();
    EXPECT_EQ(after.power, before.power);
    for (double KVStessoryDSP::Settings::*field :
         {&KVStessoryDSP::Settings::preDelayMs, &KVStessoryDSP::Settings::decay,
          &KVStessoryDSP::Settings::damp, &KVStessoryDSP::Settings::lowFreq,
          &KVStessoryDSP::Settings::lowGain, &KVStessoryDSP::Settings::highFreq,
          &KVStessoryDSP::Settings::highGain, &KVStessoryDSP::Settings::midFreq,
          &KVStessoryDSP::Settings::midGain, &KVStessoryDSP::Settings::mix,
          &KVStessoryDSP::Settings::outputGain, &KVStessoryDSP::Settings::sizeTarget,
          &KVStessoryDSP::Settings::widthTarget})
        EXPECT_EQ(after.*field, before.*field);
    EXPECT_EQ(after.variationTarget, before.variationTarget);
    EXPECT_EQ(effect.getEngine().crossfadeCounter(), counter);
}

// One step of a stepped parameter: the value to set, whether it must re-arm the crossfade, and the
// engine target expected afterwards; each test reads only the field of the parameter it checks.
struct StepCase {
    double value;
    bool rearms;         // the engine's crossfade restarts
    double sizeTarget;   // for Size
    int variationTarget; // for Variation
};

TEST_F(EffectTest, SizeOnlyReachesTheEngineWhenItsStepChanges) {
    const StepCase steps[] = {
        {0.74, false, 1.0, 0},         {0.75, true, 1.41414141414, 0},
        {0.74, true, 0.99994898, 0},   {0.26, false, 0.99994898, 0},
        {0.0, true, 0.707070707, 0},   {kNaN, false, 0.707070707, 0}, // NaN counts as 0: same step
        {9.0, true, 1.41414141414, 0},                                // above 1 counts as 1
    };
    for (const StepCase& s : steps) {
        EXPECT_EQ(setRearmsCrossfade(kParamSize, s.value), s.rearms) << s.value;
        EXPECT_NEAR(engine().sizeTarget, s.sizeTarget, 1e-8) << s.value;
    }
}

// Variation counts steps 0, 1 and 2 at the same 0.25 and 0.75 thresholds; only a crossing re-arms
// the crossfade, so 0.24 after 0.2 and 0.7 after 0.25 do nothing.
TEST_F(EffectTest, VariationOnlyReachesTheEngineWhenItsStepChanges) {
    const StepCase steps[] = {
        {0.2, false, 0, 0}, {0.24, false, 0, 0}, {0.25, true, 0, 1},
        {0.7, false, 0, 1}, {0.75, true, 0, 2},  {1.0, false, 0, 2},
    };
    for (const StepCase& s : steps) {
        EXPECT_EQ(setRearmsCrossfade(kParamVariation, s.value), s.rearms) << s.value;
        EXPECT_EQ(engine().variationTarget, s.variationTarget) << s.value;
    }
}

// Accepted rates reach the engine during the call. A rejected rate still changes the stored rate:
// to 44100 for 22050 and NaN, and to 768000 for 900000. The tail always follows the stored rate at
// ten seconds of samples.
TEST_F(EffectTest, SampleRateRules) {
    struct Case {
        double rate;
        bool answer;
        double stored;
        double engineAfterCall; // the engine only follows when the effect resets
    };
    const Case cases[] = {
        {96000.0, true, 96000.0, 96000.0},    {22050.0, false, 44100.0, 96000.0},
        {768000.0, true, 768000.0, 768000.0}, {900000.0, false, 768000.0, 768000.0},
        {kNaN, false, 44100.0, 768000.0},     {48000.0, true, 48000.0, 48000.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(effect.setSampleRate(c.rate), c.answer) << c.rate;
        EXPECT_EQ(effect.getSampleRate(), c.stored) << c.rate;
        EXPECT_EQ(effect.getTailSamples(), static_cast<int>(c.stored * 10.0)) << c.rate;
        EXPECT_EQ(engine().hostRate, c.engineAfterCall) << c.rate;
    }
    // Rejected, so the stored rate drops to 44100 while the engine still runs at 48000 until reset
    // hands 44100 over.
    effect.setSampleRate(22050.0);
    effect.reset();
    EXPECT_EQ(engine().hostRate, 44100.0);
    EXPECT_EQ(effect.getTailSamples(), 441000);
}

// Bypassed blocks, for both sample types.
template <typename Sample>
struct BypassTest : ::testing::Test {};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(BypassTest, SampleTypes);

TYPED_TEST(BypassTest, CopiesEveryChannelLayout) {
    using S = TypeParam;
    std::unique_ptr<KVSOstrelEffect> effect(createProductEffect());
    auto bypass = [&](S** in, S** out, int n) {
        if constexpr (std::is_same_v<S, float>)
            effect->processBypassedFloat(in, out, n);
        else
            effect->processBypassedDouble(in, out, n);
    };
    S l[4] = {1, 2, 3, 4}, r[4] = {-1, -2, -3, -4};
    S ol[4], orr[4];
    // Outputs start at 99 so that any sample the bypass did not write shows.
    auto clear = [&] {
        for (int i = 0; i < 4; ++i)
            ol[i] = orr[i] = 99;
    };

    S* stereoIn[2] = {l, r};
    S* monoIn[2] = {l, nullptr};
    S* stereoOut[2] = {ol, orr};
    S* monoOut[2] = {ol, nullptr};

    clear();
    bypass(stereoIn, stereoOut, 4);
    EXPECT_EQ(ol[3], 4);
    EXPECT_EQ(orr[3], -4);

    clear();
    bypass(monoIn, stereoOut, 4);
    EXPECT_EQ(ol[2], 3);
    EXPECT_EQ(orr[2], 3) << "a missing right input is the left one";

    clear();
    bypass(stereoIn, monoOut, 4);
    EXPECT_EQ(ol[1], -2) << "with one output the right input ends up in it";
    EXPECT_EQ(orr[1], 99);

    // Zero, negative and INT_MIN frame counts must write nothing; INT_MIN is spelled this way
    // because 2147483648 is not an int literal.
    for (int frames : {0, -1, -2147483647 - 1}) {
        clear();
        bypass(stereoIn, stereoOut, frames);
        EXPECT_EQ(ol[0], 99) << frames;
        EXPECT_EQ(orr[0], 99) << frames;
    }

    // In place.
    bypass(stereoIn, stereoIn, 4);
    // Input and output arrays are the same, and the copy must leave each sample where it was.
    EXPECT_EQ(l[3], 4);
    EXPECT_EQ(r[3], -4);
}

TEST_F(EffectTest, BlocksLongerThanTheEngineBufferAreProcessedInPieces) {
    // The effect given kBlockSize + 4464 frames in one call must match, sample for sample, a fresh
    // effect given kBlockSize frames and then 4464. So processFloat splits long blocks at
    // kBlockSize and keeps engine state across the pieces.
    constexpr int kFrames = KVStessoryDSP::kBlockSize + 4464;
    std::vector<float> l(kFrames), r(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        l[i] = std::sin(i * 0.01f) * 0.5f;
        r[i] = std::cos(i * 0.013f) * 0.5f;
    }
    std::vector<float> ol(kFrames), orr(kFrames), pl(kFrames), pr(kFrames);

    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    effect.processFloat(in, out, kFrames);

    std::unique_ptr<KVSOstrelEffect> pieces(createProductEffect());
    float* in1[2] = {l.data(), r.data()};
    float* out1[2] = {pl.data(), pr.data()};
    pieces->processFloat(in1, out1, KVStessoryDSP::kBlockSize);
    float* in2[2] = {l.data() + KVStessoryDSP::kBlockSize, r.data() + KVStessoryDSP::kBlockSize};
    float* out2[2] = {pl.data() + KVStessoryDSP::kBlockSize, pr.data() + KVStessoryDSP::kBlockSize};
    pieces->processFloat(in2, out2, 4464);

    EXPECT_EQ(ol, pl);
    EXPECT_EQ(orr, pr);
    // A non-zero last sample shows that the second piece was really processed, not left at zero.
    EXPECT_NE(ol[kFrames - 1], 0.0f);
}

// Outputs prefilled with 5 must keep that value when frames is -8, for both sample types, with the
// right channels null.
TEST_F(EffectTest, NegativeFrameCountsProcessNothing) {
    float l[8] = {1, 1, 1, 1, 1, 1, 1, 1}, out[8];
    for (float& x : out)
        x = 5.0f;
    float* in[2] = {l, nullptr};
    float* o[2] = {out, nullptr};
    effect.processFloat(in, o, -8);
    double dl[8] = {}, dout[8] = {5, 5, 5, 5, 5, 5, 5, 5};
    double* din[2] = {dl, nullptr};
    double* dout2[2] = {dout, nullptr};
    effect.processDouble(din, dout2, -8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[i], 5.0f);
        EXPECT_EQ(dout[i], 5.0);
    }
}

// A rejected id leaves *value at -7. After twenty noise blocks the meter lies above 0 and at most
// 1, and a null destination is refused.
TEST_F(EffectTest, MeterIsTheOnlyOutputParameter) {
    double value = -7.0;
    EXPECT_FALSE(effect.getOutputParameter(36, &value));
    EXPECT_FALSE(effect.getOutputParameter(kParamBypass, &value));
    EXPECT_EQ(value, -7.0);
    run(20);
    EXPECT_TRUE(effect.getOutputParameter(kParamOutputMeter, &value));
    EXPECT_GT(value, 0.0);
    EXPECT_LE(value, 1.0);
    EXPECT_FALSE(effect.getOutputParameter(kParamOutputMeter, nullptr));
}

// A controller parameter message: kind at byte 8, signed count at byte 9, 16-byte records.
std::vector<unsigned char> message(int kind, int count, const std::vector<std::pair<int, double>>& records,
                                   std::size_t size = 0) {
    // Bytes 0..7, and bytes 4..7 of each record, keep the 0xEE filler, so only byte 8, byte 9, the
    // 4-byte id at record offset 0 and the double at offset 8 carry meaning; two records make 10 +
    // 32 = 42 bytes.
    std::vector<unsigned char> m(10 + 16 * records.size(), 0xEE);
    m[8] = static_cast<unsigned char>(kind);
    // A count of -2 is stored as byte 254; the cases expect it to be read back as a negative
    // count.
    m[9] = static_cast<unsigned char>(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int32_t id = records[i].first;
        std::memcpy(&m[10 + 16 * i], &id, 4);
        std::memcpy(&m[18 + 16 * i], &records[i].second, 8);
    }
    // size cuts the message short or pads it with zeros.
    if (size)
        m.resize(size, 0);
    return m;
}

TEST_F(EffectTest, ControllerMessageSetsParametersInOrder) {
    const auto m = message(9, 2, {{kParamPreDelay, 0.5}, {kParamMix, 0.0}});
    ASSERT_EQ(m.size(), 42u);
    EXPECT_TRUE(effect.receiveControllerData(m.data(), static_cast<int>(m.size())));
    EXPECT_DOUBLE_EQ(engine().preDelayMs, 250.0);
    EXPECT_EQ(engine().mix, 0.0);

    // Records apply in their order: of two Decay records the later 0.7 wins, giving 70.
    const auto twice = message(9, 2, {{kParamDecay, 0.1}, {kParamDecay, 0.7}});
    EXPECT_TRUE(effect.receiveControllerData(twice.data(), static_cast<int>(twice.size())));
    EXPECT_DOUBLE_EQ(engine().decay, 70.0);
}

// Records are applied one at a time while a whole record still lies within size. The answer
// becomes false once the count asks for more than the bytes hold: 41 bytes keep only the first
// record, which ends at byte 26. Kind 8, zero or negative counts and a bare 10-byte header are
// answered true and change nothing. Fewer than 10 bytes, or a negative size, are refused outright.
TEST_F(EffectTest, ControllerMessagesAreReadOnlyWithinTheirBytes) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        int size; // as passed; kWhole = the vector's size
        bool answer;
        double preDelayMs; // the first record sets PreDelay 0.5 (250 ms) where it is read
        double decay;      // the second sets Decay 0.2 (20 %) where it is read
    };
    // A marker for the whole vector; it is replaced by the vector's size before any call.
    constexpr int kWhole = 1 << 30;
    const std::vector<std::pair<int, double>> two = {{kParamPreDelay, 0.5}, {kParamDecay, 0.2}};
    std::vector<Case> cases = {
        {"other kind", message(8, 2, two), kWhole, true, 0.0, 50.0},
        {"no records", message(9, 0, two), kWhole, true, 0.0, 50.0},
        {"negative count", message(9, -2, two), kWhole, true, 0.0, 50.0},
        {"header only", message(9, 0, {}), kWhole, true, 0.0, 50.0},
        {"shorter than a header", message(9, 2, two), 9, false, 0.0, 50.0},
        {"negative size", message(9, 2, two), -5, false, 0.0, 50.0},
        {"second record cut", message(9, 2, two), 41, false, 250.0, 50.0},
        {"count beyond the bytes", message(9, 5, two), kWhole, false, 250.0, 20.0},
        {"count 127 in 26 bytes", message(9, 127, {{kParamPreDelay, 0.5}}), kWhole, false, 250.0, 50.0},
    };
    for (Case& c : cases) {
        // A new effect for each case, so each starts from PreDelay 0 and Decay 50.
        std::unique_ptr<KVSOstrelEffect> fresh(createProductEffect());
        // Copy into an exact-size heap block so that ASan sees any read past the end.
        const int size = c.size == kWhole ? static_cast<int>(c.bytes.size()) : c.size;
        // At least one byte is allocated so the pointer stays valid for sizes of 0 or below.
        std::unique_ptr<unsigned char[]> exact(new unsigned char[size > 0 ? size : 1]);
        if (size > 0)
            std::memcpy(exact.get(), c.bytes.data(), std::min<std::size_t>(size, c.bytes.size()));
        EXPECT_EQ(fresh->receiveControllerData(exact.get(), size), c.answer) << c.what;
        EXPECT_DOUBLE_EQ(fresh->getEngine().settings().preDelayMs, c.preDelayMs) << c.what;
        EXPECT_DOUBLE_EQ(fresh->getEngine().settings().decay, c.decay) << c.what;
    }
    // A null message is refused even when a size is given.
    EXPECT_FALSE(effect.receiveControllerData(nullptr, 42));
}

TEST_F(EffectTest, ControllerMessageOverTheBufferSizeIsCutThere) {
    // 70 records in 1130 bytes: only the 63 that lie within 1024 bytes count.
    std::vector<std::pair<int, double>> records;
    for (int i = 0; i < 70; ++i)
        records.emplace_back(kParamDecay, i / 100.0);
    const auto m = message(9, 70, records);
    ASSERT_GT(m.size(), 1024u);
    EXPECT_FALSE(effect.receiveControllerData(m.data(), static_cast<int>(m.size())));
    // (1024 - 10) / 16 leaves 63 whole records, i = 0..62, so the last applied value is 0.62, that
    // is 62; the answer is false because 70 were announced.
    EXPECT_DOUBLE_EQ(engine().decay, 62.0);
}

TEST_F(EffectTest, AudioThreadOperationsNeitherAllocateNorLock) {
    std::vector<float> l(512, 0.25f), r(512, -0.25f), ol(512), orr(512);
    std::vector<double> dl(512, 0.25), dr(512, -0.25), dol(512), dor(512);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    double* din[2] = {dl.data(), dr.data()};
    double* dout[2] = {dol.data(), dor.data()};
    const auto m = message(9, 2, {{kParamPreDelay, 0.5}, {kParamSize, 1.0}});
    double meter = 0.0;

    // While the guard is in scope, every id is set to 0, 0.5 or 1.0 in turn, which also moves Size
    // and Variation across steps and arms the crossfade. All four process paths run, a message is
    // applied and the meter is read; the guard must count no allocation and no lock.
    ostrel::test::RealtimeGuard guard;
    for (int block = 0; block < 8; ++block) {
        for (int id = 0; id < kNumParameters; ++id)
            effect.setParameter(id, (block % 3) * 0.5);
        effect.processFloat(in, out, 512);
        effect.processDouble(din, dout, 512);
        effect.processBypassedFloat(in, out, 512);
        effect.processBypassedDouble(din, dout, 512);
        effect.receiveControllerData(m.data(), static_cast<int>(m.size()));
        effect.getOutputParameter(kParamOutputMeter, &meter);
    }
    EXPECT_EQ(guard.allocations(), 0);
    EXPECT_EQ(guard.locks(), 0);
}

TEST_F(EffectTest, DenormalsAreFlushedInsideABlockOnly) {
    // The low six bits of MXCSR are the sticky exception flags, which processing may set; every
    // other control bit, including flush-to-zero and denormals-are-zero, must be the same after
    // the block as before.
    constexpr unsigned kControlBits = ~0x3Fu; // not the exception flags
    const unsigned before = _mm_getcsr() & kControlBits;
    effect.setParameter(kParamMix, 0.0); // dry only: the input goes straight through
    run(40);
    // 1e-40 lies below the smallest normal float, so with mix at 0 it would reach the output as a
    // subnormal unless it is flushed while the block is processed.
    std::vector<float> tiny(512, 1e-40f), ol(512, 1.0f), orr(512, 1.0f);
    float* in[2] = {tiny.data(), tiny.data()};
    float* out[2] = {ol.data(), orr.data()};
    effect.processFloat(in, out, 512);
    for (int i = 0; i < 512; ++i) {
        EXPECT_NE(std::fpclassify(ol[i]), FP_SUBNORMAL) << i;
        EXPECT_NE(std::fpclassify(orr[i]), FP_SUBNORMAL) << i;
    }
    EXPECT_EQ(_mm_getcsr() & kControlBits, before);
}

TEST(Effect, IsDeletedThroughItsInterfaceAndKeepsItsHostLink) {
    struct Link : KVSMasterAudioProcessor {
        KVSHostTimeInfo* getTimeInfo() override { return nullptr; }
        bool sendToController(const void*, int) override { return false; }
    } link;
    KVSOstrelEffect* effect = createProductEffect();
    // The effect returns the link pointer exactly as it was given.
    effect->setHostLink(&link);
    EXPECT_EQ(effect->getHostLink(), &link);
    KVSBaseAudioProcessor* base = effect;
    // Deleting through the base pointer must run the effect's own destructor.
    delete base;
}

} // namespace
