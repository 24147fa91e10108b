#pragma once
// A temporary home (HOME, XDG_CONFIG_HOME) for the life of a benchmark program: the plug-in reads
// and writes per-user settings, which must not touch the user's own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace ostrel::bench {

class BenchHome {
public:
    BenchHome() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/ostrel-bench-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data()))
            return;
        path = name.data();
        ::setenv("HOME", path.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
    }
    ~BenchHome() {
        if (path.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

private:
    std::string path;
};

} // namespace ostrel::bench
