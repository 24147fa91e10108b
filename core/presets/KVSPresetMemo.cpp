/*
 * Stores and reads the one-program memo through the user settings store. storePresetMemo turns the
 * program into a chunk with writeProgramChunk and writes it as one binary value. loadPresetMemo
 * reads those bytes back and hands them to readMemoChunk. A missing store or value counts as
 * missing; any other read failure, or a value above kMaxPresetFileBytes, counts as refused.
 */
#include "core/presets/KVSPresetMemo.h"

#include <string>
#include <vector>

#include "core/KVSSettingsStore.h"
#include "core/presets/KVSPresetChunk.h"
#include "core/presets/KVSPresetReaders.h"
#include "platform/SettingsStore.h"

bool storePresetMemo(const KVSPresetManager* manager, const KVSProgram& program) {
    std::vector<uint8_t> chunk;
    // A chunk of zero or negative length is not written, so the earlier memo stays.
    if (writeProgramChunk(manager, chunk, &program) <= 0)
        return false;
    return ostrel::platform::userSettings().writeBinary(kSettingsMemoName, chunk.data(), chunk.size()) ==
           ostrel::platform::SettingsStatus::ok;
}

KVSMemoStatus loadPresetMemo(KVSProgram* memo) {
    using ostrel::platform::SettingsStatus;
    if (!memo)
        return KVSMemoStatus::refused;
    std::string bytes;
    const SettingsStatus status = ostrel::platform::userSettings().readBinary(kSettingsMemoName, bytes);
    if (status == SettingsStatus::noStore || status == SettingsStatus::noValue)
        return KVSMemoStatus::missing;
    // Any other status, or a memo above kMaxPresetFileBytes, is refused before it is parsed.
    if (status != SettingsStatus::ok || bytes.size() > size_t(kMaxPresetFileBytes))
        return KVSMemoStatus::refused;
    return readMemoChunk(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()), memo)
               ? KVSMemoStatus::pasted
               : KVSMemoStatus::refused;
}
