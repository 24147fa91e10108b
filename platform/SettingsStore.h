#pragma once
// Per-user settings: named binary and string values in one file, in place of a key of the
// system's settings database. Our own layer: only what the product uses (read a value, write a
// value). UI thread and module start-up only, never the audio thread (it does file I/O).
//
// The product's store is $XDG_CONFIG_HOME/Korvalis-works/KVSOstrel.settings (default
// ~/.config/...), see userSettings().
//
// - Reading creates nothing. A missing file reads as "no store"; a file that is not a settings
//   file of this format (torn by hand, foreign, larger than the limits) reads as "corrupt", a
//   settings file of a later format as "newer format": both give no values.
// - Writing creates the folder and the file on first use. Every write replaces the whole file
//   atomically (temporary file in the same folder, fsync, rename, fsync of the folder) under an
//   advisory lock (flock on "<file>.lock"), so two processes writing at once both keep their
//   values and a crash never leaves a torn or empty file.
// - A corrupt file is not overwritten blindly: it is kept as "<file>.corrupt-N" before the new
//   file takes its name. A file of a later format is never written over (status newerFormat).
// - A settings file that is a link, a device or a FIFO is treated as AtomicFile.h says: the link
//   stays and its target is written (a corrupt target is kept aside in the target's folder), a
//   device such as /dev/null swallows the values, a FIFO is refused (ioError).
//
// File format, version 1 (text, one value per line, tokens separated by one blank):
//     KVS-SETTINGS 1
//     binary <name> <hex bytes>
//     string <name> <text>
//     end <number of values>
// Names and texts are percent-encoded (every byte outside '!'..'~', and '%' itself, as %XX);
// binary data is lower-case hex. The closing "end" line proves the file whole.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace ostrel::platform {

enum class SettingsStatus : int {
    ok = 0,
    noStore = 2,      // no settings file (yet)
    noValue = 3,      // the file holds no value of that name (or not of the asked type)
    corrupt = 13,     // the file is no readable settings file
    newerFormat = 14, // written by a later version; read as empty, never overwritten
    tooLarge = 15,    // a name, value or the whole file beyond the limits
    ioError = 16,     // the file system refused (no home, no permission, disk full...)
    lockTimeout = 17, // another writer held the lock too long
    badName = 18,     // empty name
};

const char* settingsStatusText(SettingsStatus status);

enum class SettingsType {
    binary,
    string
};

struct SettingsValue {
    SettingsType type = SettingsType::binary;
    std::string bytes; // raw bytes; UTF-8 text for strings
    bool operator==(const SettingsValue& o) const { return type == o.type && bytes == o.bytes; }
};

using SettingsMap = std::map<std::string, SettingsValue>;

// Limits on what is read and written.
constexpr std::size_t kSettingsMaxNameBytes = 255;
constexpr std::size_t kSettingsMaxValueBytes = 65536;
constexpr std::size_t kSettingsMaxValues = 256;
constexpr std::size_t kSettingsMaxFileBytes = 1 << 20;

// The file's text for a set of values, and back (strict: anything unexpected is corrupt).
std::string encodeSettings(const SettingsMap& values);
SettingsStatus decodeSettings(const std::string& text, SettingsMap& values);

class SettingsStore {
public:
    explicit SettingsStore(std::string filePath);

    const std::string& path() const { return filePath; }

    // Every value of the file (empty unless the answer is ok).
    SettingsStatus readAll(SettingsMap& values) const;
    // The bytes of a value of either type (no type check, like the registry's query).
    SettingsStatus readBinary(const std::string& name, std::string& bytes) const;
    // A string value; a binary value of that name answers noValue.
    SettingsStatus readString(const std::string& name, std::string& text) const;

    SettingsStatus writeBinary(const std::string& name, const void* data, std::size_t size);
    SettingsStatus writeString(const std::string& name, const std::string& text);

    // How long a writer waits for another one's lock before giving up (lockTimeout).
    void setLockTimeoutMs(int ms) { lockTimeoutMs = ms; }

private:
    SettingsStatus write(const std::string& name, SettingsValue value);

    std::string filePath;
    int lockTimeoutMs = 5000;
};

// The product's per-user store. The path is taken from the environment on every call, unless
// setUserSettingsPath() fixed it (tests of other modules use that; "" goes back to the default).
SettingsStore userSettings();
std::string userSettingsPath();
void setUserSettingsPath(const std::string& path);

} // namespace ostrel::platform
