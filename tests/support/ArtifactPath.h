#pragma once
// Pictures the tests keep for people to look at go to <build>/artifacts/. A test that keeps one
// links ostrel_test_artifacts, which says where that folder is.
#include <sys/stat.h>

#include <string>

namespace ostrel::test {

// Where an artifact of this name goes; the folder is made when it is missing.
inline std::string artifactPath(const std::string& name) {
    ::mkdir(OSTREL_ARTIFACTS_DIR, 0755);
    return std::string(OSTREL_ARTIFACTS_DIR) + "/" + name;
}

} // namespace ostrel::test
