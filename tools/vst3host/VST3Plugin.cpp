#include "tools/vst3host/VST3Plugin.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ostrel::vst3host {

namespace {
template <class T>
void releaseInto(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

IPtr<MemoryStream> readStream(const void* data, std::size_t size) {
    // The stream reads the caller's bytes in place and never writes them.
    return owned(new MemoryStream(const_cast<void*>(data), static_cast<TSize>(size)));
}

bool copyStream(MemoryStream& stream, std::vector<char>& out) {
    const TSize size = stream.getSize();
    if (size < 0)
        return false;
    out.assign(stream.getData(), stream.getData() + size);
    return true;
}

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

VST3Plugin::VST3Plugin(VST3Module& module)
    : module_(module), hostContext_(std::make_unique<HostApplication>()) {
    handler_.setPerformListener([this](ParamID id, ParamValue value) { queueParameter(id, value); });
    context_.sampleRate = 44100.0;
    context_.tempo = 120.0;
    context_.timeSigNumerator = 4;
    context_.timeSigDenominator = 4;
    context_.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid |
                     ProcessContext::kProjectTimeMusicValid;
}

VST3Plugin::~VST3Plugin() {
    shutdown();
}

bool VST3Plugin::create(std::string& error) {
    IPluginFactory* factory = module_.factory();
    TUID processorId;
    if (!factory || !module_.findClass(kVstAudioEffectClass, processorId)) {
        error = "the factory has no audio effect class";
        return false;
    }
    if (factory->createInstance(processorId, IComponent::iid, reinterpret_cast<void**>(&component_)) !=
            kResultOk ||
        !component_) {
        component_ = nullptr;
        error = "the processor class cannot be created";
        return false;
    }
    if (component_->initialize(hostContext_.get()) != kResultOk) {
        error = "the processor component refused initialize";
        return false;
    }
    componentInitialized_ = true;
    if (component_->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&processor_)) !=
        kResultOk) {
        processor_ = nullptr;
        error = "the component is no audio processor";
        return false;
    }

    TUID controllerId;
    if (component_->getControllerClassId(controllerId) != kResultTrue ||
        factory->createInstance(controllerId, IEditController::iid, reinterpret_cast<void**>(&controller_)) !=
            kResultOk ||
        !controller_) {
        controller_ = nullptr;
        error = "the edit controller class cannot be created";
        return false;
    }
    if (controller_->initialize(hostContext_.get()) != kResultOk) {
        error = "the edit controller refused initialize";
        return false;
    }
    controllerInitialized_ = true;

    if (component_->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&componentPoint_)) ==
            kResultOk &&
        controller_->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&controllerPoint_)) ==
            kResultOk) {
        componentPoint_->connect(controllerPoint_);
        controllerPoint_->connect(componentPoint_);
    }
    controller_->setComponentHandler(&handler_);

    std::vector<char> state;
    if (componentState(state))
        setControllerComponentState(state.data(), state.size());
    return true;
}

void VST3Plugin::shutdown() {
    if (processing_ || active_)
        stop();
    if (componentPoint_ && controllerPoint_) {
        componentPoint_->disconnect(controllerPoint_);
        controllerPoint_->disconnect(componentPoint_);
    }
    releaseInto(componentPoint_);
    releaseInto(controllerPoint_);
    if (controller_) {
        controller_->setComponentHandler(nullptr);
        if (controllerInitialized_)
            controller_->terminate();
    }
    controllerInitialized_ = false;
    if (component_ && componentInitialized_)
        component_->terminate();
    componentInitialized_ = false;
    releaseInto(processor_);
    releaseInto(controller_);
    releaseInto(component_);
}

tresult VST3Plugin::setBusArrangement(SpeakerArrangement arrangement) {
    if (!processor_)
        return kNotInitialized;
    SpeakerArrangement in = arrangement;
    SpeakerArrangement out = arrangement;
    return processor_->setBusArrangements(&in, 1, &out, 1);
}

tresult VST3Plugin::setupProcessing(double sampleRate, int32 maxBlock, int32 sampleSize, int32 processMode) {
    if (!processor_)
        return kNotInitialized;
    ProcessSetup setup{};
    setup.processMode = processMode;
    setup.symbolicSampleSize = sampleSize;
    setup.maxSamplesPerBlock = maxBlock;
    setup.sampleRate = sampleRate;
    const tresult result = processor_->setupProcessing(setup);
    if (result == kResultOk || result == kResultTrue) {
        setup_ = setup;
        context_.sampleRate = sampleRate;
    }
    return result;
}

tresult VST3Plugin::setActive(bool state) {
    if (!component_)
        return kNotInitialized;
    const tresult result = component_->setActive(state);
    active_ = state;
    return result;
}

tresult VST3Plugin::setProcessing(bool state) {
    if (!processor_)
        return kNotInitialized;
    processing_ = state;
    return processor_->setProcessing(state);
}

bool VST3Plugin::start(double sampleRate, int32 maxBlock, int32 sampleSize, SpeakerArrangement arrangement) {
    if (!component_ || !processor_)
        return false;
    if (setBusArrangement(arrangement) != kResultTrue)
        return false;
    const tresult setup = setupProcessing(sampleRate, maxBlock, sampleSize);
    if (setup != kResultOk && setup != kResultTrue)
        return false;
    for (BusDirection dir : {kInput, kOutput})
        for (int32 i = 0, n = component_->getBusCount(kAudio, dir); i < n; ++i)
            component_->activateBus(kAudio, dir, i, true);
    if (setActive(true) != kResultOk)
        return false;
    // kNotImplemented is an allowed answer: the plug-in has nothing to do here.
    const tresult processing = setProcessing(true);
    return processing == kResultOk || processing == kResultTrue || processing == kNotImplemented;
}

void VST3Plugin::stop() {
    if (processing_)
        setProcessing(false);
    if (active_)
        setActive(false);
}

void VST3Plugin::queueParameter(ParamID id, ParamValue value, int32 sampleOffset) {
    pending_.add(id, value, sampleOffset);
}

tresult VST3Plugin::runBlock(ProcessData& data) {
    data.inputParameterChanges = &pending_;
    data.outputParameterChanges = &output_;
    data.processContext = &context_;
    output_.clear();
    const tresult result = processor_->process(data);
    pending_.clear();
    context_.projectTimeSamples += data.numSamples;
    context_.projectTimeMusic += data.numSamples / context_.sampleRate * context_.tempo / 60.0;
    return result;
}

tresult VST3Plugin::processRaw(ProcessData& data) {
    if (!processor_)
        return kNotInitialized;
    return runBlock(data);
}

tresult VST3Plugin::process(float** in, float** out, int32 numChannels, int32 frames) {
    AudioBusBuffers inBus = busOf(in, numChannels);
    AudioBusBuffers outBus = busOf(out, numChannels);
    ProcessData data = audioBlock(inBus, outBus, setup_.processMode, kSample32, frames);
    return processRaw(data);
}

tresult VST3Plugin::processDouble(double** in, double** out, int32 numChannels, int32 frames) {
    AudioBusBuffers inBus = busOf(in, numChannels);
    AudioBusBuffers outBus = busOf(out, numChannels);
    ProcessData data = audioBlock(inBus, outBus, setup_.processMode, kSample64, frames);
    return processRaw(data);
}

tresult VST3Plugin::processParametersOnly() {
    if (!processor_)
        return kNotInitialized;
    ProcessData data;
    data.processMode = setup_.processMode;
    data.symbolicSampleSize = setup_.symbolicSampleSize;
    data.numSamples = 0;
    return runBlock(data);
}

void VST3Plugin::deliverOutputChanges() {
    if (!controller_)
        return;
    for (int32 i = 0; i < output_.count(); ++i) {
        const HostParamValueQueue* queue = output_.queueAt(i);
        ParamValue value = 0.0;
        if (queue && queue->lastValue(value))
            controller_->setParamNormalized(queue->id(), value);
    }
}

bool VST3Plugin::componentState(std::vector<char>& out) {
    if (!component_)
        return false;
    IPtr<MemoryStream> stream = owned(new MemoryStream());
    return component_->getState(stream) == kResultOk && copyStream(*stream, out);
}

bool VST3Plugin::controllerState(std::vector<char>& out) {
    if (!controller_)
        return false;
    IPtr<MemoryStream> stream = owned(new MemoryStream());
    const tresult result = controller_->getState(stream);
    return (result == kResultOk || result == kResultTrue) && copyStream(*stream, out);
}

tresult VST3Plugin::setComponentState(const void* data, std::size_t size) {
    if (!component_)
        return kNotInitialized;
    return component_->setState(readStream(data, size));
}

tresult VST3Plugin::setControllerComponentState(const void* data, std::size_t size) {
    if (!controller_)
        return kNotInitialized;
    return controller_->setComponentState(readStream(data, size));
}

tresult VST3Plugin::setControllerState(const void* data, std::size_t size) {
    if (!controller_)
        return kNotInitialized;
    return controller_->setState(readStream(data, size));
}

bool VST3Plugin::restoreProject(const std::vector<char>& componentBytes,
                                const std::vector<char>& controllerBytes) {
    if (setComponentState(componentBytes.data(), componentBytes.size()) != kResultOk)
        return false;
    if (setControllerComponentState(componentBytes.data(), componentBytes.size()) != kResultOk)
        return false;
    const tresult result = setControllerState(controllerBytes.data(), controllerBytes.size());
    return result == kResultOk || result == kResultTrue;
}

std::vector<ParameterInfo> VST3Plugin::parameters() const {
    std::vector<ParameterInfo> out;
    if (!controller_)
        return out;
    for (int32 i = 0, n = controller_->getParameterCount(); i < n; ++i) {
        ParameterInfo info{};
        if (controller_->getParameterInfo(i, info) == kResultTrue)
            out.push_back(info);
    }
    return out;
}

} // namespace ostrel::vst3host
