/*
 * Reads and writes the numeric per-user settings as 4-byte little-endian floats in the platform
 * settings store, each under a value name built from its index.
 */
#include "core/KVSSettingsStore.h"

#include "core/presets/KVSPresetChunk.h"
#include "platform/SettingsStore.h"

#include <cstdio>
#include <string>

using ostrel::platform::SettingsStatus;

void getSettingValueName(int index, char* out) {
    std::snprintf(out, 32, "KVSOstrel: %d", index);
}

int readRegistrySetting(int index, double* value) {
    char name[32];
    getSettingValueName(index, name);
    std::string bytes;
    const SettingsStatus status = ostrel::platform::userSettings().readBinary(name, bytes);
    // A missing value is not an error: 0 is answered and *value keeps the caller's default.
    if (status == SettingsStatus::noValue)
        return 0; // the store opened; the value is missing
    if (status != SettingsStatus::ok)
        return static_cast<int>(status);
    if (bytes.size() == 4 && value) {
        // Little-endian on every machine, like the chunk fields.
        const float f = readChunkFloat(reinterpret_cast<const uint8_t*>(bytes.data()), false);
        // NaN fails both comparisons, so it is dropped like any value outside 0..1.
        if (f >= 0.0f && f <= 1.0f)
            *value = static_cast<double>(f);
    }
    return 0;
}

int writeRegistrySetting(int index, double value) {
    char name[32];
    getSettingValueName(index, name);
    uint8_t bytes[4];
    writeChunkFloat(bytes, static_cast<float>(value));
    return static_cast<int>(ostrel::platform::userSettings().writeBinary(name, bytes, 4));
}
