#pragma once
// Shared pieces of the preset and controller tests: a host stand-in that records every edit, a
// temporary home with a Documents folder, a hand-driven tick clock, and a byte writer for chunks
// built from the format's offsets (independent of the code under test).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TempHome.h"
#include "core/KVSMasterController.h"
#include "core/KVSProgram.h"

class KVSPresetManager;
class KVSOstrelController;

namespace ostrel::test {

// Routes edits the way the adapters do: program parameters to the manager's storeParameter,
// id 45 to its bypass, everything to the product controller's parameterChanged. Nested edits
// (an edit made while one is being handled) are ignored, as the VST 3 adapter does.
class FakeMasterController : public KVSMasterController {
public:
    FakeMasterController();
    ~FakeMasterController() override;

    // Creates the controller (which pushes its defaults) and then the manager, as the adapters do.
    void createProductObjects(bool withController = true, bool withManager = true);
    void destroyProductObjects();

    void editParameter(int id, double value) override;
    int writeSetting(int index, double value) override;
    int readSetting(int index, double* value) override;
    bool sendToProcessor(const void* data, int size) override;
    KVSPresetManager* getPresetManager() override { return manager; }
    KVSBaseParametersController* getParametersController() override;
    KVSBaseEditor* getEditor() override { return nullptr; }

    KVSPresetManager* manager = nullptr;
    KVSOstrelController* controller = nullptr;
    std::vector<std::pair<int, double>> edits;
    double values[128] = {};

private:
    bool inEdit = false;
};

// A temporary home (HOME, XDG_CONFIG_HOME) with an empty Documents folder.
class PresetHome {
public:
    PresetHome();
    std::string documents() const { return home.documents(); }
    std::string userFolder() const { return documents() + "/KorvalisAudio/User Presets/KVS Ostrel"; }
    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> readBytes(const std::string& path);

    TempHome home;
};

// Replaces the platform tick clock while alive.
class ManualTickClock {
public:
    ManualTickClock();
    ~ManualTickClock();
    void advance(uint32_t ms) { now += ms; }
    uint32_t now = 1000;
};

// Little- or big-endian byte writer for hand-made chunks.
class ChunkBytes {
public:
    explicit ChunkBytes(bool bigEndian = false) : bigEndian(bigEndian) {}
    ChunkBytes& u8(uint8_t v);
    ChunkBytes& i32(int32_t v);
    ChunkBytes& f32(float v);
    ChunkBytes& raw(const void* data, size_t size);
    ChunkBytes& zeros(size_t count);
    // The product code as written on this byte order ("w7zQ"), or in text order ("Qz7w").
    ChunkBytes& code();
    // A 41-byte header.
    ChunkBytes& header(uint8_t kind, int32_t recordCount, int32_t currentSlot, int32_t dataSize,
                       int32_t bypass = 0, int32_t zoom = 100);
    // Records of the format: a 168-byte program record and a 32-byte parameter record.
    ChunkBytes& programRecord(int32_t slot, const char* name);
    // The same with the 24 bytes of the name field as given, terminator or not.
    ChunkBytes& programRecordWithField(int32_t slot, const char* nameField);
    ChunkBytes& parameterRecord(int32_t slot, int32_t index, float value);
    // A whole one-program chunk (kind 36 unless given) with the given values for ids 0..15.
    ChunkBytes& programChunk(const char* name, const float* values, uint8_t kind = 36);

    std::vector<uint8_t> bytes;
    bool bigEndian;
};

KVSProgram makeProgram(const char* name, float base);

// The damaged preset files a user folder may hold, none of which gives a program: each kind is
// made at a path (which must not exist yet).
struct DamagedPresetFile {
    const char* kind;
    void (*make)(const std::string& path);
};
const std::vector<DamagedPresetFile>& damagedPresetFiles();

} // namespace ostrel::test
