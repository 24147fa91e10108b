#include "platform/SettingsStore.h"

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace ostrel::platform {
namespace {

// The first line of every file is this word and the version; a file with a higher version reads as
// newerFormat, one with a lower version as corrupt.
constexpr const char* kMagic = "KVS-SETTINGS";
constexpr int kVersion = 1;
constexpr const char* kHex = "0123456789abcdef";

// Printable ASCII other than blank and '%'. Blank, newline and '%' are always escaped, so an
// encoded token never holds the separator used by splitBlanks or by the lines, and decoding is
// unambiguous.
bool plainByte(unsigned char c) {
    return c >= '!' && c <= '~' && c != '%';
}

// Every other byte becomes '%' followed by the lower-case hex of its high and low nibble. For
// example, a blank (0x20) becomes "%20" and byte 0xC3 becomes "%c3".
void appendPercent(std::string& out, const std::string& bytes) {
    for (unsigned char c : bytes) {
        if (plainByte(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

// Accepts upper-case digits as well, although the writers only emit lower-case; anything else
// gives -1.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Refuses a '%' without two hex digits after it. For example, "%4" at the end fails because i + 2
// = 2 is not below the size 2. It also refuses any raw byte the encoder would have escaped, so a
// blank or '\r' inside a token makes the file corrupt. An empty token decodes to an empty text.
bool decodePercent(const std::string& token, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < token.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if (c == '%') {
            if (i + 2 >= token.size())
                return false;
            const int hi = hexDigit(token[i + 1]), lo = hexDigit(token[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (plainByte(c)) {
            out += static_cast<char>(c);
        } else {
            return false;
        }
    }
    return true;
}

// Takes two digits per byte. An odd length or a non-hex digit fails, and an empty token gives an
// empty value.
bool decodeHex(const std::string& token, std::string& out) {
    if (token.size() % 2 != 0)
        return false;
    out.clear();
    out.reserve(token.size() / 2);
    for (std::size_t i = 0; i < token.size(); i += 2) {
        const int hi = hexDigit(token[i]), lo = hexDigit(token[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// A decimal count without sign or leading zeros, at most 9 digits.
bool parseCount(const std::string& s, long& value) {
    // Nine digits keep the value at or below 999999999, which fits any long. A leading zero is
    // refused, so "0" is the only spelling of zero.
    if (s.empty() || s.size() > 9 || (s.size() > 1 && s[0] == '0'))
        return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Splits at each single blank and always yields at least one token. Two blanks in a row give an
// empty token between them, and "string a " gives "string", "a" and "" — the form an empty value
// is written in.
std::vector<std::string> splitBlanks(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', start);
        tokens.push_back(line.substr(start, blank == std::string::npos ? blank : blank - start));
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    return tokens;
}

// Requires a name of 1 to 255 bytes and a value of at most 65536 bytes; both decoding and writing
// apply this check.
bool withinLimits(const std::string& name, const SettingsValue& value) {
    return !name.empty() && name.size() <= kSettingsMaxNameBytes &&
           value.bytes.size() <= kSettingsMaxValueBytes;
}

// values is cleared first, so it is empty on every answer except ok. A missing file or folder
// means no store yet. EFBIG, EISDIR and EINVAL count as corrupt, so a write keeps that file aside;
// any other error number is an I/O error.
SettingsStatus loadFile(const std::string& path, SettingsMap& values) {
    values.clear();
    if (path.empty())
        return SettingsStatus::noStore;
    std::string text;
    const int rc = readWholeFile(path, text, kSettingsMaxFileBytes);
    if (rc == ENOENT || rc == ENOTDIR)
        return SettingsStatus::noStore;
    if (rc == EFBIG || rc == EISDIR || rc == EINVAL)
        return SettingsStatus::corrupt;
    if (rc != 0)
        return SettingsStatus::ioError;
    return decodeSettings(text, values);
}

// Holds an exclusive flock on a separate lock file from construction to destruction. Each write
// renames a new file over the settings file, so a lock on the old settings file would not exclude
// a writer that opened the new one. The lock file is created with mode 0600 and is never removed.
class LockFile {
public:
    LockFile(const std::string& path, int timeoutMs) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0) {
            lockStatus = SettingsStatus::ioError;
            return;
        }
        // Poll instead of blocking, so a stuck writer elsewhere cannot hang the UI forever.
        for (int waited = 0;; waited += 5) {
            // Tries every 5 ms. With the default 5000 ms that is up to 1001 attempts, the last at
            // waited = 5000, before lockTimeout; a timeout of 0 or less gives a single attempt.
            // Any error other than a held lock or an interruption ends in ioError.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                lockStatus = SettingsStatus::ok;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            if (waited >= timeoutMs) {
                lockStatus = SettingsStatus::lockTimeout;
                return;
            }
            timespec pause{0, 5 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
        lockStatus = SettingsStatus::ioError;
    }
    ~LockFile() {
        if (fd >= 0)
            ::close(fd); // releases the lock
    }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    SettingsStatus status() const { return lockStatus; }

private:
    int fd = -1;
    // Stays ioError unless the lock was taken, so a failed open or lock is reported through
    // status().
    SettingsStatus lockStatus = SettingsStatus::ioError;
};

// Keeps an unreadable file under a free name "<file>.corrupt-N" before a new file replaces it.
bool keepCorruptFile(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string backup = path + ".corrupt-" + std::to_string(n);
        struct stat st {};
        if (::lstat(backup.c_str(), &st) == 0)
            continue;
        if (errno != ENOENT)
            return false;
        return ::rename(path.c_str(), backup.c_str()) == 0;
    }
    return false;
}

// Empty unless setUserSettingsPath set it; as a function-local static it is initialised on first
// use.
std::string& pathOverride() {
    static std::string path;
    return path;
}

} // namespace

// The "unknown" after the switch answers a value that is none of the enumerators, such as one cast
// from an int.
const char* settingsStatusText(SettingsStatus status) {
    switch (status) {
        case SettingsStatus::ok: return "ok";
        case SettingsStatus::noStore: return "no settings file";
        case SettingsStatus::noValue: return "no such value";
        case SettingsStatus::corrupt: return "settings file unreadable";
        case SettingsStatus::newerFormat: return "settings file of a later version";
        case SettingsStatus::tooLarge: return "value too large";
        case SettingsStatus::ioError: return "file system error";
        case SettingsStatus::lockTimeout: return "settings file busy";
        case SettingsStatus::badName: return "bad value name";
    }
    return "unknown";
}

// The map's order sorts the lines by name bytes. For example, a string "x y" named "a" gives
// "KVS-SETTINGS 1\nstring a x%20y\nend 1\n", and binary bytes 0x01 0xff give "01ff". The end count
// is the number of value lines, which decodeSettings checks.
std::string encodeSettings(const SettingsMap& values) {
    std::string out = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    for (const auto& [name, value] : values) {
        out += value.type == SettingsType::binary ? "binary " : "string ";
        appendPercent(out, name);
        out += ' ';
        if (value.type == SettingsType::binary) {
            for (unsigned char c : value.bytes) {
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        } else {
            appendPercent(out, value.bytes);
        }
        out += '\n';
    }
    out += "end " + std::to_string(values.size()) + "\n";
    return out;
}

// Decodes into a local map and moves it into values only at the end, so any failure leaves values
// empty.
SettingsStatus decodeSettings(const std::string& text, SettingsMap& values) {
    values.clear();
    SettingsMap read;
    // A final newline is required so the last line is known to be whole; it also means every
    // search for '\n' below succeeds.
    if (text.empty() || text.back() != '\n')
        return SettingsStatus::corrupt;

    std::size_t pos = 0;
    bool first = true, ended = false;
    while (pos < text.size()) {
        const std::size_t eol = text.find('\n', pos);
        const std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (ended)
            return SettingsStatus::corrupt; // nothing may follow "end"
        const std::vector<std::string> t = splitBlanks(line);

        if (first) {
            first = false;
            long version = 0;
            // The header needs exactly two tokens. A version that is not a plain count is corrupt,
            // a higher one is newerFormat so that a write leaves the file alone, and a lower one
            // (0) is corrupt.
            if (t.size() != 2 || t[0] != kMagic || !parseCount(t[1], version))
                return SettingsStatus::corrupt;
            if (version > kVersion)
                return SettingsStatus::newerFormat;
            if (version != kVersion)
                return SettingsStatus::corrupt;
            continue;
        }
        // A two-token "end" line is checked before the value lines, which have three tokens. Its
        // count must equal the number of values read: a file that lost a line has "end 3" after 2
        // values and is corrupt.
        if (t.size() == 2 && t[0] == "end") {
            long count = 0;
            if (!parseCount(t[1], count) || static_cast<std::size_t>(count) != read.size())
                return SettingsStatus::corrupt;
            ended = true;
            continue;
        }
        // A 257th value line is refused before it is decoded, so decoding never yields more than
        // kSettingsMaxValues values.
        if (t.size() != 3 || read.size() >= kSettingsMaxValues)
            return SettingsStatus::corrupt;
        std::string name;
        SettingsValue value;
        if (!decodePercent(t[1], name))
            return SettingsStatus::corrupt;
        if (t[0] == "binary") {
            value.type = SettingsType::binary;
            if (!decodeHex(t[2], value.bytes))
                return SettingsStatus::corrupt;
        } else if (t[0] == "string") {
            value.type = SettingsType::string;
            if (!decodePercent(t[2], value.bytes))
                return SettingsStatus::corrupt;
        } else {
            return SettingsStatus::corrupt;
        }
        // An empty or too long name, a too long value, or a name seen twice makes the whole file
        // corrupt, not just that line.
        if (!withinLimits(name, value) || read.count(name))
            return SettingsStatus::corrupt;
        read.emplace(std::move(name), std::move(value));
    }
    // Without the end line, for example a file holding only the header, the file is taken as cut
    // short.
    if (!ended)
        return SettingsStatus::corrupt;
    values = std::move(read);
    return SettingsStatus::ok;
}

SettingsStore::SettingsStore(std::string filePath) : filePath(std::move(filePath)) {}

// Each read loads the whole file again; nothing is kept between calls.
SettingsStatus SettingsStore::readAll(SettingsMap& values) const {
    return loadFile(filePath, values);
}

// Returns the bytes whatever the stored type is.
SettingsStatus SettingsStore::readBinary(const std::string& name, std::string& bytes) const {
    SettingsMap values;
    const SettingsStatus status = loadFile(filePath, values);
    if (status != SettingsStatus::ok)
        return status;
    const auto it = values.find(name);
    if (it == values.end())
        return SettingsStatus::noValue;
    bytes = it->second.bytes;
    return SettingsStatus::ok;
}

SettingsStatus SettingsStore::readString(const std::string& name, std::string& text) const {
    SettingsMap values;
    const SettingsStatus status = loadFile(filePath, values);
    if (status != SettingsStatus::ok)
        return status;
    const auto it = values.find(name);
    if (it == values.end() || it->second.type != SettingsType::string)
        return SettingsStatus::noValue;
    text = it->second.bytes;
    return SettingsStatus::ok;
}

// The size is checked before anything is copied. Size 0 stores an empty value and never reads
// data.
SettingsStatus SettingsStore::writeBinary(const std::string& name, const void* data, std::size_t size) {
    if (size > kSettingsMaxValueBytes)
        return SettingsStatus::tooLarge;
    SettingsValue value;
    value.type = SettingsType::binary;
    if (size > 0) {
        if (!data)
            return SettingsStatus::tooLarge;
        value.bytes.assign(static_cast<const char*>(data), size);
    }
    return write(name, std::move(value));
}

SettingsStatus SettingsStore::writeString(const std::string& name, const std::string& text) {
    SettingsValue value;
    value.type = SettingsType::string;
    value.bytes = text;
    return write(name, std::move(value));
}

// The name, the limits and the path are checked first, then the folders, lock, load, change and
// replace follow in that order; each failure returns before the settings file is replaced.
SettingsStatus SettingsStore::write(const std::string& name, SettingsValue value) {
    if (name.empty())
        return SettingsStatus::badName;
    if (!withinLimits(name, value))
        return SettingsStatus::tooLarge;
    if (filePath.empty())
        return SettingsStatus::ioError;

    // Parent folders are created with mode 0700 before the lock, because the lock file lives in
    // the same folder. A path with no slash, or one directly under /, needs no folder created.
    const std::size_t slash = filePath.rfind('/');
    if (slash != std::string::npos && slash > 0 && !createFolders(filePath.substr(0, slash), 0700))
        return SettingsStatus::ioError;

    // The lock is held until write returns, across the load, the encoding and the replace.
    LockFile lock(filePath + ".lock", lockTimeoutMs);
    if (lock.status() != SettingsStatus::ok)
        return lock.status();

    // Read-modify-write under the lock: another process's values written meanwhile stay.
    SettingsMap values;
    const SettingsStatus status = loadFile(filePath, values);
    if (status == SettingsStatus::corrupt) {
        // Only a regular file is kept aside, beside the end of a link; a device takes the new
        // file in place and anything else is refused by the write below.
        WriteTarget target;
        if (findWriteTarget(filePath, target) != 0)
            return SettingsStatus::ioError;
        if (target.kind == WriteTargetKind::regular && !keepCorruptFile(target.path))
            return SettingsStatus::ioError;
        // The corrupt content is dropped; the new file holds only the value being written.
        values.clear();
    } else if (status != SettingsStatus::ok && status != SettingsStatus::noStore) {
        return status; // newer format or unreadable: never written over
    }

    const bool isNew = values.find(name) == values.end();
    // Replacing an existing value is still allowed at 256 values; only a new name beyond the limit
    // is refused.
    if (isNew && values.size() >= kSettingsMaxValues)
        return SettingsStatus::tooLarge;
    values[name] = std::move(value);
    const std::string text = encodeSettings(values);
    // The limit applies to the whole encoded text. Hex doubles binary data, so a full 65536-byte
    // binary value takes 131072 bytes: seven such values fit in 1 MiB, while an eighth gives
    // tooLarge.
    if (text.size() > kSettingsMaxFileBytes)
        return SettingsStatus::tooLarge;

    if (writeFileAtomically(filePath, text.data(), text.size(), AtomicWrite::replace, 0600) != 0)
        return SettingsStatus::ioError;
    return SettingsStatus::ok;
}

// An empty path, when there is no configuration folder, makes reads answer noStore and writes
// ioError.
std::string userSettingsPath() {
    if (!pathOverride().empty())
        return pathOverride();
    const std::string config = configFolder();
    if (config.empty())
        return std::string();
    return config + "/Korvalis-works/KVSOstrel.settings";
}

void setUserSettingsPath(const std::string& path) {
    pathOverride() = path;
}

SettingsStore userSettings() {
    return SettingsStore(userSettingsPath());
}

} // namespace ostrel::platform
