// The preset manager: construction, the state chunk reader, bank, zoom and settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "PresetTestSupport.h"
#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/KVSSettingsStore.h"
#include "core/KVSStartupSettings.h"
#include "core/presets/KVSPresetChunk.h"

using namespace ostrel::test;

namespace {

class PresetManagerTest : public ::testing::Test {
protected:
    // SetUp builds the objects whose manager manager() returns, and TearDown destroys them, so
    // each test starts from a manager built for it alone.
    void SetUp() override { host.createProductObjects(false, true); }
    void TearDown() override { host.destroyProductObjects(); }
    KVSPresetManager& manager() { return *host.manager; }

    // A state chunk: prefix, header, then the bank records given.
    static std::vector<uint8_t> state(int32_t recordCount, int32_t currentSlot, int32_t bypass, int32_t zoom,
                                      const ChunkBytes& records, bool bigEndianCode = false) {
        // The chunk is the i32 0x02000000, four code bytes, a 41-byte header of kind 56 with the
        // given fields, then the records, so records begin at byte 49. bigEndianCode only writes
        // the four code bytes in reverse order, while the numbers are written as a default
        // ChunkBytes writes them.
        ChunkBytes c;
        c.i32(0x02000000);
        c.raw(bigEndianCode ? "Qz7w" : "w7zQ", 4);
        c.header(56, recordCount, currentSlot, int32_t(records.bytes.size()), bypass, zoom);
        c.raw(records.bytes.data(), records.bytes.size());
        return c.bytes;
    }

    static ChunkBytes slotRecords(int slot, const char* name, float base) {
        // One 168-byte program record and sixteen 32-byte parameter records make 680 bytes per
        // slot; base 0.3 gives the values 0.30, 0.31 … 0.45.
        ChunkBytes r;
        r.programRecord(slot, name);
        for (int i = 0; i < 16; ++i)
            r.parameterRecord(slot, i, base + 0.01f * float(i));
        return r;
    }

    // Ids 45 and 75 the owner heard after a state read.
    std::vector<std::pair<int, double>> notices() const {
        // Only bypass and zoom edits are kept, in the order they arrived, so a test can compare
        // the exact sequence announced.
        std::vector<std::pair<int, double>> out;
        for (const auto& e : host.edits)
            if (e.first == kParamBypass || e.first == kSettingZoom)
                out.push_back(e);
        return out;
    }

    // Members are built in declaration order, so home exists before host creates anything and is
    // destroyed after it.
    PresetHome home;
    FakeMasterController host;
};

bool sameProgram(const KVSProgram& a, const KVSProgram& b) {
    // Comparing raw bytes checks the whole name array, bytes after the terminator included, and
    // the exact bit pattern of each float, which is stricter than comparing fields.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(PresetManagerTest, NewManagerHoldsFactoryPresetZero) {
    KVSPresetManager& m = manager();
    double factory[16];
    char name[24] = {};
    getFactoryPreset(0, factory, name, nullptr);
    EXPECT_STREQ(m.currentProgram->name, name);
    for (int id = 0; id < 16; ++id) {
        // Power, Mix and Output are not program parameters: they keep 0.5.
        const float expected = (getParameterFlags(id) & kParamFlagProgram) ? float(factory[id]) : 0.5f;
        EXPECT_EQ(m.currentProgram->values[id], expected) << id;
    }
    // Both setups and their stored copies start as one and the same program, and neither is marked
    // modified.
    EXPECT_TRUE(sameProgram(m.setupA.program, m.setupA.storedCopy));
    EXPECT_TRUE(sameProgram(m.setupA.program, m.setupB.program));
    EXPECT_TRUE(sameProgram(m.setupB.program, m.setupB.storedCopy));
    EXPECT_EQ(m.setupA.modified, 0);
    EXPECT_EQ(m.setupB.modified, 0);
    EXPECT_TRUE(m.isSetupAActive());
    EXPECT_EQ(m.selection, (KVSPresetSelection{0, 0, 0}));
    // The starting zoom is whatever the process-wide gZoomPercent held when the manager was built.
    EXPECT_EQ(m.zoomPercent, gZoomPercent);
}

TEST_F(PresetManagerTest, BankHoldsTheFactoryProgramsAndAZeroedSlotOne) {
    KVSPresetManager& m = manager();
    EXPECT_STREQ(m.bank[0].name, "Default");
    EXPECT_STREQ(m.bank[2].name, "Basic Ostrel");
    EXPECT_STREQ(m.bank[27].name, "Init");
    EXPECT_STREQ(m.bank[1].name, "Init");
    // Slot 1 shares the name "Init" with slot 27, but all sixteen of its values are zero rather
    // than taken from a factory program.
    for (float v : m.bank[1].values)
        EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(sameProgram(m.defaultsProgram, m.bank[0]));
    EXPECT_TRUE(sameProgram(m.memoProgram, m.bank[0]));
    // The factory value 0.232222 for parameter 1 of bank[2] is stored as v × 0.9 + 0.025, about
    // 0.2340, and is compared after the same float conversion.
    EXPECT_EQ(m.bank[2].values[1], float(0.232222 * 0.9 + 0.025));
}

TEST_F(PresetManagerTest, ProgramValueOutsideTheProgramIsMinusOne) {
    // Only ids 0 to 15 are program values, so 16 and -1 both give -1.0; an id inside that range
    // reads setup A's program.
    EXPECT_EQ(manager().getProgramValue(16), -1.0);
    EXPECT_EQ(manager().getProgramValue(-1), -1.0);
    EXPECT_EQ(manager().getProgramValue(3), double(manager().setupA.program.values[3]));
}

TEST_F(PresetManagerTest, ZoomFactorOfPercent) {
    struct Case {
        int percent;
        double factor;
    };
    // 125 gives 1.25, 50 gives 0.7 and 450 gives 4.0, while 0 and 1 give 1.0 rather than the 0.7
    // that 50 reaches.
    for (const Case& c :
         {Case{0, 1.0}, Case{1, 1.0}, Case{50, 0.7}, Case{100, 1.0}, Case{450, 4.0}, Case{125, 1.25}}) {
        manager().zoomPercent = c.percent;
        EXPECT_DOUBLE_EQ(getZoomFactor(&manager()), c.factor) << c.percent;
    }
    // A null manager gives the neutral factor 1.0.
    EXPECT_EQ(getZoomFactor(nullptr), 1.0);
}

TEST_F(PresetManagerTest, StoreZoomKeepsPercentAndWritesTheSetting) {
    // storeZoom takes a factor: 1.2345 becomes 123 percent in both the manager and gZoomPercent,
    // and the setting is written as percent / 1000, which is 0.123.
    manager().storeZoom(1.2345);
    EXPECT_EQ(manager().zoomPercent, 123);
    EXPECT_EQ(gZoomPercent, 123);
    double stored = -1.0;
    readRegistrySetting(kSettingZoom, &stored);
    EXPECT_EQ(float(stored), 0.123f);
    // 9.0 would be 900 percent, but it is held at 400, below the 450 that getZoomFactor still
    // reads as 4.0.
    manager().storeZoom(9.0);
    EXPECT_EQ(manager().zoomPercent, 400);
    // gZoomPercent is process-wide, so it is put back for the tests that follow.
    gZoomPercent = 100;
}

TEST_F(PresetManagerTest, DestructionWritesHintsAndZoom) {
    // Destroying the product objects writes hints and zoom to the settings, zoom on the same
    // percent / 1000 scale, so 150 is stored as 0.15.
    gZoomPercent = 150;
    gHintsEnabled = 0;
    host.destroyProductObjects();
    double hints = -1.0, zoom = -1.0;
    readRegistrySetting(kSettingHints, &hints);
    readRegistrySetting(kSettingZoom, &zoom);
    EXPECT_EQ(hints, 0.0);
    EXPECT_EQ(float(zoom), 0.15f);
    gZoomPercent = 100;
    gHintsEnabled = 1;
}

TEST_F(PresetManagerTest, StateRoundTripBetweenManagers) {
    KVSPresetManager& m = manager();
    *m.currentProgram = makeProgram("Round trip", 0.3f);
    m.bank[1] = makeProgram("Second", 0.2f);
    m.bypass = 1;
    m.zoomPercent = 175;
    const uint8_t* chunk = nullptr;
    // The chunk is copied into a vector so the read below works on bytes of its own.
    const int size = m.getStateChunk(&chunk);
    const std::vector<uint8_t> bytes(chunk, chunk + size);

    FakeMasterController other;
    other.createProductObjects(false, true);
    // A second, independent owner and manager read the chunk, so the round trip does not rest on
    // the first manager's memory.
    ASSERT_TRUE(other.manager->setStateChunk(bytes.data(), int(bytes.size())));
    KVSPresetManager& o = *other.manager;
    EXPECT_TRUE(sameProgram(*o.currentProgram, makeProgram("Round trip", 0.3f)));
    EXPECT_TRUE(sameProgram(o.bank[1], makeProgram("Second", 0.2f)));
    EXPECT_EQ(o.bypass, 1);
    EXPECT_EQ(o.zoomPercent, 175);
    // After a state read no preset is selected, and the preset field shows -1.
    EXPECT_EQ(o.selection.preset, -1);
    // The owner last hears the zoom as percent / 100, so 175 becomes 1.75, unlike the percent /
    // 1000 used for the stored setting.
    EXPECT_EQ(other.edits.back(), (std::pair<int, double>{kSettingZoom, 1.75}));
    other.destroyProductObjects();
}

TEST_F(PresetManagerTest, CurrentSlotSelectsTheProgram) {
    ChunkBytes records = slotRecords(0, "zero", 0.1f);
    const ChunkBytes one = slotRecords(1, "one", 0.2f), two = slotRecords(2, "two", 0.3f);
    // Blocks for slots 0, 1 and 2 are joined into one block of 51 records, 3 × 17.
    records.raw(one.bytes.data(), one.bytes.size()).raw(two.bytes.data(), two.bytes.size());
    struct Case {
        int32_t slot;
        const char* name;
    };
    // Slots 28 and -1 both fall back to slot 0's program.
    for (const Case& c : {Case{2, "two"}, Case{1, "one"}, Case{28, "zero"}, Case{-1, "zero"}}) {
        KVSPresetManager& m = manager();
        // Switching setup and setting the modified flag first lets the checks show that a state
        // read puts the chosen program into both setups and both stored copies, clears setup B's
        // flag and makes setup A active again.
        m.activateSetup(true);
        *m.modified = 1;
        const auto bytes = state(51, c.slot, 0, 100, records);
        ASSERT_TRUE(m.setStateChunk(bytes.data(), int(bytes.size())));
        EXPECT_STREQ(m.setupA.program.name, c.name) << c.slot;
        EXPECT_TRUE(sameProgram(m.setupA.program, m.setupA.storedCopy));
        EXPECT_TRUE(sameProgram(m.setupA.program, m.setupB.program));
        EXPECT_TRUE(sameProgram(m.setupA.program, m.setupB.storedCopy));
        EXPECT_EQ(m.setupB.modified, 0);
        EXPECT_TRUE(m.isSetupAActive());
        // The expected index is the slot read, with 0 standing in for both out-of-range slots.
        EXPECT_EQ(m.getProgramValue(3), double(m.bank[c.slot == 1 ? 1 : c.slot == 2 ? 2 : 0].values[3]));
    }
}

TEST_F(PresetManagerTest, StateValuesAreClampedAndEmptyNamesKeepTheDefault) {
    ChunkBytes records;
    records.programRecord(0, "");
    records.parameterRecord(0, 3, 1.5f).parameterRecord(0, 4, std::numeric_limits<float>::quiet_NaN());
    // Six records in all: the program record and five parameter records; parameter id 99 and slot
    // 99 lie outside the program and the bank, so both of those records are skipped.
    records.parameterRecord(0, 5, -2.0f).parameterRecord(0, 99, 0.5f).parameterRecord(99, 6, 0.5f);
    const auto bytes = state(6, 0, 0, 100, records);
    KVSPresetManager& m = manager();
    ASSERT_TRUE(m.setStateChunk(bytes.data(), int(bytes.size())));
    // An empty name in the record leaves the existing name, here factory preset 0's "Default".
    EXPECT_STREQ(m.currentProgram->name, "Default");
    // 1.5 is clamped to 1, NaN and -2 both become 0, and value 6 keeps its default because only
    // the skipped slot-99 record named it.
    EXPECT_EQ(m.currentProgram->values[3], 1.0f);
    EXPECT_EQ(m.currentProgram->values[4], 0.0f);
    EXPECT_EQ(m.currentProgram->values[5], 0.0f);
    EXPECT_EQ(m.currentProgram->values[6], m.defaultsProgram.values[6]);
}

TEST_F(PresetManagerTest, HeaderValuesAreTakenOnlyWhenValid) {
    struct Case {
        int32_t bypass, zoom;
        int expectBypass, expectZoom;
    };
    // Bypass is taken as 0 or 1 but not 5. Zoom 250 and 70 are taken, but 0, -3 and 0x64000000 are
    // not. 0x01000000 and 0x64000000 are a 1 and a 100 in the other byte order, read without
    // swapping.
    const Case cases[] = {
        {1, 250, 1, 250},
        {0, 0, 0, 250},                   // zoom 0 keeps the zoom
        {0x01000000, 0x64000000, 0, 250}, // fields of a big-endian state, not swapped
        {5, -3, 0, 250},
        {1, 70, 1, 70},
    };
    for (const Case& c : cases) {
        const auto bytes = state(0, 0, c.bypass, c.zoom, ChunkBytes());
        ASSERT_TRUE(manager().setStateChunk(bytes.data(), int(bytes.size())));
        EXPECT_EQ(manager().bypass, c.expectBypass) << c.bypass;
        EXPECT_EQ(manager().zoomPercent, c.expectZoom) << c.zoom;
        // Every case starts from bypass 0 and zoom 250, so a value that was kept can be
        // recognised.
        manager().bypass = 0;
        manager().zoomPercent = 250;
    }
}

TEST_F(PresetManagerTest, NegativeRecordCountChangesNothingButIsAnnounced) {
    KVSPresetManager& m = manager();
    m.bypass = 1;
    m.zoomPercent = 130;
    *m.currentProgram = makeProgram("Mine", 0.4f);
    const KVSProgram before = *m.currentProgram;
    // The edits are cleared so notices() sees only what this read announces.
    host.edits.clear();
    // With a record count of -1, the current slot 2, bypass 0 and zoom 200 in the header are all
    // ignored.
    const auto bytes = state(-1, 2, 0, 200, slotRecords(0, "other", 0.1f));
    ASSERT_TRUE(m.setStateChunk(bytes.data(), int(bytes.size())));
    EXPECT_TRUE(sameProgram(*m.currentProgram, before));
    EXPECT_EQ(m.bypass, 1);
    EXPECT_EQ(m.zoomPercent, 130);
    // Although nothing changed, the owner is still told the current bypass, 1.0, and the zoom 130
    // as 1.3, in that order.
    EXPECT_EQ(notices(), (std::vector<std::pair<int, double>>{{kParamBypass, 1.0}, {kSettingZoom, 1.3}}));
}

TEST_F(PresetManagerTest, RefusedStatesChangeNothing) {
    KVSPresetManager& m = manager();
    *m.currentProgram = makeProgram("Mine", 0.4f);
    m.bank[2] = makeProgram("Bank two", 0.2f);
    m.bypass = 1;
    const KVSProgram before = *m.currentProgram;
    const KVSProgram bank2 = m.bank[2];

    ChunkBytes whole = slotRecords(0, "zero", 0.1f);
    const ChunkBytes two = slotRecords(2, "two", 0.3f);
    whole.raw(two.bytes.data(), two.bytes.size());
    // 34 records, two slot blocks of 17, with slot 2 as the current slot.
    const std::vector<uint8_t> good = state(34, 2, 0, 100, whole);

    std::vector<std::vector<uint8_t>> refused;
    // Records begin at byte 49, after the 8-byte prefix and the 41-byte header, so 48 bytes cannot
    // hold the header.
    refused.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 48));       // shorter than its header
    // 100 bytes of records are fewer than the 168-byte program record that comes first.
    refused.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 49 + 100)); // no whole record
    std::vector<uint8_t> foreign = good;
    foreign.at(4) = 'K'; // a foreign code in the prefix
    foreign.at(7) = 'S';
    refused.push_back(foreign);
    std::vector<uint8_t> negativeSize = good;
    // The first record's size is the i32 at bytes 53 to 56, after its first field. In
    // little-endian order byte 56 is its high byte, so 0x80 there makes the size negative.
    negativeSize[49 + 4 + 3] = 0x80; // first record size < 0
    refused.push_back(negativeSize);

    for (const auto& bytes : refused) {
        host.edits.clear();
        EXPECT_FALSE(m.setStateChunk(bytes.data(), int(bytes.size())));
        EXPECT_TRUE(sameProgram(*m.currentProgram, before));
        EXPECT_TRUE(sameProgram(m.bank[2], bank2));
        EXPECT_EQ(m.bypass, 1);
        // A refused chunk also announces nothing to the owner.
        EXPECT_TRUE(host.edits.empty());
    }
    // A null buffer is refused whatever size is passed with it.
    EXPECT_FALSE(m.setStateChunk(nullptr, 100));
    // The good chunk is read last, which shows that each refusal came from the damage and not from
    // the manager's state.
    ASSERT_TRUE(m.setStateChunk(good.data(), int(good.size())));
    EXPECT_STREQ(m.currentProgram->name, "two");
}

TEST_F(PresetManagerTest, ABankBlockCutShortIsReadAsFarAsItGoes) {
    ChunkBytes whole = slotRecords(0, "zero", 0.1f);
    const ChunkBytes two = slotRecords(2, "two", 0.3f);
    whole.raw(two.bytes.data(), two.bytes.size());
    const std::vector<uint8_t> good = state(34, 2, 1, 150, whole);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int lastValueRead; // of slot 2, the current slot
    };
    // The good chunk is 49 + 2 × 680 = 1409 bytes. Taking off 100 = 3 × 32 + 4 bytes removes value
    // records 13 to 15 of slot 2 and the last 4 bytes of record 12, so only values 0 to 11 are
    // taken.
    const Case cases[] = {
        // Slot 2's last four value records are cut away, the 12th of them in the middle.
        {"records cut off", std::vector<uint8_t>(good.begin(), good.end() - 100), 11},
        // More records announced than the block holds: all there are are read.
        {"count beyond the records", state(51, 2, 1, 150, whole), 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KVSPresetManager& m = manager();
        *m.currentProgram = makeProgram("Mine", 0.4f);
        m.bypass = 0;
        ASSERT_TRUE(m.setStateChunk(c.bytes.data(), int(c.bytes.size())));
        EXPECT_STREQ(m.currentProgram->name, "two");
        for (int i = 0; i < 16; ++i) {
            const float expected =
                i <= c.lastValueRead ? 0.3f + 0.01f * float(i) : m.defaultsProgram.values[i];
            EXPECT_EQ(m.currentProgram->values[i], expected) << i;
        }
        EXPECT_STREQ(m.bank[0].name, "zero");
        // Header fields are applied even when the records are cut short.
        EXPECT_EQ(m.bypass, 1);
        EXPECT_EQ(m.zoomPercent, 150);
    }
}

TEST_F(PresetManagerTest, StateReadKeepsTheUndoRing) {
    KVSPresetManager& m = manager();
    ManualTickClock clock;
    // One edit goes through storeParameter first so the undo ring has moved; the state read must
    // leave its cursor there.
    m.storeParameter(3, 0.9);
    const int cursor = m.undoRing.cursor;
    const auto bytes = state(0, 0, 0, 100, ChunkBytes());
    ASSERT_TRUE(m.setStateChunk(bytes.data(), int(bytes.size())));
    EXPECT_EQ(m.undoRing.cursor, cursor);
}

TEST(PresetManagerOwner, WithoutOwnerAStateIsRefused) {
    PresetHome home;
    // With a null owner the manager is still created and can write its own state.
    KVSPresetManager* m = createPresetManager(nullptr);
    ASSERT_NE(m, nullptr);
    const uint8_t* chunk = nullptr;
    const int size = m->getStateChunk(&chunk);
    // 2089 is the 49 bytes before the records plus 2040, three times the 680 bytes of a
    // slotRecords block.
    ASSERT_EQ(size, 2089);
    const std::vector<uint8_t> bytes(chunk, chunk + size);
    // Without an owner, even the manager's own chunk is refused.
    EXPECT_FALSE(m->setStateChunk(bytes.data(), size));
    m->pushProgramToHost(m->currentProgram); // nothing to push to, nothing happens
    // The manager from createPresetManager belongs to the caller and is deleted here.
    delete m;
}
