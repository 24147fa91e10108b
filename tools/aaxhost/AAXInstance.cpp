/*
 * Stands in for the host around one plug-in instance built from a recorded effect description. The
 * nested Controller, Automation, DataAccess, Transport and MIDINode classes implement the host
 * interfaces the plug-in calls back into; all but Transport and MIDINode act on the owning
 * instance. build creates the plug-in's parameters, direct-data and GUI objects and fills a
 * context vector, indexed by field, with pointers to ports, private-data blocks, channel tables,
 * frame count, rate, meters and MIDI nodes. Each block copies posted packets into their ports and
 * hands that context to the process procedure. Automation requests are logged, then answered at
 * once or queued for deliverAutomation, and chunks travel as whole AAX_SPlugInChunk byte images.
 */
#include "tools/aaxhost/AAXInstance.h"

#include "format/aax/sdk/AAX_IEffectDescriptor.h"
#include "format/aax/sdk/AAX_IEffectDirectData.h"
#include "format/aax/sdk/AAX_IEffectGUI.h"
#include "format/aax/sdk/AAX_IEffectParameters.h"
#include "format/aax/sdk/AAX_SPlugInChunk.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

namespace ostrel::vst {

namespace {
// A synchronous host stops answering inside requests this deep.
constexpr int kEchoDepthLimit = 64;
// New blocks are filled with this byte: the plug-in must not rely on what a block holds before
// its reset.
constexpr unsigned char kFreshBlockByte = 0xa5;

// Rounds up to a multiple of step, which must be nonzero: roundUp(10, 16) is 25 / 16 * 16 = 16,
// and roundUp(32, 16) stays 32.
std::size_t roundUp(std::size_t size, std::size_t step) {
    return (size + step - 1) / step * step;
}

// A zeroed chunk with room for `size` data bytes, as the host allocates it; its header filled in.
StoredChunk allocateChunk(AAX_CTypeID id, std::size_t size) {
    StoredChunk chunk{id, std::vector<unsigned char>(AAX_ChunkAllocationSize(size), 0)};
    auto* header = reinterpret_cast<AAX_SPlugInChunk*>(chunk.bytes.data());
    // fSize holds only the data bytes, not the larger allocation that includes the header.
    header->fSize = static_cast<std::int32_t>(size);
    header->fChunkID = id;
    return chunk;
}
} // namespace

// ---- host objects -------------------------------------------------------------------------------

struct AAXInstance::Block {
    // The context index the plug-in uses for this block, and the key findBlock matches.
    AAX_CFieldIndex field;
    // The size the component declared, not the rounded allocation; bounds checks and FreeFieldData
    // use this value.
    std::uint32_t size;
    // From std::aligned_alloc, released with std::free in the destructor.
    void* data;
    // Set by setDirectAccessFault; while not AAX_SUCCESS, direct reads and writes answer it
    // without touching data. It is atomic because the timer thread reads it.
    std::atomic<AAX_Result> fault{AAX_SUCCESS};
};

struct AAXInstance::Port {
    AAX_CFieldIndex field;
    std::uint32_t size;
    // PostPacket stores here and the audio thread copies it into value, so the plug-in never sees
    // a half-written packet in value.
    std::atomic<std::uint32_t> pending{0};
    // Set after pending, and cleared by exchange on the audio thread, so a block that sees it set
    // also sees that packet or a newer one.
    std::atomic<bool> dirty{false};
    // The four bytes the context entry points at; packets of any accepted size are copied in as a
    // whole 4-byte word.
    alignas(kAAX_PrivateDataAlignment) unsigned char value[4] = {};
};

class AAXInstance::Controller : public AAX_IController {
public:
    explicit Controller(AAXInstance& owner) : owner(owner) {}
    AAX_Result GetSignalLatency(std::int32_t* samples) const override {
        if (!samples)
            return AAX_ERROR_NULL_OBJECT;
        *samples = owner.latency.load();
        return AAX_SUCCESS;
    }
    AAX_Result SetSignalLatency(std::int32_t samples) override {
        // The current value is stored before logging, so signalLatency may already show a value
        // that latencyRequests does not list yet.
        owner.latency.store(samples);
        std::lock_guard<std::mutex> lock(owner.latencyMutex);
        owner.latencyLog.push_back(samples);
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentMeterValue(AAX_CTypeID meterID, float* value) const override {
        // A meter's position in meterIds is its index in lastMeters, so the ID is looked up
        // linearly.
        const auto& ids = owner.layout.meterIds;
        const auto found = std::find(ids.begin(), ids.end(), meterID);
        // An unknown meter ID and a null value pointer both answer AAX_ERROR_NULL_OBJECT.
        if (found == ids.end() || !value)
            return AAX_ERROR_NULL_OBJECT;
        *value = owner.lastMeters[static_cast<std::size_t>(found - ids.begin())].load();
        return AAX_SUCCESS;
    }
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* payload, std::uint32_t size) override {
        Port* port = owner.findPort(field);
        if (!port)
            return AAX_ERROR_PORT_ID_OUT_OF_RANGE;
        // The packet must match the port's declared size exactly and fit in 4 bytes; a 2-byte
        // packet fills the first 2 bytes of bits and leaves the other two zero.
        if (!payload || size != port->size || size > sizeof port->value)
            return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        std::uint32_t bits = 0;
        std::memcpy(&bits, payload, size);
        // A second post before the next block overwrites the first, so only the latest packet
        // reaches the port.
        port->pending.store(bits);
        port->dirty.store(true);
        return AAX_SUCCESS;
    }

private:
    AAXInstance& owner;
};

class AAXInstance::Automation : public AAX_IAutomationDelegate {
public:
    explicit Automation(AAXInstance& owner) : owner(owner) {}
    AAX_Result PostTouchRequest(AAX_CParamID parameter) override {
        // A null parameter ID is recorded as an empty name rather than rejected.
        return post({AutomationRequest::touch, parameter ? parameter : "", 0.0});
    }
    AAX_Result PostSetValueRequest(AAX_CParamID parameter, double value) override {
        return post({AutomationRequest::set, parameter ? parameter : "", value});
    }
    AAX_Result PostReleaseRequest(AAX_CParamID parameter) override {
        return post({AutomationRequest::release, parameter ? parameter : "", 0.0});
    }
    AAX_Result GetTouchState(AAX_CParamID parameter, bool* touched) override {
        if (!parameter || !touched)
            return AAX_ERROR_NULL_OBJECT;
        *touched = owner.touched(parameter);
        return AAX_SUCCESS;
    }

private:
    AAX_Result post(const AutomationRequest& request) {
        // Every request is logged before it is answered or queued, including requests made while
        // answering another.
        owner.log.push_back(request);
        if (owner.echo == EchoMode::asynchronous) {
            owner.queued.push_back(request);
            // In asynchronous mode the plug-in gets success at once; the parameter is not changed
            // until deliverAutomation.
            return AAX_SUCCESS;
        }
        return owner.answer(request);
    }

    AAXInstance& owner;
};

class AAXInstance::DataAccess : public AAX_IPrivateDataAccess {
public:
    explicit DataAccess(AAXInstance& owner) : owner(owner) {}
    AAX_Result ReadPortDirect(AAX_CFieldIndex field, std::uint32_t offset, std::uint32_t size,
                              void* buffer) override {
        unsigned char* at = nullptr;
        const AAX_Result result = locate(field, offset, size, buffer, at);
        if (result != AAX_SUCCESS)
            return result;
        // Aligned 4- and 8-byte reads use atomic loads, so a word the audio thread writes is never
        // read torn. Offset alignment gives address alignment only because the block starts on
        // kAAX_PrivateDataAlignment, which must then be a multiple of the word size.
        if (size == 4 && offset % 4 == 0) {
            const std::uint32_t word =
                __atomic_load_n(reinterpret_cast<std::uint32_t*>(at), __ATOMIC_ACQUIRE);
            std::memcpy(buffer, &word, 4);
        } else if (size == 8 && offset % 8 == 0) {
            const std::uint64_t word =
                __atomic_load_n(reinterpret_cast<std::uint64_t*>(at), __ATOMIC_ACQUIRE);
            std::memcpy(buffer, &word, 8);
        } else {
            // Other sizes may tear; the acquire fence orders the copy with later reads only.
            std::memcpy(buffer, at, size);
            std::atomic_thread_fence(std::memory_order_acquire);
        }
        return AAX_SUCCESS;
    }
    AAX_Result WritePortDirect(AAX_CFieldIndex field, std::uint32_t offset, std::uint32_t size,
                               const void* buffer) override {
        unsigned char* at = nullptr;
        const AAX_Result result = locate(field, offset, size, buffer, at);
        if (result != AAX_SUCCESS)
            return result;
        // Mirrors ReadPortDirect, with release stores for aligned words and a release fence before
        // copying any other size.
        if (size == 4 && offset % 4 == 0) {
            std::uint32_t word;
            std::memcpy(&word, buffer, 4);
            __atomic_store_n(reinterpret_cast<std::uint32_t*>(at), word, __ATOMIC_RELEASE);
        } else if (size == 8 && offset % 8 == 0) {
            std::uint64_t word;
            std::memcpy(&word, buffer, 8);
            __atomic_store_n(reinterpret_cast<std::uint64_t*>(at), word, __ATOMIC_RELEASE);
        } else {
            std::atomic_thread_fence(std::memory_order_release);
            std::memcpy(at, buffer, size);
        }
        return AAX_SUCCESS;
    }

private:
    AAX_Result locate(AAX_CFieldIndex field, std::uint32_t offset, std::uint32_t size, const void* buffer,
                      unsigned char*& at) const {
        Block* block = owner.findBlock(field);
        if (!block)
            return AAX_ERROR_PORT_ID_OUT_OF_RANGE;
        // An injected fault is answered before the buffer is checked, so it applies even to a null
        // buffer.
        if (const AAX_Result fault = block->fault.load(); fault != AAX_SUCCESS)
            return fault;
        if (!buffer)
            return AAX_ERROR_NULL_OBJECT;
        // Written as size > size - offset so offset + size cannot wrap. With a 16-byte block,
        // offset 12 and size 8 fails because 8 > 4, while offset 16 and size 0 passes.
        if (offset > block->size || size > block->size - offset)
            return AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS;
        at = static_cast<unsigned char*>(block->data) + offset;
        return AAX_SUCCESS;
    }

    AAXInstance& owner;
};

class AAXInstance::Transport : public AAX_ITransport {
public:
    AAX_Result GetCurrentTempo(double* value) const override {
        *value = tempo.load(std::memory_order_relaxed);
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentNativeSampleLocation(std::int64_t* value) const override {
        *value = sample.load(std::memory_order_relaxed);
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentTickPosition(std::int64_t* value) const override {
        *value = ticks.load(std::memory_order_relaxed);
        return AAX_SUCCESS;
    }
    AAX_Result IsTransportPlaying(bool* value) const override {
        *value = playing.load(std::memory_order_relaxed);
        return AAX_SUCCESS;
    }

    std::atomic<double> tempo{120.0};
    std::atomic<std::int64_t> sample{0};
    std::atomic<std::int64_t> ticks{0};
    std::atomic<bool> playing{false};
};

class AAXInstance::MIDINode : public AAX_IMIDINode {
public:
    MIDINode(AAX_ITransport* transport, const std::atomic<bool>* present)
        : transport(transport), present(present) {}
    // Only the transport node is built with a flag; midiInput is built with nulls, so it always
    // answers null.
    AAX_ITransport* GetTransport() override { return present && present->load() ? transport : nullptr; }

private:
    AAX_ITransport* transport;
    const std::atomic<bool>* present;
};

// ---- life cycle ---------------------------------------------------------------------------------

AAXInstance::AAXInstance()
    : controller(std::make_unique<Controller>(*this)), automation(std::make_unique<Automation>(*this)),
      dataAccess(std::make_unique<DataAccess>(*this)), transport(std::make_unique<Transport>()),
      transportNode(std::make_unique<MIDINode>(transport.get(), &transportPresent)),
      midiInput(std::make_unique<MIDINode>(nullptr, nullptr)) {}

std::unique_ptr<AAXInstance> AAXInstance::create(const EffectRecord& effect, int component,
                                                 std::string& error, EchoMode echo) {
    // echo is set before build, because Initialize, ResetFieldData and GenerateCoefficients inside
    // build may already post automation requests.
    std::unique_ptr<AAXInstance> instance(new AAXInstance());
    instance->echo = echo;
    // On failure the partly built instance is destroyed here, and its destructor still
    // uninitializes whatever objects build created.
    if (!instance->build(effect, component, error))
        return nullptr;
    return instance;
}

bool AAXInstance::build(const EffectRecord& effect, int componentIndex, std::string& error) {
    if (componentIndex < 0 || componentIndex >= static_cast<int>(effect.components.size())) {
        error = "the effect has no component " + std::to_string(componentIndex);
        return false;
    }
    layout = effect.components[static_cast<std::size_t>(componentIndex)];
    // A component needs a process procedure and at least one input and one output channel.
    if (layout.processProcs.empty() || layout.inputChannels() < 1 || layout.outputChannels() < 1) {
        error = "the component has no process procedure with stem formats";
        return false;
    }

    const auto createParameters = reinterpret_cast<AAX_CCreateEffectParametersProc>(
        effect.procPtr(kAAX_ProcPtrID_Create_EffectParameters));
    // A missing creation procedure and a procedure answering null fail the same way.
    effectParameters = createParameters ? createParameters() : nullptr;
    if (!effectParameters) {
        error = "no parameters object";
        return false;
    }
    if (const AAX_Result result = effectParameters->Initialize(controller.get(), automation.get());
        result != AAX_SUCCESS) {
        error = "the parameters object's Initialize answered " + std::to_string(result);
        return false;
    }
    // The direct-data and GUI objects are optional, and the results of their Initialize calls are
    // ignored.
    if (const auto create = reinterpret_cast<AAX_CCreateEffectDirectDataProc>(
            effect.procPtr(kAAX_ProcPtrID_Create_EffectDirectData))) {
        effectDirectData = create();
        if (effectDirectData)
            effectDirectData->Initialize(controller.get(), effectParameters);
    }
    if (const auto create =
            reinterpret_cast<AAX_CCreateEffectGUIProc>(effect.procPtr(kAAX_ProcPtrID_Create_EffectGUI))) {
        effectGUI = create();
        if (effectGUI)
            effectGUI->Initialize(controller.get(), effectParameters);
    }

    // Entries stay null until placed. Every recorded field must be below fieldCount, since it is
    // used directly as an index.
    context.assign(static_cast<std::size_t>(layout.fieldCount()), nullptr);
    for (const PortRecord& record : layout.ports) {
        auto port = std::make_unique<Port>();
        port->field = record.field;
        port->size = record.packetSize;
        // Port is heap-allocated, so this pointer stays valid while the ports vector grows.
        context[static_cast<std::size_t>(record.field)] = port->value;
        ports.push_back(std::move(port));
    }
    for (const PrivateDataRecord& record : layout.privateData) {
        auto block = std::make_unique<Block>();
        block->field = record.field;
        block->size = static_cast<std::uint32_t>(record.size);
        // std::aligned_alloc needs a size that is a whole multiple of the alignment and nonzero.
        // With an alignment of 16, a 0-byte block gets 16 bytes and a 10-byte block also gets 16.
        const std::size_t bytes = roundUp(std::max<std::size_t>(block->size, 1), kAAX_PrivateDataAlignment);
        block->data = std::aligned_alloc(kAAX_PrivateDataAlignment, bytes);
        // An allocation failure throws out of create rather than returning false with an error
        // text.
        if (!block->data)
            throw std::bad_alloc();
        // The whole rounded allocation is filled, including the padding beyond block->size.
        std::memset(block->data, kFreshBlockByte, bytes);
        context[static_cast<std::size_t>(record.field)] = block->data;
        blocks.push_back(std::move(block));
    }
    inputTable.assign(static_cast<std::size_t>(layout.inputChannels()), nullptr);
    outputTable.assign(static_cast<std::size_t>(layout.outputChannels()), nullptr);
    meters.assign(layout.meterIds.size(), 0.0f);
    // A vector of atomics cannot be resized or assigned element-wise, so it is rebuilt; the loop
    // gives each element a defined zero.
    lastMeters = std::vector<std::atomic<float>>(layout.meterIds.size());
    for (auto& value : lastMeters)
        value.store(0.0f);
    // A negative index means the component has no such field, and it is skipped.
    const auto place = [this](AAX_CFieldIndex field, void* pointer) {
        if (field >= 0)
            context[static_cast<std::size_t>(field)] = pointer;
    };
    place(layout.audioIn, inputTable.data());
    place(layout.audioOut, outputTable.data());
    place(layout.bufferLength, &frameCount);
    place(layout.sampleRate, &rate);
    place(layout.meters, meters.data());
    for (const MIDINodeRecord& node : layout.midiNodes)
        place(node.field, node.type == AAX_eMIDINodeType_Transport ? transportNode.get() : midiInput.get());

    // This runs only after every context entry is placed; the first failing block's result is
    // reported.
    if (const AAX_Result result = resetFields(); result != AAX_SUCCESS) {
        error = "ResetFieldData answered " + std::to_string(result);
        return false;
    }
    // Packets posted during this first GenerateCoefficients are waiting for the first block; its
    // result is ignored.
    deliverPackets();
    return true;
}

AAXInstance::~AAXInstance() {
    // Each block goes to FreeFieldData while the parameters object still exists, and only then is
    // its memory freed.
    for (auto& block : blocks) {
        if (effectParameters)
            effectParameters->FreeFieldData(block->field, block->data, block->size);
        std::free(block->data);
    }
    blocks.clear();
    // The GUI and direct-data objects were initialized with the parameters object, so they are
    // torn down before it.
    if (effectGUI) {
        effectGUI->Uninitialize();
        delete effectGUI;
    }
    if (effectDirectData) {
        effectDirectData->Uninitialize();
        delete effectDirectData;
    }
    if (effectParameters) {
        effectParameters->Uninitialize();
        delete effectParameters;
    }
}

// A linear search; null when no block has the field.
AAXInstance::Block* AAXInstance::findBlock(AAX_CFieldIndex field) const {
    for (const auto& block : blocks)
        if (block->field == field)
            return block.get();
    return nullptr;
}

AAXInstance::Port* AAXInstance::findPort(AAX_CFieldIndex field) const {
    for (const auto& port : ports)
        if (port->field == field)
            return port.get();
    return nullptr;
}

// ---- automation ---------------------------------------------------------------------------------

AAX_Result AAXInstance::answer(const AutomationRequest& request) {
    switch (request.kind) {
        // Touch and release only change the host's touch set and never call the plug-in.
        case AutomationRequest::touch: touchedParameters.insert(request.parameter); return AAX_SUCCESS;
        case AutomationRequest::release: touchedParameters.erase(request.parameter); return AAX_SUCCESS;
        case AutomationRequest::set: break;
    }
    // Only set requests recurse. A synchronous echo can make the plug-in post another set from
    // inside UpdateParameterNormalizedValue, which re-enters answer through post. A plain set
    // reaches depth 1, and past 64 nested levels the value is refused without an update. Touch
    // state is not consulted.
    if (echoDepth >= kEchoDepthLimit)
        return AAX_ERROR_NOT_INITIALIZED;
    ++echoDepth;
    deepest = std::max(deepest, echoDepth);
    const AAX_Result result = update(request.parameter, request.value, AAX_eUpdateSource_Unspecified);
    --echoDepth;
    return result;
}

AAX_Result AAXInstance::update(const std::string& parameter, double value, AAX_EUpdateSource source) {
    const AAX_Result result =
        effectParameters->UpdateParameterNormalizedValue(parameter.c_str(), value, source);
    // The GUI object hears of a change only when the parameter accepted it.
    if (result == AAX_SUCCESS && effectGUI)
        effectGUI->ParameterUpdated(parameter.c_str());
    return result;
}

int AAXInstance::deliverAutomation(int limit) {
    int answered = 0;
    while (!queued.empty() && answered < limit) {
        // The request is copied and popped before it is answered, because answering can queue new
        // requests. The loop answers those too, and they count against limit: with 3 queued and a
        // limit of 1, it answers 1 and leaves 2.
        const AutomationRequest request = queued.front();
        queued.pop_front();
        answer(request);
        ++answered;
    }
    return answered;
}

AAX_Result AAXInstance::hostUpdate(const std::string& parameter, double value, AAX_EUpdateSource source) {
    return update(parameter, value, source);
}

AAX_Result AAXInstance::userEdit(const std::string& parameter, double value) {
    // The parameter counts as touched during the update so GetTouchState answers true. The touch
    // is removed only if it was not there before, so a touch the plug-in made survives.
    const bool wasTouched = touched(parameter);
    touchedParameters.insert(parameter);
    const AAX_Result result = hostUpdate(parameter, value);
    if (!wasTouched)
        touchedParameters.erase(parameter);
    return result;
}

double AAXInstance::parameterValue(const std::string& parameter) const {
    // -1 stays when the plug-in writes nothing; the call's result is ignored.
    double value = -1.0;
    effectParameters->GetParameterNormalizedValue(parameter.c_str(), &value);
    return value;
}

// ---- blocks -------------------------------------------------------------------------------------

AAX_Result AAXInstance::deliverPackets() {
    // The plug-in's GenerateCoefficients is where it calls PostPacket, setting the ports' pending
    // values.
    return effectParameters->GenerateCoefficients();
}

void AAXInstance::process(float* const* inputs, float* const* outputs, int frames, float sampleRate) {
    deliverPackets();
    processOnAudioThread(inputs, outputs, frames, sampleRate);
}

void AAXInstance::processOnAudioThread(float* const* inputs, float* const* outputs, int frames,
                                       float sampleRate) {
    for (const auto& port : ports)
        if (port->dirty.exchange(false)) {
            const std::uint32_t bits = port->pending.load();
            std::memcpy(port->value, &bits, sizeof bits);
        }
    for (std::size_t c = 0; c < inputTable.size(); ++c)
        inputTable[c] = inputs ? inputs[c] : nullptr;
    for (std::size_t c = 0; c < outputTable.size(); ++c)
        outputTable[c] = outputs ? outputs[c] : nullptr;
    frameCount = frames;
    rate = sampleRate;

    void* instance = context.data();
    // The context is passed as the only instance, the range [instances, instances + 1).
    void* const instances[] = {instance};
    const AAX_CProcessProc procedure = procedureOverride ? procedureOverride : layout.procedure();
    procedure(instances, instances + 1);

    // Peak meters are read and restart from 0 with every block.
    for (std::size_t m = 0; m < meters.size(); ++m) {
        lastMeters[m].store(meters[m]);
        meters[m] = 0.0f;
    }
}

float AAXInstance::meter(int index) const {
    // An out-of-range index answers 0 rather than failing.
    if (index < 0 || index >= static_cast<int>(lastMeters.size()))
        return 0.0f;
    return lastMeters[static_cast<std::size_t>(index)].load();
}

std::uint32_t AAXInstance::portBits(AAX_CFieldIndex field) const {
    const Port* port = findPort(field);
    std::uint32_t bits = 0;
    // An unknown field answers 0.
    if (port)
        std::memcpy(&bits, port->value, sizeof bits);
    return bits;
}

void AAXInstance::setTransport(double tempo, std::int64_t sampleLocation, std::int64_t ticks, bool playing) {
    // Four separate stores, so a reader may see a mix of old and new values.
    transport->tempo.store(tempo);
    transport->sample.store(sampleLocation);
    transport->ticks.store(ticks);
    transport->playing.store(playing);
}

// ---- private data and timer ---------------------------------------------------------------------

void* AAXInstance::field(AAX_CFieldIndex index) const {
    const Block* block = findBlock(index);
    // Only private-data blocks are found here; ports and other context entries answer null.
    return block ? block->data : nullptr;
}

std::uint32_t AAXInstance::fieldSize(AAX_CFieldIndex index) const {
    const Block* block = findBlock(index);
    // 0 for a field with no block.
    return block ? block->size : 0;
}

AAX_Result AAXInstance::resetFields() {
    AAX_Result first = AAX_SUCCESS;
    // Every block is reset even after a failure; only the first failing result is kept.
    for (const auto& block : blocks) {
        const AAX_Result result = effectParameters->ResetFieldData(block->field, block->data, block->size);
        if (result != AAX_SUCCESS && first == AAX_SUCCESS)
            first = result;
    }
    return first;
}

AAX_Result AAXInstance::runTimer() {
    // The plug-in reaches its private data through dataAccess, so direct reads and writes go
    // through locate.
    return effectDirectData ? effectDirectData->TimerWakeup(dataAccess.get()) : AAX_ERROR_NULL_OBJECT;
}

void AAXInstance::setDirectAccessFault(AAX_CFieldIndex index, AAX_Result result) {
    // An index with no block is ignored.
    if (Block* block = findBlock(index))
        block->fault.store(result);
}

std::vector<std::int32_t> AAXInstance::latencyRequests() const {
    // Copied under the same lock SetSignalLatency appends under.
    std::lock_guard<std::mutex> lock(latencyMutex);
    return latencyLog;
}

// ---- GUI ----------------------------------------------------------------------------------------

AAX_Result AAXInstance::openGUI(std::int32_t type, void* nativeView) {
    if (!effectGUI)
        return AAX_ERROR_NULL_OBJECT;
    // The old container stays alive in replacing until SetViewContainer returns, so the GUI object
    // can still release it while taking the new one.
    auto replacing = std::move(container);
    container = std::make_unique<AAXViewContainer>(type, nativeView);
    return effectGUI->SetViewContainer(container.get());
}

AAX_Result AAXInstance::closeGUI() {
    if (!effectGUI)
        return AAX_ERROR_NULL_OBJECT;
    // The GUI object lets go of the container before the host destroys it.
    const AAX_Result result = effectGUI->SetViewContainer(nullptr);
    container.reset();
    return result;
}

AAX_Result AAXInstance::runGUITimer() {
    return effectGUI ? effectGUI->TimerWakeup() : AAX_ERROR_NULL_OBJECT;
}

void AAXInstance::runGUIFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // do-while runs the timer at least once, even for ms of 0 or less. The sleep can overrun the
    // end by up to one interval, so ms = 25 gives about 3 wakeups.
    do {
        runGUITimer();
        std::this_thread::sleep_for(std::chrono::milliseconds(kGUITimerMs));
    } while (std::chrono::steady_clock::now() < end);
}

bool AAXInstance::runGUIUntil(const std::function<bool()>& done, int maxMs) {
    constexpr int kStepMs = 50;
    // At most maxMs / 50 steps, so the default 5000 gives 100. A maxMs of 0 or less returns false
    // without running the timer.
    for (int waited = 0; waited < maxMs; waited += kStepMs) {
        runGUIFor(kStepMs);
        deliverAutomation();
        // done is asked after queued automation is answered, so it sees values the GUI's requests
        // set.
        if (done())
            return true;
    }
    return false;
}

AAX_Point AAXInstance::guiViewSize() const {
    AAX_Point size;
    // The -1 values remain when there is no GUI object or it writes no size.
    size.horz = -1.0f;
    size.vert = -1.0f;
    if (effectGUI)
        effectGUI->GetViewSize(&size);
    return size;
}

// ---- chunks -------------------------------------------------------------------------------------

StoredChunk AAXInstance::makeChunk(AAX_CTypeID id, const void* data, std::size_t size, std::int32_t version) {
    StoredChunk chunk = allocateChunk(id, size);
    auto* header = reinterpret_cast<AAX_SPlugInChunk*>(chunk.bytes.data());
    header->fVersion = version;
    // With size 0, data is never read and may be null.
    if (size > 0)
        std::memcpy(header->fData, data, size);
    return chunk;
}

AAX_Result AAXInstance::saveChunks(std::vector<StoredChunk>& chunks) {
    // On a failure partway, chunks keeps those saved before it.
    chunks.clear();
    std::int32_t count = 0;
    AAX_Result result = effectParameters->GetNumberOfChunks(&count);
    if (result != AAX_SUCCESS)
        return result;
    for (std::int32_t i = 0; i < count; ++i) {
        AAX_CTypeID id = 0;
        std::uint32_t size = 0;
        if ((result = effectParameters->GetChunkIDFromIndex(i, &id)) != AAX_SUCCESS ||
            (result = effectParameters->GetChunkSize(id, &size)) != AAX_SUCCESS)
            return result;
        // Each chunk is sized from GetChunkSize, and its header is filled before GetChunk writes
        // into it.
        StoredChunk chunk = allocateChunk(id, size);
        auto* header = reinterpret_cast<AAX_SPlugInChunk*>(chunk.bytes.data());
        if ((result = effectParameters->GetChunk(id, header)) != AAX_SUCCESS)
            return result;
        chunks.push_back(std::move(chunk));
    }
    return AAX_SUCCESS;
}

AAX_Result AAXInstance::setChunk(const StoredChunk& chunk) {
    // The stored bytes are passed as the plug-in chunk, header included.
    return effectParameters->SetChunk(chunk.id,
                                      reinterpret_cast<const AAX_SPlugInChunk*>(chunk.bytes.data()));
}

AAX_Result AAXInstance::restoreChunks(const std::vector<StoredChunk>& chunks) {
    AAX_Result first = AAX_SUCCESS;
    for (const StoredChunk& chunk : chunks) {
        // Each chunk is tried even after a failure; the first failing result is returned.
        const AAX_Result result = setChunk(chunk);
        if (result != AAX_SUCCESS && first == AAX_SUCCESS)
            first = result;
    }
    return first;
}

} // namespace ostrel::vst
