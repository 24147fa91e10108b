/*
 * Builds the version line shown in the configuration menu. The line combines fixed product, SDK
 * and architecture texts with a build stamp and format word that each adapter can replace at load.
 */
#include "gui/presetbar/KVSPluginVersion.h"

#include <cstdio>

#include "gui/engine/KVSTextCut.h"

namespace {

constexpr const char* kProductVersion = "1.0.1";
constexpr const char* kSdkVersion = "7.10.1";
constexpr const char* kArchitecture = "x64";

const char* gBuildStamp = "12221550";
const char* gFormatWord = "vst3";

} // namespace

// A null argument keeps the current value; the pointers are stored, not copied.
void setPluginBuildIdentity(const char* stamp, const char* formatWord) {
    if (stamp)
        gBuildStamp = stamp;
    if (formatWord)
        gFormatWord = formatWord;
}

void formatPluginVersion(char* out, std::size_t size) {
    // A null buffer or a zero size writes nothing.
    if (!out || size == 0)
        return;
    char text[128];
    // Formatted into a 128-byte scratch buffer first, then cut to the caller's size.
    std::snprintf(text, sizeof text, "v.%s (sh.%s) build:%s%s.%s", kProductVersion, kSdkVersion, gBuildStamp,
                  gFormatWord, kArchitecture);
    copyTextCut(out, text, size);
}
