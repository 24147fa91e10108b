/*
 * Tests the name-based engine settings of the render tool. applyEngineSetting must reach each
 * KVStessoryDSP::Settings field and clamp values to its range. It must refuse bad names and values
 * without changing the engine. The engineSettings table must be self-consistent and cover every
 * range in KVStessoryDSP::kSettingRanges except the sample rate.
 */
#include "tools/ostrel-render/EngineSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace ostrel::render;

namespace {

// Each name reaches its own setter: a value far outside every range lands on that setting's bound.
TEST(EngineSettings, NamesReachTheirSetters) {
    // A pointer to member lets one loop read a different field per case. Names match in any case,
    // and "preDelay" writes preDelayMs while "size" writes sizeTarget. Out-of-range values clamp
    // to a bound: decay 1e9 becomes 100, midGain -20 becomes -15, and auxTime 0 becomes 0.1.
    const struct {
        const char* name;
        const char* value;
        double KVStessoryDSP::Settings::*field;
        double want;
    } cases[] = {
        {"decay", "80", &KVStessoryDSP::Settings::decay, 80},
        {"DECAY", "1e9", &KVStessoryDSP::Settings::decay, 100},
        {"preDelay", "250", &KVStessoryDSP::Settings::preDelayMs, 250},
        {"predelay", "-5", &KVStessoryDSP::Settings::preDelayMs, 0},
        {"mix", "100", &KVStessoryDSP::Settings::mix, 100},
        {"midGain", "-20", &KVStessoryDSP::Settings::midGain, -15},
        {"size", "1.41", &KVStessoryDSP::Settings::sizeTarget, 1.41},
        {"outputGain", "9", &KVStessoryDSP::Settings::outputGain, 4},
        {"lowFreq", "1", &KVStessoryDSP::Settings::lowFreq, 25},
        {"highGain", "0.5", &KVStessoryDSP::Settings::highGain, 0.5},
        {"auxTime", "0", &KVStessoryDSP::Settings::auxTime, 0.1},
    };
    for (const auto& c : cases) {
        // A fresh engine per case keeps an earlier case's value from leaking into the next check.
        auto e = std::make_unique<KVStessoryDSP>();
        std::string error;
        ASSERT_TRUE(applyEngineSetting(*e, c.name, c.value, error)) << c.name << ": " << error;
        EXPECT_EQ(e->settings().*c.field, c.want) << c.name;
    }
    auto e = std::make_unique<KVStessoryDSP>();
    std::string error;
    // variation and power are checked outside the table of double fields.
    ASSERT_TRUE(applyEngineSetting(*e, "variation", "2", error));
    ASSERT_TRUE(applyEngineSetting(*e, "Power", "0", error));
    EXPECT_EQ(e->settings().variationTarget, 2);
    EXPECT_EQ(e->settings().power, 0);
}

TEST(EngineSettings, RefusesUnknownNamesAndNonNumbers) {
    const struct {
        const char* name;
        const char* value;
        const char* mention;
    } cases[] = {
        {"loudness", "3", "unknown setting"}, {"setDecay", "3", "unknown setting"},
        {"decay", "lots", "a number"},        {"decay", "80%", "a number"},
        {"decay", "nan", "a number"},         {"decay", "inf", "a number"},
        {"decay", "1e999", "a number"},       {"decay", "", "a number"},
        {"variation", "1.5", "whole number"}, {"power", "1e12", "whole number"},
    };
    for (const auto& c : cases) {
        auto e = std::make_unique<KVStessoryDSP>();
        std::string error;
        EXPECT_FALSE(applyEngineSetting(*e, c.name, c.value, error)) << c.name << "=" << c.value;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        // Decay starts at 50 on a fresh engine, so it must still be 50 after every refusal.
        EXPECT_EQ(e->settings().decay, 50.0); // untouched
    }
}

TEST(EngineSettings, TableIsConsistent) {
    std::set<std::string> names;
    for (const auto& s : engineSettings()) {
        EXPECT_TRUE(names.insert(s.name()).second) << s.name();
        // Each entry must have exactly one of real and integer set.
        EXPECT_NE(s.real == nullptr, s.integer == nullptr) << s.name();
        EXPECT_LT(s.range().low, s.range().high) << s.name();
        EXPECT_NE(describeEngineSettings().find(s.name()), std::string::npos);
    }
    // The 24 entries must all have distinct names.
    EXPECT_EQ(names.size(), 24u);
}

// Every setting the engine clamps can be set by name, except the host rate, which --rate sets.
TEST(EngineSettings, CoversEveryEngineSetting) {
    // Every range but sampleRate must have a named entry that points to the same setting.
    for (const auto& r : KVStessoryDSP::kSettingRanges) {
        const EngineSetting* s = findEngineSetting(r.name);
        if (r.setting == KVStessoryDSP::Setting::sampleRate)
            EXPECT_EQ(s, nullptr);
        else
            EXPECT_TRUE(s && s->setting == r.setting) << r.name;
    }
}

} // namespace
