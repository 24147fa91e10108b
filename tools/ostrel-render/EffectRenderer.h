#pragma once
// The product-effect path of ostrel-render, the default one: the effect a host adapter creates
// (KVSOstrelEffect with the product's defaults), the --param values given to it as normalised
// values in the order given, the rate set and the effect reset as an adapter does, an optional
// silent lead-in, then the audio in blocks. A render is thus what a host would hear.
#include "tools/ostrel-render/AudioFile.h"
#include "tools/ostrel-render/EngineRenderer.h"
#include "tools/ostrel-render/RenderOptions.h"

#include <string>

namespace ostrel::render {

// The parameter id of "--param ID_OR_NAME": a program parameter id 0..15, or a name or short
// name of the parameter table, matched ignoring case. False with a message otherwise.
bool findEffectParameter(const std::string& idOrName, int& id, std::string& error);

// Renders `in` (mono or stereo) into a stereo `out` through the product effect. False with a
// message for an unknown parameter or a value outside 0..1.
bool renderThroughEffect(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error);

// One line per program parameter: id, name, short name, default and its display text.
std::string describeEffectParameters();

} // namespace ostrel::render
