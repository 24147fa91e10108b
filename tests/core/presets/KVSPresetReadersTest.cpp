// The readers of the preset chunk: each path's value rules, byte orders, old layout, and staying
// inside the bytes it was given.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "PresetTestSupport.h"
#include "core/KVSParameterTable.h"
#include "core/presets/KVSPresetChunk.h"
#include "core/presets/KVSPresetFiles.h"
#include "core/presets/KVSPresetReaders.h"

using namespace ostrel::test;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sixteen distinct in-range values, so the index each read comes from can be told apart.
const float kValues[16] = {0.9f,  0.3f, 0.05f, 0.6f, 0.25f, 0.4f, 0.45f, 0.55f,
                           0.65f, 0.7f, 0.35f, 1.0f, 0.75f, 0.5f, 0.2f,  0.8f};

// Every value is 0.123 and the name is "before"; neither appears in kValues, so any field a reader
// writes shows.
KVSProgram untouched() {
    KVSProgram p = {};
    std::strcpy(p.name, "before");
    for (float& v : p.values)
        v = 0.123f;
    return p;
}

// The memory readers, as one signature.
enum class Reader {
    installed,
    builtIn,
    memo
};

// Sends the bytes to the chosen reader; the closing return false is reached only for a value
// outside the enum.
bool readWith(Reader reader, const std::vector<uint8_t>& bytes, KVSProgram* io) {
    const int size = int(bytes.size());
    switch (reader) {
        case Reader::installed: return importLegacyPresetBytes(bytes.data(), size, io);
        case Reader::builtIn: return readPresetFileBytes(bytes.data(), size, false, io);
        case Reader::memo: return readMemoChunk(bytes.data(), size, io);
    }
    return false;
}

// A 721-byte program chunk named "Read me" holding kValues with one index replaced; bigEndian sets
// ChunkBytes's byte order.
std::vector<uint8_t> chunkWithValue(int index, float value, bool bigEndian = false) {
    float values[16];
    std::memcpy(values, kValues, sizeof values);
    values[index] = value;
    ChunkBytes c(bigEndian);
    c.programChunk("Read me", values);
    return c.bytes;
}

} // namespace

TEST(PresetReaders, EveryReaderTakesAWholeChunk) {
    for (Reader reader : {Reader::installed, Reader::builtIn, Reader::memo}) {
        KVSProgram p = untouched();
        ASSERT_TRUE(readWith(reader, chunkWithValue(3, 0.6f), &p));
        EXPECT_STREQ(p.name, "Read me");
        for (int i = 0; i < 16; ++i) {
            // The installed file reader never takes parameter 1 from a file.
            const float expected =
                reader == Reader::installed && i == 1 ? float(getParameterDefault(1)) : kValues[i];
            EXPECT_EQ(p.values[i], expected) << "reader " << int(reader) << " value " << i;
        }
    }
}

TEST(PresetReaders, EachPathHandlesBadValuesItsOwnWay) {
    struct Case {
        Reader reader;
        int index;
        float value;
        float expected;    // value taken for index
        bool memoRestored; // the memo walk restored the program
    };
    // The installed reader puts the default in place of NaN, 2.0 and -0.5, and always for
    // parameter 1. The built-in reader defaults NaN and 1.5 but keeps parameter 1. The memo turns
    // NaN into 0, yet for -0.5 or 1.01 it puts back the whole program as it was.
    const float d3 = float(getParameterDefault(3));
    const float d1 = float(getParameterDefault(1));
    const Case cases[] = {
        {Reader::installed, 3, kNaN, d3, false},  {Reader::installed, 3, 2.0f, d3, false},
        {Reader::installed, 3, -0.5f, d3, false}, {Reader::installed, 1, 0.9f, d1, false},
        {Reader::builtIn, 3, kNaN, d3, false},    {Reader::builtIn, 3, 1.5f, d3, false},
        {Reader::builtIn, 1, 0.9f, 0.9f, false},  {Reader::memo, 4, kNaN, 0.0f, false},
        {Reader::memo, 4, -0.5f, 0.123f, true},   {Reader::memo, 4, 1.01f, 0.123f, true},
        {Reader::memo, 1, 0.9f, 0.9f, false},
    };
    for (const Case& c : cases) {
        KVSProgram p = untouched();
        // The return value is ignored; only the stored value and the restore matter here.
        readWith(c.reader, chunkWithValue(c.index, c.value), &p);
        EXPECT_EQ(p.values[c.index], c.expected) << "reader " << int(c.reader) << " index " << c.index;
        if (c.memoRestored) {
            // The whole program is as it was before the paste began.
            const KVSProgram before = untouched();
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        }
    }
}

TEST(PresetReaders, BigEndianChunksAreSwappedWhereSupported) {
    // A big-endian chunk is swapped by all three readers, checked on the name and on values 3 and
    // 15.
    const std::vector<uint8_t> be = chunkWithValue(3, 0.6f, true);
    for (Reader reader : {Reader::installed, Reader::builtIn, Reader::memo}) {
        KVSProgram p = untouched();
        ASSERT_TRUE(readWith(reader, be, &p)) << int(reader);
        EXPECT_STREQ(p.name, "Read me");
        EXPECT_EQ(p.values[3], 0.6f);
        EXPECT_EQ(p.values[15], kValues[15]);
    }
}

TEST(PresetReaders, CodesAndKindsEachReaderAccepts) {
    struct Case {
        const char* code;
        uint8_t kind;
        bool installed, builtIn, memo; // whether the reader takes the chunk
    };
    // Each case overwrites the four code bytes and the kind at byte 4; 0.6 at index 3 shows the
    // chunk was read, since untouched() holds 0.123. Only "w7zQ" with kind 36 passes all three
    // readers; the installed reader also takes "STVK" and kinds 56 and 99.
    const Case cases[] = {
        {"w7zQ", 36, true, true, true},    {"STVK", 36, true, false, false}, // 'KVTS' little-endian
        {"KVTS", 36, false, false, false}, {"abcd", 36, false, false, false},
        {"w7zQ", 56, true, false, false},  {"w7zQ", 99, true, false, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = chunkWithValue(3, 0.6f);
        std::memcpy(bytes.data(), c.code, 4);
        bytes[4] = c.kind;
        const bool expected[3] = {c.installed, c.builtIn, c.memo};
        const Reader readers[3] = {Reader::installed, Reader::builtIn, Reader::memo};
        for (int r = 0; r < 3; ++r) {
            KVSProgram p = untouched();
            readWith(readers[r], bytes, &p);
            EXPECT_EQ(p.values[3] == 0.6f, expected[r])
                << c.code << " kind " << int(c.kind) << " reader " << r;
        }
    }
}

TEST(PresetReaders, BankBlockRecordsAllLandInOneProgramForTheInstalledReader) {
    ChunkBytes c;
    // A kind-56 block of four records, 2 × (168 + 32) = 400 bytes of data.
    c.header(56, 4, 0, 2 * (168 + 32));
    c.programRecord(0, "first").parameterRecord(0, 3, 0.25f);
    c.programRecord(2, "last").parameterRecord(2, 3, 0.75f);
    KVSProgram p = untouched();
    ASSERT_TRUE(importLegacyPresetBytes(c.bytes.data(), int(c.bytes.size()), &p));
    // The installed reader ignores slot numbers: slot 2's records come later and overwrite slot
    // 0's.
    EXPECT_STREQ(p.name, "last");
    EXPECT_EQ(p.values[3], 0.75f);
}

TEST(PresetReaders, OldLayoutIsConverted) {
    ChunkBytes c;
    // Kind 34 with five records: the name, then four values, in 168 + 4 × 32 bytes.
    c.header(34, 5, 0, 168 + 4 * 32);
    c.programRecord(0, "Old one");
    c.parameterRecord(0, 0, 0.8f)
        .parameterRecord(0, 1, 0.5f)
        .parameterRecord(0, 9, 0.25f)
        .parameterRecord(0, 3, 0.4f);
    KVSProgram p = untouched();
    ASSERT_TRUE(importLegacyPresetBytes(c.bytes.data(), int(c.bytes.size()), &p));
    EXPECT_STREQ(p.name, "Old one");
    EXPECT_EQ(p.values[0], 0.8f);
    EXPECT_FLOAT_EQ(p.values[1], 4.0f / 9.0f); // snapped to ninths
    EXPECT_FLOAT_EQ(p.values[9], 1.0f / 3.0f); // asin(sqrt(0.25)) / (pi/2)
    EXPECT_EQ(p.values[3], 0.4f);
    // Value 13 becomes 0 though the file never names it, while 11, 12, 14 and 15 take their
    // defaults.
    EXPECT_EQ(p.values[13], 0.0f);
    for (int id : {11, 12, 14, 15})
        EXPECT_EQ(p.values[id], float(getParameterDefault(id))) << id;
    // Absent from the file: the parameter's default, never the "missing" marker or NaN.
    for (int id : {2, 4, 5, 6, 7, 8, 10})
        EXPECT_EQ(p.values[id], float(getParameterDefault(id))) << id;
}

TEST(PresetReaders, OldLayoutWithoutValuesKeepsDefaults) {
    ChunkBytes c;
    // A single record: the name, with no values.
    c.header(34, 1, 0, 168);
    c.programRecord(0, "Name only");
    KVSProgram p = untouched();
    ASSERT_TRUE(importLegacyPresetBytes(c.bytes.data(), int(c.bytes.size()), &p));
    for (int id = 0; id < 16; ++id) {
        // Every value ends as a real, non-negative number.
        EXPECT_FALSE(std::isnan(p.values[id])) << id;
        EXPECT_GE(p.values[id], 0.0f) << id;
    }
    EXPECT_EQ(p.values[9], float(getParameterDefault(9)));
    EXPECT_EQ(p.values[1], float(getParameterDefault(1)));
}

TEST(PresetReaders, OldLayoutReportsAnOutOfRangeValue) {
    ChunkBytes c;
    c.header(34, 2, 0, 168 + 32);
    c.programRecord(0, "Broken").parameterRecord(0, 3, 7.0f);
    KVSProgram p = untouched();
    // The error text goes to stdout, so it is captured there.
    testing::internal::CaptureStdout();
    importLegacyPresetBytes(c.bytes.data(), int(c.bytes.size()), &p);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("!!! Legacy preset loading error !!!"),
              std::string::npos);
    // The out-of-range 7.0 is replaced by parameter 3's default.
    EXPECT_EQ(p.values[3], float(getParameterDefault(3)));
}

TEST(PresetReaders, WalksStayInsideTheBytesGiven) {
    // Each damaged chunk: the walk must end without reading past the buffer (checked by the
    // sanitizers), and what came before the damage is kept.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        float expected3; // value 3 after reading with the built-in reader
    };
    std::vector<Case> cases;
    {
        ChunkBytes c; // header claims far more records and data than present
        // The header claims 1,000,000 records and 0x7FFFFFFF bytes of data, but only one value is
        // present; 0.6 is still read.
        c.header(36, 1000000, 0, 0x7FFFFFFF).programRecord(0, "x").parameterRecord(0, 3, 0.6f);
        cases.push_back({"huge counts", c.bytes, 0.6f});
    }
    {
        ChunkBytes c; // a record with a negative size stops the walk
        // The -12 size stops the walk, so the later 0.9 is never reached.
        c.header(36, 3, 0, 200)
            .parameterRecord(0, 3, 0.6f)
            .i32(1)
            .i32(-12)
            .i32(0)
            .zeros(20)
            .parameterRecord(0, 3, 0.9f);
        cases.push_back({"negative size", c.bytes, 0.6f});
    }
    {
        ChunkBytes c; // a parameter record too small to hold its value
        // The second record's size of 4 cannot hold a value, so the walk stops with the earlier
        // 0.6.
        c.header(36, 2, 0, 100).parameterRecord(0, 3, 0.6f).i32(1).i32(4).i32(0).i32(3);
        cases.push_back({"short record", c.bytes, 0.6f});
    }
    {
        ChunkBytes c; // the last record is cut off by the end of the data
        // The second record loses its last 10 bytes, so 0.9 is not taken.
        c.header(36, 2, 0, 64).parameterRecord(0, 3, 0.6f).parameterRecord(0, 3, 0.9f);
        c.bytes.resize(c.bytes.size() - 10);
        cases.push_back({"cut record", c.bytes, 0.6f});
    }
    {
        ChunkBytes c; // zero-sized records of an unknown type: bounded by the count
        // A count of 0x7FFFFFFF with 100 zero-size records whose first field is 7: nothing is
        // taken, so value 3 stays 0.123.
        c.header(36, 0x7FFFFFFF, 0, 1200);
        for (int i = 0; i < 100; ++i)
            c.i32(7).i32(0).i32(0);
        cases.push_back({"empty records", c.bytes, 0.123f});
    }
    {
        ChunkBytes c; // negative record count: nothing to read
        c.header(36, -1, 0, 32).parameterRecord(0, 3, 0.6f);
        cases.push_back({"negative count", c.bytes, 0.123f});
    }
    {
        ChunkBytes c; // header only, cut short
        // The header is cut to 20 of its 41 bytes.
        c.header(36, 17, 0, 680);
        c.bytes.resize(20);
        cases.push_back({"short header", c.bytes, 0.123f});
    }
    for (const Case& c : cases) {
        // All three readers run on every case so the sanitizers cover each walk, but only the
        // built-in result is checked.
        for (Reader reader : {Reader::installed, Reader::builtIn, Reader::memo}) {
            KVSProgram p = untouched();
            readWith(reader, c.bytes, &p);
            if (reader == Reader::builtIn) {
                EXPECT_EQ(p.values[3], c.expected3) << c.what;
            }
        }
    }
}

TEST(PresetReaders, NamesKeepAtMost23Characters) {
    ChunkBytes c;
    c.header(36, 1, 0, 168);
    // 26 letters with no terminator; the name array holds 23 of them and the terminator.
    c.programRecordWithField(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"); // no terminator in the field
    for (Reader reader : {Reader::installed, Reader::builtIn, Reader::memo}) {
        KVSProgram p = untouched();
        readWith(reader, c.bytes, &p);
        EXPECT_STREQ(p.name, "ABCDEFGHIJKLMNOPQRSTUVW") << int(reader);
    }
}

TEST(PresetReaders, TooShortOrForeignInputLeavesTheProgram) {
    // An empty buffer, the four code bytes alone, and nine bytes with a foreign code: every reader
    // returns false and leaves the program byte for byte.
    const std::vector<std::vector<uint8_t>> inputs = {
        {},
        {'w', '7', 'z', 'Q'},
        {'x', 'x', 'x', 'x', 36, 0, 0, 0, 0},
    };
    for (const auto& bytes : inputs)
        for (Reader reader : {Reader::installed, Reader::builtIn, Reader::memo}) {
            KVSProgram p = untouched();
            EXPECT_FALSE(readWith(reader, bytes, &p));
            const KVSProgram before = untouched();
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        }
    // The memo needs a whole header; files are read as far as they go.
    std::vector<uint8_t> cut = chunkWithValue(3, 0.6f);
    // 40 bytes is one short of the 41-byte header.
    cut.resize(40);
    KVSProgram p = untouched();
    EXPECT_FALSE(readMemoChunk(cut.data(), int(cut.size()), &p));
}

TEST(PresetReaders, FilesAreReadByFullPathAndReadOnly) {
    PresetHome home;
    // The path holds a space, and mode 0444 makes the file read-only, so both readers must open it
    // only for reading.
    const std::string path = home.home.root() + "/read only.kvs";
    PresetHome::writeBytes(path, chunkWithValue(3, 0.6f));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    KVSProgram a = untouched(), b = untouched();
    EXPECT_TRUE(importLegacyPreset(path.c_str(), 0, &a));
    EXPECT_TRUE(readPresetFile(path.c_str(), false, &b));
    EXPECT_EQ(a.values[3], 0.6f);
    EXPECT_EQ(b.values[3], 0.6f);

    // Missing files, folders and tiny files read as nothing.
    PresetHome::writeBytes(home.home.root() + "/tiny.kvs", {'w', '7', 'z', 'Q'});
    // A missing file, the folder itself, and a 4-byte file.
    for (const std::string& bad :
         {home.home.root() + "/missing.kvs", home.home.root(), home.home.root() + "/tiny.kvs"}) {
        KVSProgram p = untouched();
        EXPECT_FALSE(importLegacyPreset(bad.c_str(), 0, &p)) << bad;
        EXPECT_FALSE(readPresetFile(bad.c_str(), false, &p)) << bad;
        EXPECT_STREQ(p.name, "before");
    }
}

TEST(PresetReaders, AFileShorterThanItsHeaderClaimsIsReadAsFarAsItGoes) {
    PresetHome home;
    std::vector<uint8_t> bytes = chunkWithValue(3, 0.6f);
    // 41 + 168 + 5 × 32 = 369 bytes: the header still announces all the records, but only
    // parameters 0 to 4 are present.
    bytes.resize(41 + 168 + 32 * 5); // program record and parameters 0..4
    const std::string path = home.home.root() + "/short.kvs";
    PresetHome::writeBytes(path, bytes);
    KVSProgram p = untouched();
    ASSERT_TRUE(importLegacyPreset(path.c_str(), 0, &p));
    EXPECT_EQ(p.values[3], 0.6f);
    EXPECT_EQ(p.values[4], kValues[4]);
    // Parameter 5 keeps the 0.123 it had before, rather than a default as in the old layout.
    EXPECT_EQ(p.values[5], 0.123f);
}

TEST(PresetReaders, SavedFileReadsBack) {
    PresetHome home;
    const KVSProgram saved = makeProgram("Saved preset", 0.3f);
    std::vector<uint8_t> chunk;
    // With a null first argument, writeProgramChunk fills the vector and returns its size, 721.
    ASSERT_EQ(writeProgramChunk(nullptr, chunk, &saved), 721);
    const std::string path = home.home.root() + "/Saved preset.kvs";
    ASSERT_TRUE(writePresetFile(path.c_str(), chunk.data(), int(chunk.size())));

    KVSProgram builtIn = untouched();
    ASSERT_TRUE(readPresetFile(path.c_str(), false, &builtIn));
    // The built-in reader gives back the saved program byte for byte.
    EXPECT_EQ(std::memcmp(&builtIn, &saved, sizeof saved), 0);

    KVSProgram installed = untouched();
    ASSERT_TRUE(importLegacyPreset(path.c_str(), 0, &installed));
    EXPECT_STREQ(installed.name, saved.name);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(installed.values[i], i == 1 ? float(getParameterDefault(1)) : saved.values[i]) << i;

    double values[16] = {};
    char name[24] = {};
    // The values come back as doubles and the name into a 24-byte buffer.
    ASSERT_TRUE(loadPresetFileValues(path.c_str(), values, name));
    EXPECT_STREQ(name, "Saved preset");
    EXPECT_EQ(values[3], double(saved.values[3]));
}

// A record name fills all 24 bytes; the 24th is the terminator, and the two-byte character that
// the cut would split is left out whole.
TEST(PresetReaders, RecordNamesAreCutOnACharacterBoundary) {
    std::string field(22, 'n');
    field += "\xC3\xA9"; // bytes 22 and 23
    ChunkBytes c;
    // Two records: the name field and one value record at 0.5.
    c.header(36, 2, 0, 168 + 32);
    c.programRecordWithField(0, field.data());
    c.parameterRecord(0, 0, 0.5f);
    for (Reader reader : {Reader::installed, Reader::builtIn, Reader::memo}) {
        KVSProgram p = untouched();
        ASSERT_TRUE(readWith(reader, c.bytes, &p));
        // The name ends after the 22 'n's: the first byte of the pair is dropped along with the
        // second, not left as half a character.
        EXPECT_EQ(std::string(p.name), std::string(22, 'n'));
        EXPECT_EQ(p.name[23], 0);
    }
}
