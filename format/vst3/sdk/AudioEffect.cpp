/*
 * Provides the base processor's defaults: a processing set-up held until the host sends one, bus
 * lists filled by the derived class, and bus negotiation that takes whatever arrangements the host
 * asks for on existing buses. Only 32-bit samples are accepted; a setup asking for 64-bit ones is
 * refused and the previous one stays.
 */
#include "format/vst3/sdk/AudioEffect.h"

namespace Steinberg {
namespace Vst {

AudioEffect::AudioEffect() {
    // Realtime mode, 32-bit samples and 1024 samples at 44100 Hz hold until setupProcessing
    // accepts a host setup.
    processSetup.processMode = kRealtime;
    processSetup.symbolicSampleSize = kSample32;
    processSetup.maxSamplesPerBlock = 1024;
    processSetup.sampleRate = 44100.0;
}

AudioBus* AudioEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                     int32 flags) {
    auto* bus = new AudioBus(name, busType, flags, arr);
    // The false adopts the reference from new, so the list holds the bus's only reference.
    audioInputs.emplace_back(bus, false);
    return bus;
}

AudioBus* AudioEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                      int32 flags) {
    auto* bus = new AudioBus(name, busType, flags, arr);
    audioOutputs.emplace_back(bus, false);
    return bus;
}

namespace {
AudioBus* audioBusAt(BusList& list, int32 index) {
    if (index < 0 || index >= static_cast<int32>(list.size()))
        return nullptr;
    // FCast gives null for an entry that is not an audio bus.
    return FCast<AudioBus>(list.at(index).get());
}
} // namespace

AudioBus* AudioEffect::getAudioInput(int32 index) {
    return audioBusAt(audioInputs, index);
}

AudioBus* AudioEffect::getAudioOutput(int32 index) {
    return audioBusAt(audioOutputs, index);
}

tresult PLUGIN_API AudioEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                   SpeakerArrangement* outputs, int32 numOuts) {
    // Check order sets the result: a negative count is an invalid argument, more buses than exist
    // gives kResultFalse, and only after that are missing arrays checked.
    if (numIns < 0 || numOuts < 0)
        return kInvalidArgument;
    if (numIns > static_cast<int32>(audioInputs.size()) || numOuts > static_cast<int32>(audioOutputs.size()))
        return kResultFalse;
    if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
        return kInvalidArgument;

    for (int32 i = 0; i < numIns; ++i)
        if (AudioBus* bus = getAudioInput(i))
            bus->setArrangement(inputs[i]);
    for (int32 i = 0; i < numOuts; ++i)
        if (AudioBus* bus = getAudioOutput(i))
            bus->setArrangement(outputs[i]);
    return kResultTrue;
}

tresult PLUGIN_API AudioEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) {
    // Any direction other than kInput is treated as output.
    AudioBus* bus = dir == kInput ? getAudioInput(index) : getAudioOutput(index);
    if (!bus)
        return kInvalidArgument;
    arr = bus->getArrangement();
    return kResultTrue;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize(int32 symbolicSampleSize) {
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setupProcessing(ProcessSetup& setup) {
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        return kResultFalse;
    processSetup = setup;
    return kResultOk;
}

} // namespace Vst
} // namespace Steinberg
