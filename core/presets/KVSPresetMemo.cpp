#include "core/presets/KVSPresetMemo.h"

#include <string>
#include <vector>

#include "core/KVSSettingsStore.h"
#include "core/presets/KVSPresetChunk.h"
#include "core/presets/KVSPresetReaders.h"
#include "platform/SettingsStore.h"

bool storePresetMemo(const KVSPresetManager* manager, const KVSProgram& program) {
    std::vector<uint8_t> chunk;
    if (writeProgramChunk(manager, chunk, &program) <= 0)
        return false;
    return ostrel::platform::userSettings().writeBinary(kSettingsMemoName, chunk.data(), chunk.size()) ==
           ostrel::platform::SettingsStatus::ok;
}

bool loadPresetMemo(KVSProgram* memo) {
    if (!memo)
        return false;
    std::string bytes;
    if (ostrel::platform::userSettings().readBinary(kSettingsMemoName, bytes) !=
        ostrel::platform::SettingsStatus::ok)
        return false;
    if (bytes.size() > size_t(kMaxPresetFileBytes))
        return false;
    return readMemoChunk(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()), memo);
}
