#pragma once
// Temporary folders for tests, benchmarks and fuzz targets: made fresh under the system's
// temporary folder, removed with everything in them afterwards.
#include <string>

namespace ostrel::test {

// A fresh folder <temporary folder>/ostrel-<kind>-XXXXXX that only its owner may enter; "" when
// none can be made.
std::string makeTempFolder(const std::string& kind);
// Removes the folder and everything in it, read-only sub-folders too; errors are ignored.
void removeTempFolder(const std::string& path);

// A fresh folder for one test, removed with everything in it afterwards. The path is empty when
// no folder could be made.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return dirPath + "/" + name; }
    // Names of the entries (of a sub-folder, when given), sorted, each followed by a blank.
    std::string listing(const std::string& folder = "") const;
    const std::string& path() const { return dirPath; }

    // A character device that swallows what is written, for tests of writers meeting one. As root
    // it is a private node of /dev/null's kind in this folder, so a faulty writer can never replace
    // the system's own; otherwise /dev/null itself, which a faulty writer cannot replace. Empty
    // when root may not make device nodes here.
    std::string nullDevice() const;

private:
    std::string dirPath;
};

} // namespace ostrel::test
