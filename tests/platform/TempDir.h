#pragma once
// A fresh directory for one test, removed with everything in it afterwards.
#include <filesystem>
#include <set>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ostrel::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-test-XXXXXX").string();
        dirPath = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!dirPath.empty())
            std::filesystem::remove_all(dirPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return dirPath + "/" + name; }
    // Names of the entries (of a sub-folder, when given), sorted.
    std::string listing(const std::string& folder = "") const {
        std::set<std::string> sorted;
        for (const auto& e : std::filesystem::directory_iterator(folder.empty() ? dirPath : file(folder)))
            sorted.insert(e.path().filename().string());
        std::string names;
        for (const std::string& name : sorted)
            names += name + " ";
        return names;
    }
    const std::string& path() const { return dirPath; }

    // A character device that swallows what is written, for tests of writers meeting one. As root
    // it is a private node of /dev/null's kind in this folder, so a faulty writer can never replace
    // the system's own; otherwise /dev/null itself, which a faulty writer cannot replace. Empty
    // when root may not make device nodes here.
    std::string nullDevice() const {
        if (::geteuid() != 0)
            return "/dev/null";
        const std::string node = file("null");
        return ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? node : std::string();
    }

private:
    std::string dirPath;
};

} // namespace ostrel::test
