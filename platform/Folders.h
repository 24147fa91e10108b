#pragma once
// Per-user folders and directory access. Our own layer: only what the product uses (the home,
// configuration and Documents folders; creating every missing level of a folder; listing a
// folder's entries). Paths are UTF-8 byte strings as the file system takes them. The folders
// follow the environment on every call (HOME, XDG_CONFIG_HOME, the user-dirs.dirs file), so tests
// point them at a temporary folder.
#include <cstddef>
#include <string>
#include <vector>

namespace ostrel::platform {

// $HOME when it is an absolute path, else the home of the password database; "" when neither.
std::string homeFolder();
// $XDG_CONFIG_HOME when absolute, else home + "/.config"; "" without a home.
std::string configFolder();
// The XDG documents folder: XDG_DOCUMENTS_DIR of <config>/user-dirs.dirs ("$HOME/..." or an
// absolute path), else home + "/Documents"; "" without a home.
std::string documentsFolder();

bool isFolder(const std::string& path);
bool isFile(const std::string& path);

// Creates every missing level of `path` (permissions `mode`, less the umask). True when the path
// is a folder afterwards, also when it existed already.
bool createFolders(const std::string& path, unsigned mode = 0777);

struct FolderEntry {
    std::string name;
    bool isFolder = false; // a directory, or a link to one
};

// The entries of a folder in the system's order, "." and ".." included as the system lists them,
// at most maxEntries. False (and `out` empty) when the folder cannot be read.
bool listFolder(const std::string& path, std::vector<FolderEntry>& out, std::size_t maxEntries = 4096);

} // namespace ostrel::platform
