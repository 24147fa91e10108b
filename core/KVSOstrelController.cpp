/*
 * Implements the product controller: at construction it sends every parameter's start value to the
 * owner, it keeps its own copies of Power, Mix and Output from parameterChanged, and it builds and
 * reads back the state chunk. getState asks the preset manager for its chunk and appends the
 * extension of little-endian doubles, in a buffer the controller keeps until the next successful
 * call or its destruction. restoreState sizes the manager's part with stateChunkSize, decides from
 * the remainder whether an extension is present, lets the manager load the chunk, then rebuilds
 * the program values and pushes all of them to the owner through editParameter.
 */
#include "core/KVSOstrelController.h"

#include <cmath>
#include <cstring>

#include "core/KVSMasterController.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetChunk.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// Builds the value from p[7] down to p[0], so p[0] ends as the least significant byte whatever the
// host's byte order; p must have 8 readable bytes.
double readDoubleLE(const unsigned char* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Mirror of readDoubleLE: the lowest byte of the bit pattern goes to p[0].
void writeDoubleLE(unsigned char* p, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i, bits >>= 8)
        p[i] = static_cast<unsigned char>(bits);
}

} // namespace

KVSOstrelController::KVSOstrelController(KVSMasterController* owner) : owner(owner) {
    pushStartValues();
}

KVSOstrelController::~KVSOstrelController() {
    delete[] stateBuffer;
}

void KVSOstrelController::pushStartValues() {
    // The values hosts are shown at the start: the controller side must hold the same ones, or a
    // fresh instance saves other values than the host reads (parameter 1: 2/9 against 0.2).
    for (int id = 0; id < kNumParameters; ++id) {
        const double d = getParameterStartValue(id);
        setMirror(id, d);
        // Without an owner only the mirrors are set.
        if (owner)
            owner->editParameter(id, d);
    }
}

void KVSOstrelController::parameterChanged(int id, double value) {
    setMirror(id, value);
}

void KVSOstrelController::setMirror(int id, double value) {
    if (id == kParamPower)
        power = value;
    else if (id == kParamMix)
        mix = value;
    else if (id == kParamOutput)
        output = value;
}

int KVSOstrelController::getState(void** data) {
    KVSPresetManager* manager = owner ? owner->getPresetManager() : nullptr;
    if (!manager || !data)
        return 0;
    const uint8_t* chunk = nullptr;
    const int c = manager->getStateChunk(&chunk);
    if (c <= 0)
        return 0;
    // The previous buffer is freed only once a new chunk exists, so a call returning 0 leaves the
    // last returned pointer valid.
    delete[] stateBuffer;
    stateSize = c + kControllerExtensionSize;
    // Value-initialised, so the 60 doubles after Output stay 0.0; marker, Power, Mix and Output
    // land at offsets c, c + 8, c + 16 and c + 24.
    stateBuffer = new unsigned char[size_t(stateSize)]();
    std::memcpy(stateBuffer, chunk, size_t(c));
    writeDoubleLE(stateBuffer + c, kControllerStateMarker);
    writeDoubleLE(stateBuffer + c + 8, power);
    writeDoubleLE(stateBuffer + c + 16, mix);
    writeDoubleLE(stateBuffer + c + 24, output);
    *data = stateBuffer;
    return stateSize;
}

void KVSOstrelController::setState(const void* data, int size) {
    restoreState(data, size);
}

bool KVSOstrelController::restoreState(const void* data, int size) {
    KVSPresetManager* manager = owner ? owner->getPresetManager() : nullptr;
    if (!manager || !data || size <= 0)
        return false;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);

    // The manager's part has the size its own chunk has; the extension follows it. A state whose
    // remainder is not exactly one extension is of the older format (a cut one included).
    const int c = stateChunkSize();
    // With a 2089-byte manager part, a 2601-byte state has the extension, while 2089 or 2600 bytes
    // do not.
    const bool hasExtension = size - c == kControllerExtensionSize;
    double e[kControllerExtensionDoubles] = {};
    if (hasExtension) {
        for (int i = 0; i < kControllerExtensionDoubles; ++i) {
            e[i] = readDoubleLE(bytes + c + 8 * i);
            // Checked before anything changes: a damaged extension refuses the whole state.
            if (std::isnan(e[i]))
                return false;
        }
    }
    // The whole buffer, extension included, goes to the manager; if it refuses, nothing has
    // changed yet.
    if (!manager->setStateChunk(data, size))
        return false;

    // Values are read back from the manager after loading, so the pushes below carry what it
    // stored.
    double values[kProgramValueCount];
    for (int i = 0; i < kProgramValueCount; ++i)
        values[i] = manager->getProgramValue(i);

    if (hasExtension) {
        // Defaults come first, so an extension whose marker does not match restores default Power,
        // Mix and Output rather than the previous mirrors.
        power = getParameterDefault(kParamPower);
        mix = getParameterDefault(kParamMix);
        output = getParameterDefault(kParamOutput);
        // Starts at 1 so that the marker is compared unclamped; clamping would change it.
        for (int i = 1; i < kControllerExtensionDoubles; ++i)
            e[i] = clampNormalised(e[i]); // never NaN here: refused above
        if (e[0] == kControllerStateMarker) {
            power = e[1];
            mix = e[2];
            output = e[3];
        }
        values[kParamPower] = power;
        values[kParamMix] = mix;
        values[kParamOutput] = output;
    } else {
        // Older state: its parameters are converted to the current set.
        values[kParamUnnamed] = int(values[kParamUnnamed] * 9.0 + 0.01) / 9.0;
        // Mix is remapped through asin(sqrt(m)) / (pi / 2): 0.5 stays 0.5 and 0.25 becomes 1/3;
        // the line before snaps parameter 1 down to ninths, so 0.234 gives int(2.116) = 2, that is
        // 2/9.
        values[kParamMix] = std::asin(std::sqrt(values[kParamMix])) / kHalfPi;
        // Parameters that older states lack get fixed values.
        values[kParamSize] = 0.5;
        values[kParamWidth] = 1.0;
        values[kParamVariation] = 0.0;
        values[kParamMidFreq] = 0.5;
        values[kParamMidGain] = 0.5;
    }
    // owner is non-null here, since the manager was obtained through it.
    for (int i = 0; i < kProgramValueCount; ++i)
        owner->editParameter(i, values[i]);
    return true;
}

// Processor messages are accepted and ignored.
bool KVSOstrelController::receiveProcessorData(const void* data, int size) {
    (void)data;
    (void)size;
    return true;
}

void KVSOstrelController::idle() {}

// The caller owns the result.
KVSOstrelController* createProductController(KVSMasterController* owner) {
    return new KVSOstrelController(owner);
}
