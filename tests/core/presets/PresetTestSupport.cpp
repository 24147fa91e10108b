#include "PresetTestSupport.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "core/KVSOstrelController.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/KVSSettingsStore.h"
#include "platform/Clock.h"

namespace ostrel::test {

FakeMasterController::FakeMasterController() = default;

FakeMasterController::~FakeMasterController() {
    // Deletes both product objects, so a test that never calls destroyProductObjects still frees
    // them.
    destroyProductObjects();
}

void FakeMasterController::createProductObjects(bool withController, bool withManager) {
    // Passing false for either flag leaves that pointer null, and editParameter then skips routing
    // to that object.
    if (withController)
        controller = createProductController(this);
    if (withManager)
        manager = createPresetManager(this);
}

void FakeMasterController::destroyProductObjects() {
    // Each pointer is deleted and then nulled, so a second call, or the later one from the
    // destructor, deletes nothing twice.
    delete controller;
    controller = nullptr;
    delete manager;
    manager = nullptr;
}

void FakeMasterController::editParameter(int id, double value) {
    // Guards against re-entry: if the controller or manager calls editParameter while handling an
    // edit, that nested edit is dropped and appears neither in edits nor in values.
    if (inEdit)
        return;
    inEdit = true;
    edits.emplace_back(id, value);
    // values covers only ids 0..127; other ids are still logged in edits and forwarded.
    if (id >= 0 && id < 128)
        values[id] = value;
    if (controller)
        controller->parameterChanged(id, value);
    if (manager) {
        // Only ids flagged as program parameters are written into the manager's current program.
        if (getParameterFlags(id) & kParamFlagProgram)
            manager->storeParameter(id, value);
        if (id == kParamBypass)
            manager->bypass = int(value + 0.5);
    }
    inEdit = false;
}

int FakeMasterController::writeSetting(int index, double value) {
    return writeRegistrySetting(index, value);
}

int FakeMasterController::readSetting(int index, double* value) {
    return readRegistrySetting(index, value);
}

// Processor messages are dropped but reported as sent.
bool FakeMasterController::sendToProcessor(const void*, int) {
    return true;
}

KVSBaseParametersController* FakeMasterController::getParametersController() {
    return controller;
}

PresetHome::PresetHome() {
    std::filesystem::create_directories(documents());
}

void PresetHome::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Creates any missing parent folders, so a file inside the user folder can be written before
    // that folder exists.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> PresetHome::readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a missing or unreadable path yields an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ManualTickClock::ManualTickClock() {
    // The hook captures this, so the clock object must outlive every read of the tick; the
    // destructor removes the hook.
    ostrel::platform::setTickClockHook([this] { return now; });
}

ManualTickClock::~ManualTickClock() {
    // Installing an empty function takes the hook away again.
    ostrel::platform::setTickClockHook({});
}

ChunkBytes& ChunkBytes::u8(uint8_t v) {
    bytes.push_back(v);
    return *this;
}

ChunkBytes& ChunkBytes::i32(int32_t v) {
    const uint32_t u = uint32_t(v);
    // Bytes are split low first, and big-endian output takes them in reverse: 16 becomes 10 00 00
    // 00 little-endian and 00 00 00 10 big-endian.
    const uint8_t le[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    for (int i = 0; i < 4; ++i)
        bytes.push_back(bigEndian ? le[3 - i] : le[i]);
    return *this;
}

ChunkBytes& ChunkBytes::f32(float v) {
    int32_t bits;
    // Copies the float's bit pattern so it is written in the same byte order as an integer; 1.0f
    // writes the bits 0x3F800000.
    std::memcpy(&bits, &v, 4);
    return i32(bits);
}

ChunkBytes& ChunkBytes::raw(const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
    return *this;
}

ChunkBytes& ChunkBytes::zeros(size_t count) {
    bytes.insert(bytes.end(), count, 0);
    return *this;
}

ChunkBytes& ChunkBytes::code() {
    // Each byte order writes its own fixed four code bytes.
    return raw(bigEndian ? "Qz7w" : "w7zQ", 4);
}

ChunkBytes& ChunkBytes::header(uint8_t kind, int32_t recordCount, int32_t currentSlot, int32_t dataSize,
                               int32_t bypass, int32_t zoom) {
    code();
    u8(kind);
    // Code (4) plus kind (1) plus nine 32-bit fields (36) gives the 41-byte header. After the kind
    // come a fixed 0x02000000, 16, record count, current slot, data size, 13, bypass, zoom and a
    // zero.
    i32(0x02000000)
        .i32(16)
        .i32(recordCount)
        .i32(currentSlot)
        .i32(dataSize)
        .i32(13)
        .i32(bypass)
        .i32(zoom)
        .i32(0);
    return *this;
}

ChunkBytes& ChunkBytes::programRecord(int32_t slot, const char* name) {
    char field[24] = {};
    // At most 23 characters go into the zeroed field, so the 24th byte always remains a
    // terminator.
    std::strncpy(field, name, 23);
    return programRecordWithField(slot, field);
}

ChunkBytes& ChunkBytes::programRecordWithField(int32_t slot, const char* nameField) {
    // Tag 0, size 156 and the slot (12 bytes), then 24 name bytes and 132 zeros: 168 bytes in all.
    i32(0).i32(156).i32(slot);
    raw(nameField, 24);
    return zeros(132);
}

ChunkBytes& ChunkBytes::parameterRecord(int32_t slot, int32_t index, float value) {
    // Tag 1, size 20, slot and index (16 bytes), 8 zeros, the value and 4 zeros: 32 bytes.
    i32(1).i32(20).i32(slot).i32(index);
    zeros(8);
    f32(value);
    return zeros(4);
}

ChunkBytes& ChunkBytes::programChunk(const char* name, const float* values, uint8_t kind) {
    // Declares 17 records (one program plus 16 parameters) and a data size of 680 = 168 + 16 x 32,
    // so the whole chunk is 41 + 680 = 721 bytes.
    header(kind, 17, 0, 680);
    programRecord(0, name);
    for (int i = 0; i < 16; ++i)
        parameterRecord(0, i, values[i]);
    return *this;
}

KVSProgram makeProgram(const char* name, float base) {
    KVSProgram p = {};
    // p starts zeroed and at most 23 characters are copied, so the name is always terminated.
    std::strncpy(p.name, name, 23);
    for (int i = 0; i < 16; ++i)
        p.values[i] = base + 0.03125f * float(i);
    return p;
}

const std::vector<DamagedPresetFile>& damagedPresetFiles() {
    // Built once on the first call and reused afterwards; each maker needs a path that does not
    // exist yet.
    static const std::vector<DamagedPresetFile> files = {
        {"empty",
         [](const std::string& path) {
             PresetHome::writeBytes(path, {});
         }},
        {"cut short",
         [](const std::string& path) {
             float values[16] = {};
             std::vector<uint8_t> bytes = ChunkBytes().programChunk("cut", values).bytes;
             // Keeps only 30 bytes, fewer than the 41-byte header.
             bytes.resize(30);
             PresetHome::writeBytes(path, bytes);
         }},
        {"negative record count",
         [](const std::string& path) {
             // A header alone, declaring -1 records and 680 data bytes, with no records after it.
             PresetHome::writeBytes(path, ChunkBytes().header(36, -1, 0, 680).bytes);
         }},
        {"no parameter 0",
         [](const std::string& path) {
             ChunkBytes c;
             // Two records with no value for index 0; the declared 200 bytes equal 168 + 32.
             c.header(36, 2, 0, 200).programRecord(0, "no power").parameterRecord(0, 3, 0.5f);
             PresetHome::writeBytes(path, c.bytes);
         }},
        {"foreign code",
         [](const std::string& path) {
             // The same 721-byte length as a full one-program chunk, but filled with 'x', so its
             // first four bytes match neither code.
             PresetHome::writeBytes(path, std::vector<uint8_t>(721, 'x'));
         }},
        {"FIFO",
         [](const std::string& path) {
             ::mkfifo(path.c_str(), 0600);
         }},
        {"link to a device",
         [](const std::string& path) {
             // A symbolic link to a device node instead of a regular file.
             std::filesystem::create_symlink("/dev/null", path);
         }},
        {"link loop",
         [](const std::string& path) {
             // The link names its own file name, which resolves within the same folder, so
             // following it loops.
             std::filesystem::create_symlink(std::filesystem::path(path).filename(), path);
         }},
    };
    return files;
}

} // namespace ostrel::test
