/*
 * Finds the user's home, config and documents folders from the environment, the password database
 * and the user-dirs file. It also offers small folder helpers: type checks, creation of a folder
 * with its parents, and listing. documentsFolder builds on configFolder and homeFolder. It reads
 * the user-dirs file through readWholeFile, capped at 65536 bytes.
 */
#include "platform/Folders.h"

#include "platform/AtomicFile.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ostrel::platform {
namespace {

std::string absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    // A relative or missing value counts as unset and gives an empty string.
    return (v && v[0] == '/') ? std::string(v) : std::string();
}

// The value of NAME="..." in a user-dirs.dirs file, with the shell escapes that file may use.
bool userDirsValue(const std::string& text, const char* key, std::string& value) {
    const std::size_t keyLength = std::strlen(key);
    std::size_t pos = 0;
    // Scans line by line: blanks at the start are skipped, and the first line with KEY=" and a
    // closing quote wins. A line without a closing quote is passed over. Example:
    // XDG_DOCUMENTS_DIR="$HOME/My \"Docs\"" gives $HOME/My "Docs".
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::size_t i = pos;
        while (i < end && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // The length test keeps i + keyLength + 1 inside the line before those characters are
        // read.
        if (end - i > keyLength + 1 && text.compare(i, keyLength, key) == 0 && text[i + keyLength] == '=' &&
            text[i + keyLength + 1] == '"') {
            std::string v;
            bool closed = false;
            for (std::size_t j = i + keyLength + 2; j < end; ++j) {
                const char c = text[j];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character literally, so an escaped quote does not
                // close the value; a backslash at the line's end is kept as is.
                if (c == '\\' && j + 1 < end) {
                    v += text[++j];
                    continue;
                }
                v += c;
            }
            if (closed) {
                value = v;
                return true;
            }
        }
        pos = end + 1;
    }
    return false;
}

} // namespace

std::string homeFolder() {
    std::string home = absoluteEnv("HOME");
    if (!home.empty())
        return home;
    // sysconf may answer -1 when no limit is known; 16384 bytes is used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* result = nullptr;
    // Only an absolute pw_dir is accepted; otherwise the answer is an empty string.
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && result->pw_dir[0] == '/')
        return result->pw_dir;
    return std::string();
}

std::string configFolder() {
    std::string config = absoluteEnv("XDG_CONFIG_HOME");
    if (!config.empty())
        return config;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

std::string documentsFolder() {
    const std::string home = homeFolder();
    const std::string config = configFolder();
    std::string text, value;
    if (!config.empty() && readWholeFile(config + "/user-dirs.dirs", text, 65536) == 0 &&
        userDirsValue(text, "XDG_DOCUMENTS_DIR", value)) {
        // "$HOME" must stand alone or be followed by '/': "$HOME/Docs" becomes home + "/Docs".
        // "$HOMEX" is neither this nor absolute, so it falls to the default.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            if (!home.empty())
                return home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            return value;
        }
    }
    // With no usable entry the default is home/Documents, or empty without a home.
    return home.empty() ? std::string() : home + "/Documents";
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool createFolders(const std::string& path, unsigned mode) {
    if (path.empty())
        return false;
    // An existing folder answers true without any mkdir.
    if (isFolder(path))
        return true;
    // Each level from the top; a level that exists (or appears meanwhile) is fine.
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Each pass cuts the path at the next slash; the last pass finds none, and substr then
        // takes the whole path. For "/a/b" the levels are "/a", then "/a/b". A doubled slash
        // yields a level ending in '/', which is skipped.
        pos = path.find('/', pos + 1);
        const std::string level = path.substr(0, pos);
        if (level.empty() || level.back() == '/')
            continue;
        // EEXIST is accepted even when the level is a file; the isFolder check at the end then
        // answers false.
        if (::mkdir(level.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return false;
    }
    return isFolder(path);
}

bool listFolder(const std::string& path, std::vector<FolderEntry>& out, std::size_t maxEntries) {
    out.clear();
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return false;
    const int dirFd = ::dirfd(dir);
    // Stops quietly at maxEntries. Entries come in readdir's order, "." and ".." included.
    while (out.size() < maxEntries) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e)
            break;
        FolderEntry entry;
        entry.name = e->d_name;
        // A link or an entry of unknown type is looked up with fstatat, following links from the
        // folder's descriptor; a dangling link counts as no folder.
        if (e->d_type == DT_DIR) {
            entry.isFolder = true;
        } else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            entry.isFolder = ::fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        out.push_back(std::move(entry));
    }
    ::closedir(dir);
    // False only when the folder cannot be opened.
    return true;
}

} // namespace ostrel::platform
