/*
 * Drives one VST 3 plug-in instance from a module's factory through its whole life. create builds
 * the processor component and its edit controller, connects them and passes the component's state
 * to the controller. start and stop walk the processing steps forward and back. Each block goes
 * through runBlock, which attaches the queued input changes, the output change list and the shared
 * process context, then moves the context's position on. State moves in and out through SDK memory
 * streams, and shutdown (also run by the destructor) undoes create in reverse order.
 */
#include "tools/vst3host/VST3Plugin.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ostrel::vst {

namespace {
// Releases one reference and nulls the pointer, so a later shutdown or the destructor finds
// nothing left to release.
template <class T>
void releaseInto(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

// owned() adopts the new stream's single reference, so the stream is freed once the setState call
// that receives it returns; the caller's buffer only has to live that long.
IPtr<MemoryStream> readStream(const void* data, std::size_t size) {
    // The stream reads the caller's bytes in place and never writes them.
    return owned(new MemoryStream(const_cast<void*>(data), static_cast<TSize>(size)));
}

// Copies exactly the bytes the plug-in wrote, so a plug-in that writes nothing yields an empty
// vector and true.
bool copyStream(MemoryStream& stream, std::vector<char>& out) {
    const TSize size = stream.getSize();
    if (size < 0)
        return false;
    out.assign(stream.getData(), stream.getData() + size);
    return true;
}

// Each overload fills the pointer field matching its sample type; process pairs the float one with
// kSample32 and processDouble pairs the double one with kSample64.
AudioBusBuffers busOf(float** channels, int32 numChannels) {
    AudioBusBuffers bus;
    bus.numChannels = numChannels;
    bus.channelBuffers32 = channels;
    return bus;
}

AudioBusBuffers busOf(double** channels, int32 numChannels) {
    AudioBusBuffers bus;
    bus.numChannels = numChannels;
    bus.channelBuffers64 = channels;
    return bus;
}

// One block of audio on one input bus and one output bus.
ProcessData audioBlock(AudioBusBuffers& inBus, AudioBusBuffers& outBus, int32 processMode, int32 sampleSize,
                       int32 frames) {
    // The buses are stored by address, so inBus and outBus must outlive the returned block;
    // process and processDouble keep both as locals in the same scope. Parameter changes and
    // context are left for runBlock.
    ProcessData data;
    data.processMode = processMode;
    data.symbolicSampleSize = sampleSize;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    return data;
}
} // namespace

// Edits the controller performs come back through the handler into the pending queue, so they
// reach the processor in the next block. The context starts at 44.1 kHz, 120 BPM, 4/4 and playing;
// setupProcessing later replaces the sample rate.
VST3Plugin::VST3Plugin(VST3Module& module)
    : module(module), hostApplication(std::make_unique<HostApplication>()) {
    componentHandler.setPerformListener([this](ParamID id, ParamValue value) { queueParameter(id, value); });
    context.sampleRate = 44100.0;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid |
                    ProcessContext::kProjectTimeMusicValid;
}

VST3Plugin::~VST3Plugin() {
    shutdown();
}

// Each step depends on the one before it. On a failure, whatever was already created stays held
// and is released by shutdown or the destructor. The final state hand-over may fail without making
// create fail.
bool VST3Plugin::create(std::string& error) {
    IPluginFactory* factory = module.factory();
    TUID processorId;
    if (!factory || !module.findClass(kVstAudioEffectClass, processorId)) {
        error = "the factory has no audio effect class";
        return false;
    }
    if (factory->createInstance(processorId, IComponent::iid,
                                reinterpret_cast<void**>(&componentInterface)) != kResultOk ||
        !componentInterface) {
        // A failed creation leaves the pointer null, so shutdown has nothing to release for it.
        componentInterface = nullptr;
        error = "the processor class cannot be created";
        return false;
    }
    if (componentInterface->initialize(hostApplication.get()) != kResultOk) {
        error = "the processor component refused initialize";
        return false;
    }
    // Set only after initialize succeeds, so shutdown calls terminate only on a half that was
    // initialized.
    componentInitialized = true;
    if (componentInterface->queryInterface(IAudioProcessor::iid,
                                           reinterpret_cast<void**>(&processorInterface)) != kResultOk) {
        processorInterface = nullptr;
        error = "the component is no audio processor";
        return false;
    }

    TUID controllerId;
    // The controller class id counts only when the component answers kResultTrue.
    if (componentInterface->getControllerClassId(controllerId) != kResultTrue ||
        factory->createInstance(controllerId, IEditController::iid,
                                reinterpret_cast<void**>(&controllerInterface)) != kResultOk ||
        !controllerInterface) {
        controllerInterface = nullptr;
        error = "the edit controller class cannot be created";
        return false;
    }
    if (controllerInterface->initialize(hostApplication.get()) != kResultOk) {
        error = "the edit controller refused initialize";
        return false;
    }
    controllerInitialized = true;

    // The halves are connected only when both expose a connection point. A point obtained by the
    // first query stays held even if the second query fails, and shutdown releases it.
    if (componentInterface->queryInterface(IConnectionPoint::iid,
                                           reinterpret_cast<void**>(&componentPoint)) == kResultOk &&
        controllerInterface->queryInterface(IConnectionPoint::iid,
                                            reinterpret_cast<void**>(&controllerPoint)) == kResultOk) {
        componentPoint->connect(controllerPoint);
        controllerPoint->connect(componentPoint);
    }
    controllerInterface->setComponentHandler(&componentHandler);

    // Gives the controller the processor's current state so its parameter values start in step; a
    // refusal here is ignored.
    std::vector<char> state;
    if (componentState(state))
        setControllerComponentState(state.data(), state.size());
    return true;
}

// Order: stop processing, disconnect the halves, detach the handler, terminate the controller,
// then the component, then release everything. Because every pointer ends null and every flag
// false, a second call does nothing.
void VST3Plugin::shutdown() {
    if (isProcessing || active)
        stop();
    if (componentPoint && controllerPoint) {
        componentPoint->disconnect(controllerPoint);
        controllerPoint->disconnect(componentPoint);
    }
    releaseInto(componentPoint);
    releaseInto(controllerPoint);
    if (controllerInterface) {
        controllerInterface->setComponentHandler(nullptr);
        if (controllerInitialized)
            controllerInterface->terminate();
    }
    controllerInitialized = false;
    if (componentInterface && componentInitialized)
        componentInterface->terminate();
    componentInitialized = false;
    releaseInto(processorInterface);
    releaseInto(controllerInterface);
    releaseInto(componentInterface);
}

// Uses one input bus and one output bus with the same arrangement; start accepts only kResultTrue.
tresult VST3Plugin::setBusArrangement(SpeakerArrangement arrangement) {
    if (!processorInterface)
        return kNotInitialized;
    SpeakerArrangement in = arrangement;
    SpeakerArrangement out = arrangement;
    return processorInterface->setBusArrangements(&in, 1, &out, 1);
}

// The setup is kept only when the plug-in accepts it. Later blocks take their process mode, and
// parameter-only blocks their sample size, from the kept copy.
tresult VST3Plugin::setupProcessing(double sampleRate, int32 maxBlock, int32 sampleSize, int32 processMode) {
    if (!processorInterface)
        return kNotInitialized;
    ProcessSetup processSetup{};
    processSetup.processMode = processMode;
    processSetup.symbolicSampleSize = sampleSize;
    processSetup.maxSamplesPerBlock = maxBlock;
    processSetup.sampleRate = sampleRate;
    const tresult result = processorInterface->setupProcessing(processSetup);
    if (result == kResultOk || result == kResultTrue) {
        setup = processSetup;
        context.sampleRate = sampleRate;
    }
    return result;
}

// The flag follows the request even when the plug-in refuses, so stop still sends
// setActive(false).
tresult VST3Plugin::setActive(bool state) {
    if (!componentInterface)
        return kNotInitialized;
    const tresult result = componentInterface->setActive(state);
    active = state;
    return result;
}

// The flag changes before the call and whatever the answer, so stop still sends
// setProcessing(false).
tresult VST3Plugin::setProcessing(bool state) {
    if (!processorInterface)
        return kNotInitialized;
    isProcessing = state;
    return processorInterface->setProcessing(state);
}

// start uses the default process mode from setupProcessing. Every audio bus in both directions is
// activated, and those answers are ignored. A failed step leaves the earlier steps in place; stop
// or shutdown undoes them.
bool VST3Plugin::start(double sampleRate, int32 maxBlock, int32 sampleSize, SpeakerArrangement arrangement) {
    if (!componentInterface || !processorInterface)
        return false;
    if (setBusArrangement(arrangement) != kResultTrue)
        return false;
    const tresult setupResult = setupProcessing(sampleRate, maxBlock, sampleSize);
    if (setupResult != kResultOk && setupResult != kResultTrue)
        return false;
    for (BusDirection dir : {kInput, kOutput})
        for (int32 i = 0, n = componentInterface->getBusCount(kAudio, dir); i < n; ++i)
            componentInterface->activateBus(kAudio, dir, i, true);
    if (setActive(true) != kResultOk)
        return false;
    // kNotImplemented is an allowed answer: the plug-in has nothing to do here.
    const tresult processing = setProcessing(true);
    return processing == kResultOk || processing == kResultTrue || processing == kNotImplemented;
}

// Undoes start in reverse order: processing first, then activation.
void VST3Plugin::stop() {
    if (isProcessing)
        setProcessing(false);
    if (active)
        setActive(false);
}

void VST3Plugin::queueParameter(ParamID id, ParamValue value, int32 sampleOffset) {
    pending.add(id, value, sampleOffset);
}

// The output list is cleared before process, so outputChanges holds only this block's changes.
// Pending is cleared after, so each queued change goes into exactly one block. The position
// advances in quarter notes: 512 frames at 48000 Hz and 120 BPM gives 512 / 48000 × 120 / 60 ≈
// 0.0213. A zero-sample block moves nothing.
tresult VST3Plugin::runBlock(ProcessData& data) {
    data.inputParameterChanges = &pending;
    data.outputParameterChanges = &output;
    data.processContext = &context;
    output.clear();
    const tresult result = processorInterface->process(data);
    pending.clear();
    context.projectTimeSamples += data.numSamples;
    context.projectTimeMusic += data.numSamples / context.sampleRate * context.tempo / 60.0;
    return result;
}

// runBlock does not check the processor itself, so every caller checks first.
tresult VST3Plugin::processRaw(ProcessData& data) {
    if (!processorInterface)
        return kNotInitialized;
    return runBlock(data);
}

tresult VST3Plugin::process(float** in, float** out, int32 numChannels, int32 frames) {
    AudioBusBuffers inBus = busOf(in, numChannels);
    AudioBusBuffers outBus = busOf(out, numChannels);
    ProcessData data = audioBlock(inBus, outBus, setup.processMode, kSample32, frames);
    return processRaw(data);
}

tresult VST3Plugin::processDouble(double** in, double** out, int32 numChannels, int32 frames) {
    AudioBusBuffers inBus = busOf(in, numChannels);
    AudioBusBuffers outBus = busOf(out, numChannels);
    ProcessData data = audioBlock(inBus, outBus, setup.processMode, kSample64, frames);
    return processRaw(data);
}

// The default-constructed block carries no buses; only the pending changes and the context reach
// the plug-in.
tresult VST3Plugin::processParametersOnly() {
    if (!processorInterface)
        return kNotInitialized;
    ProcessData data;
    data.processMode = setup.processMode;
    data.symbolicSampleSize = setup.symbolicSampleSize;
    data.numSamples = 0;
    return runBlock(data);
}

// Only the last value of each output queue reaches the controller; queues holding no value are
// skipped.
void VST3Plugin::deliverOutputChanges() {
    if (!controllerInterface)
        return;
    for (int32 i = 0; i < output.count(); ++i) {
        const HostParamValueQueue* queue = output.queueAt(i);
        ParamValue value = 0.0;
        if (queue && queue->lastValue(value))
            controllerInterface->setParamNormalized(queue->id(), value);
    }
}

// The component's getState must answer kResultOk exactly, while controllerState below also accepts
// kResultTrue.
bool VST3Plugin::componentState(std::vector<char>& out) {
    if (!componentInterface)
        return false;
    IPtr<MemoryStream> stream = owned(new MemoryStream());
    return componentInterface->getState(stream) == kResultOk && copyStream(*stream, out);
}

bool VST3Plugin::controllerState(std::vector<char>& out) {
    if (!controllerInterface)
        return false;
    IPtr<MemoryStream> stream = owned(new MemoryStream());
    const tresult result = controllerInterface->getState(stream);
    return (result == kResultOk || result == kResultTrue) && copyStream(*stream, out);
}

tresult VST3Plugin::setComponentState(const void* data, std::size_t size) {
    if (!componentInterface)
        return kNotInitialized;
    return componentInterface->setState(readStream(data, size));
}

tresult VST3Plugin::setControllerComponentState(const void* data, std::size_t size) {
    if (!controllerInterface)
        return kNotInitialized;
    return controllerInterface->setComponentState(readStream(data, size));
}

tresult VST3Plugin::setControllerState(const void* data, std::size_t size) {
    if (!controllerInterface)
        return kNotInitialized;
    return controllerInterface->setState(readStream(data, size));
}

// The same component bytes go to the component and then to the controller. Those two steps need
// kResultOk exactly; the controller's own state also passes with kResultTrue.
bool VST3Plugin::restoreProject(const std::vector<char>& componentBytes,
                                const std::vector<char>& controllerBytes) {
    if (setComponentState(componentBytes.data(), componentBytes.size()) != kResultOk)
        return false;
    if (setControllerComponentState(componentBytes.data(), componentBytes.size()) != kResultOk)
        return false;
    const tresult result = setControllerState(controllerBytes.data(), controllerBytes.size());
    return result == kResultOk || result == kResultTrue;
}

// Only entries the controller answers with kResultTrue are kept, so the list can be shorter than
// getParameterCount.
std::vector<ParameterInfo> VST3Plugin::parameters() const {
    std::vector<ParameterInfo> out;
    if (!controllerInterface)
        return out;
    for (int32 i = 0, n = controllerInterface->getParameterCount(); i < n; ++i) {
        ParameterInfo info{};
        if (controllerInterface->getParameterInfo(i, info) == kResultTrue)
            out.push_back(info);
    }
    return out;
}

} // namespace ostrel::vst
