/*
 * Hosts a VST 2.4 plug-in library: load opens it, and createEffect calls its entry point with the
 * static callback. The callback forwards each plug-in call to the newest live Host, which records
 * it and answers it. Time requests skip the recording and hand out a record placed at the end of a
 * readable page that is followed by an inaccessible one. getText reads text opcodes into a marked
 * buffer to see how far the plug-in wrote.
 */
#include "tools/vst2host/Vst2Host.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace ostrel::vst {

namespace {
// The callback has no Host argument, so it reaches its Host through this pointer. Each constructor
// installs its own Host, and the destructor puts back the one it replaced.
std::atomic<Host*> activeHost{nullptr};
using EntryPoint = AEffect* (*)(audioMasterCallback);
constexpr unsigned char kMark = 0xA5;
} // namespace

Host::Host() {
    const long page = sysconf(_SC_PAGESIZE);
    // Two pages are mapped, and the second is made inaccessible. The record ends at the last byte
    // of the first page: with 4096-byte pages it fills bytes 4008 to 4095. If mmap fails, time
    // stays null and time requests answer 0.
    pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        pages = nullptr;
    } else {
        mprotect(static_cast<char*>(pages) + page, page, PROT_NONE);
        time = reinterpret_cast<TimeRecord*>(static_cast<char*>(pages) + page - sizeof(TimeRecord));
        *time = TimeRecord{};
        time->sampleRate = 44100.0;
        time->tempo = 120.0;
        time->timeSigNumerator = 4;
        time->timeSigDenominator = 4;
    }
    previous = activeHost.exchange(this);
}

Host::~Host() {
    activeHost.store(previous);
    if (library)
        dlclose(library);
    if (pages)
        munmap(pages, 2 * sysconf(_SC_PAGESIZE));
}

bool Host::load(const std::string& path) {
    // RTLD_NOW resolves every symbol at once, so a missing one fails here with dlerror's text
    // rather than on first use.
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* e = dlerror();
        lastError = e ? e : "dlopen failed";
        return false;
    }
    return true;
}

AEffect* Host::createEffect(bool throughMain) {
    if (!library)
        return nullptr;
    auto entry = reinterpret_cast<EntryPoint>(dlsym(library, throughMain ? "main" : "VSTPluginMain"));
    if (!entry) {
        lastError = "no entry point";
        return nullptr;
    }
    return entry(&Host::callback);
}

void Host::closeEffect(AEffect* effect) {
    if (effect)
        dispatch(effect, effClose);
}

std::vector<HostCall> Host::calls() const {
    std::lock_guard<std::mutex> lock(callsMutex);
    return recorded;
}

// Filters a copy taken under the lock, so the plug-in can keep calling while this runs.
std::vector<HostCall> Host::callsOf(VstInt32 opcode) const {
    std::vector<HostCall> out;
    for (const HostCall& c : calls())
        if (c.opcode == opcode)
            out.push_back(c);
    return out;
}

void Host::clearCalls() {
    std::lock_guard<std::mutex> lock(callsMutex);
    recorded.clear();
}

void Host::setSizeWindowHandler(std::function<bool(int, int)> handler) {
    sizeWindow = std::move(handler);
}

VstIntPtr Host::callback(AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt) {
    Host* host = activeHost.load();
    return host ? host->answer(effect, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr Host::answer(AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt) {
    // Time requests come on the audio thread: answered without locking or allocating.
    if (opcode == audioMasterGetTime) {
        ++timeRequestCount;
        return timePresent.load() && time ? reinterpret_cast<VstIntPtr>(time) : 0;
    }
    {
        std::lock_guard<std::mutex> lock(callsMutex);
        recorded.push_back(HostCall{opcode, index, value, opt});
    }
    switch (opcode) {
        case audioMasterVersion: return versionAnswer.load();
        case audioMasterAutomate:
        case audioMasterBeginEdit:
        case audioMasterEndEdit: return 1;
        // The editor's size comes on the user-interface thread.
        case audioMasterSizeWindow: return !sizeWindow || sizeWindow(index, static_cast<int>(value)) ? 1 : 0;
        default: return 0;
    }
}

VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string getText(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, std::size_t* written,
                    VstIntPtr* result) {
    unsigned char buffer[256];
    // Every byte starts as kMark, and touched ends one past the last byte that differs. For
    // example, a plug-in writing "Hall" and its terminator leaves 5.
    std::memset(buffer, kMark, sizeof buffer);
    VstIntPtr r = dispatch(effect, opcode, index, value, buffer);
    if (result)
        *result = r;
    std::size_t touched = 0;
    for (std::size_t i = 0; i < sizeof buffer; ++i)
        if (buffer[i] != kMark)
            touched = i + 1;
    if (written)
        *written = touched;
    std::size_t length = strnlen(reinterpret_cast<char*>(buffer), sizeof buffer);
    // Without a terminator within the 256 bytes, the text comes back empty.
    return std::string(reinterpret_cast<char*>(buffer), length == sizeof buffer ? 0 : length);
}

} // namespace ostrel::vst
