#pragma once
// --preset N and --preset-file PATH.kvs of ostrel-render: the program a factory preset or a user
// preset file gives, loaded the way the preset manager loads it: the program parameters take the
// preset's values, the parameters kept across preset loads (Power, Mix, Output) keep theirs.
#include "tools/ostrel-render/RenderOptions.h"

#include <string>
#include <utility>
#include <vector>

namespace ostrel::render {

struct RenderPreset {
    std::string name;                           // the preset's program name
    std::vector<std::pair<int, double>> values; // (id, normalised value), ascending ids
};

// The preset the options ask for; true with no values when they ask for none. False with a
// message for a factory index without a preset or a file that gives no usable program.
bool loadRenderPreset(const RenderOptions& options, RenderPreset& preset, std::string& error);

// "factory preset 5 "Vocal Ostrel"" or "PATH "name"" for the render's summary, given the preset
// loadRenderPreset gave for these options; "" for none.
std::string describeRenderPreset(const RenderOptions& options, const RenderPreset& preset);

} // namespace ostrel::render
