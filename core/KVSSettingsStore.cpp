#include "core/KVSSettingsStore.h"

#include "platform/SettingsStore.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
using ostrel::platform::SettingsStatus;

// Settings files are little-endian on every machine.
void floatToBytes(float f, unsigned char bytes[4]) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

float floatFromBytes(const unsigned char bytes[4]) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes[i]) << (8 * i);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
} // namespace

void getSettingValueName(int index, char* out) { std::snprintf(out, 32, "KVSOstrel: %d", index); }

int readRegistrySetting(int index, double* value) {
    char name[32];
    getSettingValueName(index, name);
    std::string bytes;
    const SettingsStatus status = ostrel::platform::userSettings().readBinary(name, bytes);
    if (status == SettingsStatus::noValue) return 0;   // the store opened; the value is missing
    if (status != SettingsStatus::ok) return static_cast<int>(status);
    if (bytes.size() == 4 && value) {
        const float f = floatFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()));
        if (f >= 0.0f && f <= 1.0f) *value = static_cast<double>(f);
    }
    return 0;
}

int writeRegistrySetting(int index, double value) {
    char name[32];
    getSettingValueName(index, name);
    unsigned char bytes[4];
    floatToBytes(static_cast<float>(value), bytes);
    return static_cast<int>(ostrel::platform::userSettings().writeBinary(name, bytes, 4));
}
