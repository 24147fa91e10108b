// Byte layout of the preset chunk: golden bytes written out from the format's offsets.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PresetTestSupport.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetChunk.h"

using namespace ostrel::test;

namespace {

// Little-endian int at an offset.
int32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // Assembles the four bytes low first, whatever the host order. The result is cast to int32_t
    // so signed fields read correctly.
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}

// Reinterprets the bits of the little-endian int as a float.
float leFloat(const std::vector<uint8_t>& b, size_t at) {
    const int32_t bits = le32(b, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::vector<uint8_t> floatBytes(float f) {
    uint8_t b[4];
    // Bytes are in host order; on this little-endian host they match the chunk's encoding.
    std::memcpy(b, &f, 4); // this machine is little-endian
    return {b[0], b[1], b[2], b[3]};
}

} // namespace

// A program chunk is a 41-byte header, a 168-byte program record and sixteen 32-byte parameter
// records: 41 + 168 + 512 = 721. The header's 680 data bytes are 168 + 512, and its 17 records are
// 1 + 16. Bypass and zoom come from the manager.
TEST(PresetChunk, ProgramChunkHasTheFormatsBytes) {
    PresetHome home;
    FakeMasterController host;
    host.createProductObjects(false, true);
    host.manager->bypass = 1;
    host.manager->zoomPercent = 150;

    KVSProgram program = {};
    std::strcpy(program.name, "Golden");
    for (int i = 0; i < 16; ++i)
        program.values[i] = float(i) / 16.0f;

    std::vector<uint8_t> chunk;
    ASSERT_EQ(writeProgramChunk(host.manager, chunk, &program), 721);
    ASSERT_EQ(chunk.size(), 721u);

    const std::vector<uint8_t> header = {
        'w',  '7',  'z',  'Q',  // code, little-endian
        0x24,                   // kind 36
        0x00, 0x00, 0x00, 0x02, // version 0x02000000
        0x10, 0x00, 0x00, 0x00, // 16 parameters per program
        0x11, 0x00, 0x00, 0x00, // 17 records
        0x00, 0x00, 0x00, 0x00, // current slot 0
        0xA8, 0x02, 0x00, 0x00, // 680 data bytes
        0x0D, 0x00, 0x00, 0x00, // constant 13
        0x01, 0x00, 0x00, 0x00, // bypass
        0x96, 0x00, 0x00, 0x00, // zoom 150 %
        0x00, 0x00, 0x00, 0x00, // reserved
    };
    EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 41), header);

    // Int 0, then 156, then slot 0, then the name from offset 12, zero-padded to 168 bytes. 156
    // equals the record length minus 12.
    std::vector<uint8_t> programRecord = {0, 0, 0, 0,   0x9C, 0,   0,   0,   0,
                                          0, 0, 0, 'G', 'o',  'l', 'd', 'e', 'n'};
    programRecord.resize(168, 0);
    EXPECT_EQ(std::vector<uint8_t>(chunk.begin() + 41, chunk.begin() + 209), programRecord);

    for (int i = 0; i < 16; ++i) {
        // Int 1, then 20 (again the length minus 12), slot 0 and the parameter index, eight zero
        // bytes, the float value at offset 24 and four trailing zeros.
        std::vector<uint8_t> record = {1,          0, 0, 0, 0x14, 0, 0, 0, 0, 0, 0, 0,
                                       uint8_t(i), 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0};
        const auto value = floatBytes(float(i) / 16.0f);
        record.insert(record.end(), value.begin(), value.end());
        record.insert(record.end(), 4, 0);
        const size_t at = 209 + 32 * size_t(i);
        EXPECT_EQ(std::vector<uint8_t>(chunk.begin() + long(at), chunk.begin() + long(at) + 32), record)
            << "record " << i;
    }
}

// A null manager and program write nothing and return 0.
TEST(PresetChunk, NullProgramProducesNothing) {
    std::vector<uint8_t> chunk = {1, 2, 3};
    EXPECT_EQ(writeProgramChunk(nullptr, chunk, nullptr), 0);
}

// The state chunk is an 8-byte prefix (0,0,0,2 and the code), then a 41-byte header whose kind
// byte is 56, then three 680-byte slots: 8 + 41 + 2040 = 2089. The header counts 3 x 17 = 51
// records.
TEST(PresetChunk, StateChunkHasPrefixAndThreeSlots) {
    PresetHome home;
    FakeMasterController host;
    host.createProductObjects(false, true);
    KVSPresetManager& m = *host.manager;
    m.bypass = 1;
    m.zoomPercent = 200;
    *m.currentProgram = makeProgram("Current", 0.25f);
    m.bank[1] = makeProgram("Slot one", 0.1f);
    m.bank[2] = makeProgram("Slot two", 0.2f);

    const uint8_t* data = nullptr;
    ASSERT_EQ(m.getStateChunk(&data), 2089);
    const std::vector<uint8_t> s(data, data + 2089);

    EXPECT_EQ(std::vector<uint8_t>(s.begin(), s.begin() + 13),
              (std::vector<uint8_t>{0, 0, 0, 2, 'w', '7', 'z', 'Q', 'w', '7', 'z', 'Q', 56}));
    EXPECT_EQ(le32(s, 8 + 5), 0x02000000);
    EXPECT_EQ(le32(s, 8 + 9), 16);
    EXPECT_EQ(le32(s, 8 + 13), 51);   // 3 x (1 + 16) records
    EXPECT_EQ(le32(s, 8 + 17), 0);    // current slot
    EXPECT_EQ(le32(s, 8 + 21), 2040); // 3 x 680
    EXPECT_EQ(le32(s, 8 + 25), 13);
    EXPECT_EQ(le32(s, 8 + 29), 1);
    EXPECT_EQ(le32(s, 8 + 33), 200);
    EXPECT_EQ(le32(s, 8 + 37), 0);

    // Records start at 49; each slot takes 680 bytes.
    const char* names[3] = {"Current", "Slot one", "Slot two"};
    const float bases[3] = {0.25f, 0.1f, 0.2f};
    for (int slot = 0; slot < 3; ++slot) {
        const size_t program = 49 + 680 * size_t(slot);
        EXPECT_EQ(le32(s, program), 0);
        EXPECT_EQ(le32(s, program + 4), 156);
        EXPECT_EQ(le32(s, program + 8), slot);
        EXPECT_STREQ(reinterpret_cast<const char*>(&s[program + 12]), names[slot]);
        for (int i = 0; i < 16; ++i) {
            const size_t p = program + 168 + 32 * size_t(i);
            EXPECT_EQ(le32(s, p), 1);
            EXPECT_EQ(le32(s, p + 4), 20);
            EXPECT_EQ(le32(s, p + 8), slot);
            EXPECT_EQ(le32(s, p + 12), i);
            // makeProgram's values step by 0.03125 from their base, a power of two, so the float
            // sums match exactly.
            EXPECT_EQ(leFloat(s, p + 24), bases[slot] + 0.03125f * float(i));
        }
    }
    // The current program went into slot 0 of the bank.
    EXPECT_STREQ(m.bank[0].name, "Current");
}

// ChunkBytes builds the same header in either byte order. After swapChunkHeader, every byte from
// offset 4 on matches the little-endian build, while the first four stay as the big-endian build
// wrote them. decodeChunkHeader with true reads the big-endian fields directly.
TEST(PresetChunk, HeaderSwapReversesTheIntFieldsOnly) {
    ChunkBytes le(false), be(true);
    le.header(36, 17, 2, 680, 1, 125);
    be.header(36, 17, 2, 680, 1, 125);
    std::vector<uint8_t> swapped = be.bytes;
    swapChunkHeader(swapped.data());
    // Code stays in text order, kind stays; every int now reads little-endian.
    EXPECT_EQ(std::vector<uint8_t>(swapped.begin(), swapped.begin() + 4),
              (std::vector<uint8_t>{'Q', 'z', '7', 'w'}));
    EXPECT_EQ(std::vector<uint8_t>(swapped.begin() + 4, swapped.end()),
              std::vector<uint8_t>(le.bytes.begin() + 4, le.bytes.end()));

    const KVSPresetChunkHeader h = decodeChunkHeader(be.bytes.data(), true);
    EXPECT_EQ(h.recordCount, 17);
    EXPECT_EQ(h.currentSlot, 2);
    EXPECT_EQ(h.dataSize, 680);
    EXPECT_EQ(h.bypass, 1);
    EXPECT_EQ(h.zoomPercent, 125);
}

// The code read in text order is little-endian and reversed is big-endian. "STVK" passes only when
// legacy codes are accepted, and its reversal or a case change stays foreign even then.
TEST(PresetChunk, CodesAreClassifiedByByteOrder) {
    struct Case {
        const char* bytes;
        bool acceptLegacy;
        KVSCodeOrder expected;
    };
    const Case cases[] = {
        {"w7zQ", false, kCodeLittleEndian}, {"Qz7w", false, kCodeBigEndian}, {"STVK", false, kCodeForeign},
        {"STVK", true, kCodeLittleEndian},  {"KVTS", true, kCodeForeign},    {"w7zq", true, kCodeForeign},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyChunkCode(reinterpret_cast<const uint8_t*>(c.bytes), c.acceptLegacy), c.expected)
            << c.bytes;
}
