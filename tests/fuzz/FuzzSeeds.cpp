// Writes the seed corpus of the fuzz targets: valid chunks of every kind the readers take.
//   fuzz_make_seeds <corpus folder>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "FuzzSupport.h"
#include "core/presets/KVSPresetChunk.h"

namespace {

// Creates the folder on every call and ignores mkdir's result, so an existing folder is fine.
// mkdir makes one level only, which is why main creates the root before the target folders. If the
// file cannot be opened, that seed is skipped without a message.
void save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    ::mkdir(folder.c_str(), 0777);
    FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!f)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Takes the chunk by value and swaps each whole 4-byte group from byte 5 on; a tail shorter than
// four bytes stays as it is. For 13 bytes the groups start at 5 and 9, and 13 ends the loop. The
// chunk needs at least four bytes for the first two swaps.
std::vector<uint8_t> bigEndianCopy(std::vector<uint8_t> chunk) {
    // Code in text order, every 32-bit field after the kind byte reversed.
    std::swap(chunk[0], chunk[3]);
    std::swap(chunk[1], chunk[2]);
    for (size_t at = 5; at + 4 <= chunk.size(); at += 4) {
        std::swap(chunk[at], chunk[at + 3]);
        std::swap(chunk[at + 1], chunk[at + 2]);
    }
    return chunk;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    ::mkdir(root.c_str(), 0777);
    ostrel::test::FuzzHost host;
    host.controller = createProductController(&host);
    host.manager = createPresetManager(&host);

    KVSProgram program = host.manager->bank[5];
    std::vector<uint8_t> chunk;
    writeProgramChunk(host.manager, chunk, &program);
    const std::vector<uint8_t> be = bigEndianCopy(chunk);
    std::vector<uint8_t> legacy = chunk;
    // The same bytes with only the kind byte after the four-byte code changed.
    legacy[4] = kChunkKindLegacy;
    std::vector<uint8_t> kvts = chunk;
    // Stored in the order in which the chunk keeps its own code in its first four bytes, which
    // bigEndianCopy reverses into text order.
    const uint8_t kvtsCode[4] = {'S', 'T', 'V', 'K'};
    std::copy(kvtsCode, kvtsCode + 4, kvts.begin());

    for (const char* target : {"fuzz_file_readers", "fuzz_memo_reader"}) {
        save(root + "/" + target, "program.kvs", chunk);
        save(root + "/" + target, "program-big-endian.kvs", be);
    }
    save(root + "/fuzz_file_readers", "legacy.kvs", legacy);
    save(root + "/fuzz_file_readers", "kvts.kvs", kvts);

    const uint8_t* state = nullptr;
    const int size = host.manager->getStateChunk(&state);
    // A state cut inside slot 1's records: read as far as it goes.
    const int cut = 1000;
    save(root + "/fuzz_state_reader", "state.bin", std::vector<uint8_t>(state, state + size));
    save(root + "/fuzz_state_reader", "cut.bin", std::vector<uint8_t>(state, state + cut));
    void* full = nullptr;
    const int fullSize = host.controller->getState(&full);
    const uint8_t* fullBytes = static_cast<const uint8_t*>(full);
    save(root + "/fuzz_controller_state", "state.bin", std::vector<uint8_t>(fullBytes, fullBytes + fullSize));
    // The first size bytes of the controller state, that is the full state cut to the length of
    // the manager's own chunk.
    save(root + "/fuzz_controller_state", "older.bin", std::vector<uint8_t>(fullBytes, fullBytes + size));
    save(root + "/fuzz_controller_state", "cut.bin", std::vector<uint8_t>(fullBytes, fullBytes + cut));
    // One byte short of the full state, so the part after the manager chunk is incomplete.
    save(root + "/fuzz_controller_state", "extension-cut.bin",
         std::vector<uint8_t>(fullBytes, fullBytes + fullSize - 1));
    // The host lives on the stack, but the controller and manager it points to are deleted here.
    delete host.controller;
    delete host.manager;
    return 0;
}
