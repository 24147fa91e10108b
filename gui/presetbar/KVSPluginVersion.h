#pragma once
// The version text the configuration menu shows, e.g. "v.1.0.1 (sh.7.10.1) build:12221550vst3.x64".
// The build stamp and the format word differ per plug-in file: each adapter sets its own when the
// module loads (the VST 3 values stand until then).
#include <cstddef>

// stamp: eight digits (month, day, hour, minute); formatWord: "vst3", "vst" or "aax". Both are
// kept as given (string literals).
void setPluginBuildIdentity(const char* stamp, const char* formatWord);

// The version text into out (size bytes with the terminator), cut to fit.
void formatPluginVersion(char* out, std::size_t size);
