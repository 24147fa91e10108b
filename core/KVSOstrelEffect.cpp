/*
 * Wraps the reverb engine behind the processor interface: setParameter clamps each normalised
 * value, converts it to its plain value and routes it to the matching engine setter, the process
 * calls hand blocks straight to the engine, and bypass copies input to output. The sample rate is
 * held here and passed to the engine by reset. receiveControllerData decodes parameter records
 * from the controller's message bytes and applies each through setParameter, so values from the
 * host and from the controller take the same path.
 */
#include "core/KVSOstrelEffect.h"

#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "dsp/KVStessoryDSP.h"

#include <cstdint>
#include <cstring>

// id and value are copied out of the message bytes with memcpy, which yields the right numbers
// only on a little-endian host.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "parameter messages are read as little-endian in place");

namespace {

// Frames are copied one by one so that a right input reaches the only output when the right
// output is missing (the left copy is written first, then overwritten).
template <typename Sample>
void bypassCopy(Sample** in, Sample** out, int frames) {
    // A zero or negative frame count copies nothing.
    if (frames <= 0 || !in || !out || !in[0] || !out[0])
        return;
    const Sample* inL = in[0];
    const Sample* inR = in[1] ? in[1] : in[0];
    Sample* outL = out[0];
    Sample* outR = out[1] ? out[1] : out[0];
    for (int i = 0; i < frames; ++i) {
        outL[i] = inL[i];
        outR[i] = inR[i];
    }
}

} // namespace

// The engine exists before the loop because setParameter writes to it; the sample rate is applied
// after all defaults.
KVSOstrelEffect::KVSOstrelEffect() : engine(std::make_unique<KVStessoryDSP>()) {
    engine->setAlgorithm(2);
    for (int id = 0; id < kNumParameters; ++id)
        setParameter(id, getParameterDefault(id));
    engine->setSampleRate(sampleRate);
}

KVSOstrelEffect::~KVSOstrelEffect() = default;

KVSOstrelEffect* createProductEffect() {
    return new KVSOstrelEffect();
}

// The engine splits blocks longer than its buffers and flushes denormals for the block.
void KVSOstrelEffect::processFloat(float** inputs, float** outputs, int frames) {
    // Unlike bypass, a zero frame count still reaches the engine.
    if (frames < 0 || !inputs || !outputs || !inputs[0] || !outputs[0])
        return;
    engine->process(inputs, outputs, frames);
}

void KVSOstrelEffect::processDouble(double** inputs, double** outputs, int frames) {
    if (frames < 0 || !inputs || !outputs || !inputs[0] || !outputs[0])
        return;
    engine->processDouble(inputs, outputs, frames);
}

void KVSOstrelEffect::processBypassedFloat(float** inputs, float** outputs, int frames) {
    bypassCopy(inputs, outputs, frames);
}

void KVSOstrelEffect::processBypassedDouble(double** inputs, double** outputs, int frames) {
    bypassCopy(inputs, outputs, frames);
}

int KVSOstrelEffect::getLatencySamples() {
    return 0;
}

int KVSOstrelEffect::getTailSamples() {
    // Ten seconds of tail: 480000 samples at 48000 Hz.
    return static_cast<int>(sampleRate * 10.0);
}

bool KVSOstrelEffect::setSampleRate(double rate) {
    // An out-of-range rate is clamped and reported as false without a reset, so the engine keeps
    // its previous rate until reset() is called.
    if (!(rate >= kMinSampleRate)) { // NaN too
        sampleRate = kMinSampleRate;
        return false;
    }
    if (rate > kMaxSampleRate) {
        sampleRate = kMaxSampleRate;
        return false;
    }
    sampleRate = rate;
    reset();
    return true;
}

void KVSOstrelEffect::reset() {
    engine->setSampleRate(sampleRate);
}

bool KVSOstrelEffect::canProcessFloat() {
    return true;
}

bool KVSOstrelEffect::canProcessDouble() {
    return true;
}

void KVSOstrelEffect::setParameter(int id, double value) {
    // Clamped before conversion, so the plain value stays in the parameter's range; the clamped
    // value is also what the step checks compare.
    const double v = clampNormalised(value);
    const double plain = getParameterPlainValue(id, v);
    switch (id) {
        case kParamPower: engine->setPower(static_cast<int>(plain)); break;
        case kParamPreDelay: engine->setPreDelay(plain); break;
        case kParamDecay: engine->setDecay(plain); break;
        case kParamDamp: engine->setDamp(plain); break;
        case kParamLowFreq: engine->setLowFreq(plain); break;
        case kParamLowGain: engine->setLowGain(plain); break;
        case kParamHighFreq: engine->setHighFreq(plain); break;
        case kParamHighGain: engine->setHighGain(plain); break;
        case kParamMix: engine->setMix(plain); break;
        case kParamOutput: engine->setOutputGain(plain); break;
        case kParamSize:
            // Only a change of step re-arms the engine's crossfade; automation sends many values
            // inside one step.
            if (threeWayStep(v) != threeWayStep(lastSizeValue))
                engine->setSize(plain);
            // Stored even when the step is unchanged, so the next comparison uses the newest
            // value.
            lastSizeValue = v;
            break;
        case kParamWidth: engine->setWidth(plain); break;
        case kParamVariation:
            if (threeWayStep(v) != threeWayStep(lastVariationValue))
                engine->setVariation(static_cast<int>(plain));
            lastVariationValue = v;
            break;
        case kParamMidFreq: engine->setMidFreq(plain); break;
        case kParamMidGain: engine->setMidGain(plain); break;
        default: break; // id 1 and everything outside 0..15
    }
}

bool KVSOstrelEffect::getOutputParameter(int id, double* value) {
    // Only the output meter id has a value; a null destination is refused rather than written.
    if (id != kParamOutputMeter || !value)
        return false;
    *value = engine->readMeter();
    return true;
}

bool KVSOstrelEffect::receiveControllerData(const void* data, int size) {
    // Layout: a 10-byte header whose byte 8 selects the message kind and whose byte 9 is a signed
    // record count, then 16-byte records with an int32 id at offset 0 and a double at offset 8.
    constexpr int kHeader = 10, kRecord = 16;
    if (!data || size < kHeader)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Bytes past kMaxControllerMessageBytes are never read.
    const int usable = size < kMaxControllerMessageBytes ? size : kMaxControllerMessageBytes;
    // Other kinds are accepted without effect.
    if (bytes[8] != 9)
        return true;
    // Read as signed, so counts of 128 and above come out negative and apply nothing.
    const int count = static_cast<signed char>(bytes[9]);
    if (count <= 0)
        return true;

    // Only whole records inside the usable bytes are applied: a 58-byte message announcing 4
    // records fits (58 - 10) / 16 = 3, applies 3 and returns false.
    const int fitting = (usable - kHeader) / kRecord;
    const int applied = count < fitting ? count : fitting;
    for (int i = 0; i < applied; ++i) {
        const unsigned char* record = bytes + kHeader + kRecord * i;
        std::int32_t id;
        double value;
        std::memcpy(&id, record, 4);
        std::memcpy(&value, record + 8, 8);
        setParameter(id, value);
    }
    // True only when every announced record was applied and the message was not cut to the limit.
    return applied == count && size <= kMaxControllerMessageBytes;
}
