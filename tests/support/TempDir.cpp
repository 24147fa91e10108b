/*
 * Makes and removes the temporary folders that the tests use, and backs TempDir, which owns one
 * such folder from construction to destruction. It can also list the entries of that folder and
 * give tests a device that swallows writes.
 */
#include "TempDir.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ostrel::test {

std::string makeTempFolder(const std::string& kind) {
    std::error_code ec;
    // When no system temporary folder can be found, /tmp is used.
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    const std::string pattern =
        (ec ? std::filesystem::path("/tmp") : base).string() + "/ostrel-" + kind + "-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, zero-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return ::mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

void removeTempFolder(const std::string& path) {
    if (path.empty())
        return;
    std::error_code ignored;
    // A test may have left read-only folders behind: make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            ::chmod(it->path().c_str(), 0700);
    std::filesystem::remove_all(path, ignored);
}

TempDir::TempDir() : dirPath(makeTempFolder("test")) {}

TempDir::~TempDir() {
    removeTempFolder(dirPath);
}

std::string TempDir::listing(const std::string& folder) const {
    std::set<std::string> sorted;
    // No error_code is passed here, so a missing folder throws std::filesystem::filesystem_error.
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? dirPath : file(folder)))
        sorted.insert(entry.path().filename().string());
    std::string names;
    for (const std::string& name : sorted)
        names += name + " ";
    return names;
}

std::string TempDir::nullDevice() const {
    if (::geteuid() != 0)
        return "/dev/null";
    const std::string node = file("null");
    // Device number (1, 3) is the Linux null device. When mknod fails, the result is the empty
    // string.
    return ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? node : std::string();
}

} // namespace ostrel::test
