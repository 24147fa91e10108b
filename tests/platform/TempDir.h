#pragma once
// A fresh directory for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>

#include <stdlib.h>

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-test-XXXXXX").string();
        mPath = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return mPath + "/" + name; }
    // Names of the entries, sorted.
    std::string listing() const {
        std::string names;
        for (const auto& e : std::filesystem::directory_iterator(mPath))
            names += e.path().filename().string() + " ";
        return names;
    }
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};
