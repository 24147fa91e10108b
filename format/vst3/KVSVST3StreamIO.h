#pragma once
// Exact reads and writes on a host stream. A host stream may answer kResultOk for a read that
// ran past its end with fewer bytes (or none) delivered; only the full count counts here.
#include "pluginterfaces/base/ibstream.h"

namespace Korvalis {

inline bool readExact(Steinberg::IBStream* stream, void* data, Steinberg::int32 size) {
    Steinberg::int32 done = 0;
    return stream && stream->read(data, size, &done) == Steinberg::kResultOk && done == size;
}

inline bool writeExact(Steinberg::IBStream* stream, void* data, Steinberg::int32 size) {
    Steinberg::int32 done = 0;
    return stream && stream->write(data, size, &done) == Steinberg::kResultOk && done == size;
}

inline bool readDouble(Steinberg::IBStream* stream, double& value) {
    return readExact(stream, &value, sizeof(double));
}

} // namespace Korvalis
