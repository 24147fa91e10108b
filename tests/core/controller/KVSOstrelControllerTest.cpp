// The product controller: defaults at creation, the mirrors and the controller state chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "PresetTestSupport.h"
#include "core/KVSOstrelController.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"

using namespace ostrel::test;

namespace {

// Assembles the 8 bytes from the highest address down, so byte at+0 lands in the lowest bits. This
// reads a little-endian double whatever the host order.
double leDouble(const std::vector<uint8_t>& b, size_t at) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | b[at + size_t(i)];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// Inverse of leDouble: emits the bits low byte first. Used to patch single fields of a saved
// extension.
void putDouble(std::vector<uint8_t>& b, size_t at, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        b[at + size_t(i)] = uint8_t(bits);
}

// Each test gets freshly created product objects. Every creation records its pushes in host.edits,
// so tests clear that list before restoring.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override { host.createProductObjects(); }
    void TearDown() override { host.destroyProductObjects(); }

    // The bytes getState exposes are copied, so the returned vector stays a fixed snapshot the
    // test can compare or patch.
    std::vector<uint8_t> currentState() {
        void* data = nullptr;
        const int size = host.controller->getState(&data);
        const uint8_t* p = static_cast<const uint8_t*>(data);
        return std::vector<uint8_t>(p, p + size);
    }
    // The pushes of ids 0..15 the last setState made.
    std::vector<std::pair<int, double>> programPushes() const {
        std::vector<std::pair<int, double>> out;
        // Keeps only program ids 0..15, in the order the host recorded them.
        for (const auto& e : host.edits)
            if (e.first >= 0 && e.first < 16)
                out.push_back(e);
        return out;
    }

    // Declared before host, so it is constructed first and destroyed after it.
    PresetHome home;
    FakeMasterController host;
};

} // namespace

// Creation must push ids 0..44 first, in id order, each with its table start value. The mirrors
// start at power 1, mix 1, output 0.5.
TEST_F(ControllerTest, CreationAnnouncesEveryStartValue) {
    ASSERT_GE(host.edits.size(), 45u);
    for (int id = 0; id < 45; ++id)
        EXPECT_EQ(host.edits[size_t(id)], (std::pair<int, double>{id, getParameterStartValue(id)})) << id;
    EXPECT_EQ(host.controller->powerMirror(), 1.0);
    EXPECT_EQ(host.controller->mixMirror(), 1.0);
    EXPECT_EQ(host.controller->outputMirror(), 0.5);
}

// Only ids 0, 9 and 10 move the mirrors (power, mix, output). Ids 3 and 45 leave them as they are.
TEST_F(ControllerTest, MirrorsFollowTheirIdsOnly) {
    host.controller->parameterChanged(0, 0.0);
    host.controller->parameterChanged(9, 0.3);
    host.controller->parameterChanged(10, 0.7);
    host.controller->parameterChanged(3, 0.9);
    host.controller->parameterChanged(45, 1.0);
    EXPECT_EQ(host.controller->powerMirror(), 0.0);
    EXPECT_EQ(host.controller->mixMirror(), 0.3);
    EXPECT_EQ(host.controller->outputMirror(), 0.7);
    EXPECT_TRUE(host.controller->receiveProcessorData(nullptr, 0));
}

// The state is the 2089-byte manager chunk followed by an extension: an 8-byte marker at 2089,
// then the power, mix and output doubles at 2097, 2105 and 2113. Bytes 2121..2600 are zero, giving
// 2601 bytes in all.
TEST_F(ControllerTest, StateIsTheManagersChunkAndTheExtension) {
    host.editParameter(0, 0.0);
    host.editParameter(9, 0.25);
    host.editParameter(10, 0.75);
    const std::vector<uint8_t> s = currentState();
    ASSERT_EQ(s.size(), 2601u);

    const uint8_t* managerChunk = nullptr;
    ASSERT_EQ(host.manager->getStateChunk(&managerChunk), 2089);
    EXPECT_EQ(std::memcmp(s.data(), managerChunk, 2089), 0);

    // Marker 14197713.0203174 as little-endian bytes, then the three mirrors, then zeros.
    const std::vector<uint8_t> marker(s.begin() + 2089, s.begin() + 2097);
    double expectedMarker = 14197713.0203174;
    uint8_t markerBytes[8];
    std::memcpy(markerBytes, &expectedMarker, 8);
    EXPECT_EQ(marker, std::vector<uint8_t>(markerBytes, markerBytes + 8));
    EXPECT_EQ(leDouble(s, 2097), 0.0);
    EXPECT_EQ(leDouble(s, 2105), 0.25);
    EXPECT_EQ(leDouble(s, 2113), 0.75);
    for (size_t at = 2121; at < 2601; ++at)
        ASSERT_EQ(s[at], 0) << at;
}

// Program values travel through the manager chunk's floats, so id 3 comes back as double(0.3f). Id
// 9's push equals 0.123456789 exactly, the mix mirror restored from the extension's doubles.
TEST_F(ControllerTest, RoundTripRestoresMirrorsAndPushesTheProgram) {
    host.editParameter(0, 0.0);
    host.editParameter(9, 0.123456789);
    host.editParameter(10, 0.987654321);
    host.editParameter(3, 0.3);
    host.editParameter(7, 0.7);
    const std::vector<uint8_t> saved = currentState();

    FakeMasterController other;
    other.createProductObjects();
    // Drops other's own creation pushes, so only the restore's 16 are counted. other is destroyed
    // by hand at the end, because the fixture tears down only host.
    other.edits.clear();
    ASSERT_TRUE(other.controller->restoreState(saved.data(), int(saved.size())));
    EXPECT_EQ(other.controller->powerMirror(), 0.0);
    EXPECT_EQ(other.controller->mixMirror(), 0.123456789);
    EXPECT_EQ(other.controller->outputMirror(), 0.987654321);

    std::vector<std::pair<int, double>> pushes;
    for (const auto& e : other.edits)
        if (e.first >= 0 && e.first < 16)
            pushes.push_back(e);
    ASSERT_EQ(pushes.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pushes[size_t(i)].first, i);
    EXPECT_EQ(pushes[3].second, double(0.3f));
    EXPECT_EQ(pushes[7].second, double(0.7f));
    EXPECT_EQ(pushes[9].second, 0.123456789);
    EXPECT_EQ(other.manager->currentProgram->values[3], 0.3f);
    other.destroyProductObjects();
}

// A bare 2089-byte manager chunk with no extension is read as the older format. Stored unnamed
// values 0.2, 0.2222 and 1 become 1/9, 2/9 and 1. Mix 0.5, 0.25 and 1 become 0.5, 1/3 and 1. Ids
// 11..15 are forced to 0.5, 1, 0, 0.5, 0.5.
TEST_F(ControllerTest, OlderStateIsConverted) {
    struct Case {
        float unnamed, mix;
        double expectUnnamed, expectMix;
    };
    const Case cases[] = {
        {0.2f, 0.5f, 1.0 / 9.0, 0.5},
        {0.2222f, 0.25f, 2.0 / 9.0, 1.0 / 3.0},
        {1.0f, 1.0f, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        KVSProgram p = makeProgram("old", 0.1f);
        p.values[1] = c.unnamed;
        p.values[9] = c.mix;
        // Power 0 and output 0.8 differ from the start values, to show that they pass through
        // unconverted.
        p.values[0] = 0.0f;
        p.values[10] = 0.8f;
        *host.manager->currentProgram = p;
        const uint8_t* chunk = nullptr;
        const int size = host.manager->getStateChunk(&chunk);
        const std::vector<uint8_t> older(chunk, chunk + size);
        ASSERT_EQ(older.size(), 2089u);

        host.edits.clear();
        ASSERT_TRUE(host.controller->restoreState(older.data(), int(older.size())));
        const auto pushes = programPushes();
        ASSERT_EQ(pushes.size(), 16u);
        EXPECT_NEAR(pushes[1].second, c.expectUnnamed, 1e-12);
        EXPECT_NEAR(pushes[9].second, c.expectMix, 1e-7);
        const double fixed[] = {0.5, 1.0, 0.0, 0.5, 0.5};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pushes[size_t(11 + i)].second, fixed[i]);
        // Power and Output as the older chunk stored them; the mirrors follow the pushes.
        EXPECT_EQ(pushes[0].second, 0.0);
        EXPECT_EQ(pushes[10].second, double(0.8f));
        EXPECT_EQ(host.controller->powerMirror(), 0.0);
        EXPECT_NEAR(host.controller->mixMirror(), c.expectMix, 1e-7);
    }
}

// Each case restores successfully but as the older format. The mix of 0.25 comes back near 1/3,
// and ids 11..15 take their fixed values.
TEST_F(ControllerTest, AStateWithoutAWholeExtensionIsReadAsTheOlderFormat) {
    KVSProgram p = makeProgram("mine", 0.25f);
    p.values[9] = 0.25f;
    *host.manager->currentProgram = p;
    const std::vector<uint8_t> good = currentState();
    // Keeps the first size bytes of the good state.
    auto cut = [&](size_t size) {
        return std::vector<uint8_t>(good.begin(), good.begin() + long(size));
    };
    std::vector<uint8_t> longer = good;
    longer.resize(2700, 0);
    // The bank cut is 49 header bytes + 168 (program record) + 16 * 32 (parameter records) = 729,
    // which ends slot 0 exactly; the extra 100 bytes stop inside slot 1.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"extension cut", cut(2600)},
        {"longer", longer},
        // Slot 0, the current program, is whole; the walk stops inside slot 1.
        {"bank block cut", cut(49 + 168 + 16 * 32 + 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.edits.clear();
        ASSERT_TRUE(host.controller->restoreState(c.bytes.data(), int(c.bytes.size())));
        const auto pushes = programPushes();
        ASSERT_EQ(pushes.size(), 16u);
        EXPECT_EQ(pushes[3].second, double(p.values[3]));
        EXPECT_NEAR(pushes[9].second, 1.0 / 3.0, 1e-7); // Mix converted from the older curve
        const double fixed[] = {0.5, 1.0, 0.0, 0.5, 0.5};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pushes[size_t(11 + i)].second, fixed[i]);
    }
}

// The marker is overwritten with 1.0 and power with 0.1. Without the marker the extension's values
// are ignored, and the mirrors come back as 1, 1, 0.5 rather than 0.1.
TEST_F(ControllerTest, ExtensionWithoutTheMarkerGivesDefaults) {
    std::vector<uint8_t> s = currentState();
    putDouble(s, 2089, 1.0);
    putDouble(s, 2097, 0.1);
    ASSERT_TRUE(host.controller->restoreState(s.data(), int(s.size())));
    EXPECT_EQ(host.controller->powerMirror(), 1.0);
    EXPECT_EQ(host.controller->mixMirror(), 1.0);
    EXPECT_EQ(host.controller->outputMirror(), 0.5);
}

// Out-of-range extension values are clamped into 0..1 before they are pushed: 7.5 becomes 1, -3
// becomes 0, and +infinity becomes 1.
TEST_F(ControllerTest, ExtensionValuesAreClamped) {
    std::vector<uint8_t> s = currentState();
    putDouble(s, 2097, 7.5);
    putDouble(s, 2105, -3.0);
    putDouble(s, 2113, std::numeric_limits<double>::infinity());
    host.edits.clear();
    ASSERT_TRUE(host.controller->restoreState(s.data(), int(s.size())));
    const auto pushes = programPushes();
    ASSERT_EQ(pushes.size(), 16u);
    EXPECT_EQ(pushes[0].second, 1.0);
    EXPECT_EQ(pushes[9].second, 0.0);
    EXPECT_EQ(pushes[10].second, 1.0);
}

// Refused inputs are a NaN at the marker (2089), at power (2097) or in the last 8 bytes
// (2593..2600); a changed byte 4, the first of the code after the 0,0,0,2 prefix; and cuts to 40
// or 100 bytes. Each must return false, push nothing, leave the program byte-identical and keep
// the mix at 0.4.
TEST_F(ControllerTest, RefusedStatesChangeNothing) {
    host.editParameter(3, 0.3);
    host.editParameter(9, 0.4);
    const std::vector<uint8_t> good = currentState();
    // Edited after the save, so the current program differs from the saved one, and applying a
    // refused state would be visible.
    host.editParameter(3, 0.6);
    const KVSProgram before = *host.manager->currentProgram;

    std::vector<std::vector<uint8_t>> refused;
    for (size_t at : {size_t(2089), size_t(2097), size_t(2593)}) {
        std::vector<uint8_t> nan = good;
        putDouble(nan, at, std::numeric_limits<double>::quiet_NaN());
        refused.push_back(nan);
    }
    std::vector<uint8_t> foreign = good;
    foreign[4] = 'x';
    refused.push_back(foreign);
    refused.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 40));
    refused.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 100)); // no whole record

    for (const auto& bytes : refused) {
        host.edits.clear();
        EXPECT_FALSE(host.controller->restoreState(bytes.data(), int(bytes.size())));
        EXPECT_TRUE(host.edits.empty());
        EXPECT_EQ(std::memcmp(host.manager->currentProgram, &before, sizeof before), 0);
        EXPECT_EQ(host.controller->mixMirror(), 0.4);
    }
    // Null data with a full size must push nothing.
    host.controller->setState(nullptr, 2601);
    EXPECT_TRUE(host.edits.empty());
}

// Built without the preset manager. getState reports 0 bytes and leaves the caller's pointer at
// its 0x1 sentinel, and restoring even a full-size buffer fails without pushes.
TEST(ControllerWithoutManager, HasNoStateAndIgnoresOne) {
    PresetHome home;
    FakeMasterController host;
    host.createProductObjects(true, false);
    void* data = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(host.controller->getState(&data), 0);
    EXPECT_EQ(data, reinterpret_cast<void*>(0x1));
    const std::vector<uint8_t> bytes(2601, 0);
    host.edits.clear();
    EXPECT_FALSE(host.controller->restoreState(bytes.data(), int(bytes.size())));
    EXPECT_TRUE(host.edits.empty());
}
