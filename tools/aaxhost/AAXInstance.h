#pragma once
// One plug-in instance driven the way an AAX host drives it, from a recorded effect description:
// create    the parameters, direct-data and GUI objects through the creation procedures,
//           initialised with the host's controller and automation; the component's data-in ports
//           and private-data blocks allocated, each block reset through the parameters object;
//           the first packets delivered;
// automation  the plug-in's touch, set and release requests, answered at once (synchronous echo)
//           or queued until deliverAutomation (asynchronous echo), set values echoed as
//           UpdateParameterNormalizedValue while the parameter is touched;
// blocks    GenerateCoefficients posts dirty packets, which reach their ports before the block;
//           the context is built and the component's native process procedure called; meters are
//           read afterwards;
// timer     the direct-data object's TimerWakeup with access to the private data;
// GUI       a view container handed to the GUI object and taken away; the GUI timer (TimerWakeup)
//           run at the host's rate; every value the host takes (an echo, its own change) reported
//           to the GUI object with ParameterUpdated;
// chunks    saved and restored as the host stores them;
// destroy   every block handed to FreeFieldData and freed, then the objects.
// processOnAudioThread allocates nothing and takes no locks; runTimer may run on another thread at
// the same time; everything else belongs on one main thread.
#include "tools/aaxhost/AAXDescriptionRecorder.h"
#include "tools/aaxhost/AAXViewContainer.h"

#include "format/aax/sdk/AAX_IAutomationDelegate.h"
#include "format/aax/sdk/AAX_IController.h"
#include "format/aax/sdk/AAX_IPrivateDataAccess.h"
#include "format/aax/sdk/AAX_ITransport.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class AAX_IEffectDirectData;
class AAX_IEffectGUI;
class AAX_IEffectParameters;

namespace ostrel::vst {

enum class EchoMode {
    synchronous,  // a set value comes back inside the plug-in's request
    asynchronous, // requests wait for deliverAutomation, then are answered in order
};

struct AutomationRequest {
    enum Kind {
        touch,
        set,
        release
    } kind;
    std::string parameter;
    double value;
};

struct StoredChunk {
    AAX_CTypeID id;
    std::vector<unsigned char> bytes; // the whole AAX_SPlugInChunk, header and data
};

class AAXInstance {
public:
    // Components of the plug-in's description: 0 mono to mono, 1 stereo to stereo, 2 mono to stereo.
    static std::unique_ptr<AAXInstance> create(const EffectRecord& effect, int component, std::string& error,
                                               EchoMode echo = EchoMode::asynchronous);
    ~AAXInstance();
    AAXInstance(const AAXInstance&) = delete;
    AAXInstance& operator=(const AAXInstance&) = delete;

    AAX_IEffectParameters* parameters() const { return effectParameters; }
    AAX_IEffectDirectData* directData() const { return effectDirectData; }
    AAX_IEffectGUI* gui() const { return effectGUI; }
    const ComponentRecord& component() const { return layout; }
    int inputChannels() const { return layout.inputChannels(); }
    int outputChannels() const { return layout.outputChannels(); }

    // ---- automation
    void setEchoMode(EchoMode mode) { echo = mode; }
    // Answers the queued requests in order, including those made while answering, up to limit;
    // the number answered.
    int deliverAutomation(int limit = 10000);
    std::size_t pendingAutomation() const { return queued.size(); }
    // Every request the plug-in made, in order.
    const std::vector<AutomationRequest>& automationLog() const { return log; }
    void clearAutomationLog() { log.clear(); }
    bool touched(const std::string& parameter) const { return touchedParameters.count(parameter) != 0; }
    // The deepest nesting of echoes inside requests; a synchronous host stops echoing at 64.
    int deepestEcho() const { return deepest; }
    // The host's own change of a parameter (automation playback, a control surface).
    AAX_Result hostUpdate(const std::string& parameter, double value,
                          AAX_EUpdateSource source = AAX_eUpdateSource_Unspecified);
    // The user moves the host's own control of a parameter: touched while the value changes.
    AAX_Result userEdit(const std::string& parameter, double value);
    double parameterValue(const std::string& parameter) const;

    // ---- blocks
    // GenerateCoefficients: dirty packets go to their ports before the next block.
    AAX_Result deliverPackets();
    // deliverPackets, then processOnAudioThread.
    void process(float* const* inputs, float* const* outputs, int frames, float sampleRate);
    // The ports take their packets, then the context goes to the process procedure. `inputs` and
    // `outputs` hold the component's channel counts.
    void processOnAudioThread(float* const* inputs, float* const* outputs, int frames, float sampleRate);
    // Another procedure in place of the component's (tests bring their own processor).
    void setProcessProcedure(AAX_CProcessProc procedure) { procedureOverride = procedure; }
    // What the procedure left in meter `index` of the last block.
    float meter(int index) const;
    // The 4 bytes a data-in port holds.
    std::uint32_t portBits(AAX_CFieldIndex field) const;

    // ---- transport
    void setTransport(double tempo, std::int64_t sampleLocation, std::int64_t ticks, bool playing);
    void setTransportPresent(bool present) { transportPresent.store(present); }

    // ---- private data and timer
    void* field(AAX_CFieldIndex field) const;
    std::uint32_t fieldSize(AAX_CFieldIndex field) const;
    // The host resets the instance: every block goes to ResetFieldData again. The first failing
    // result, or AAX_SUCCESS.
    AAX_Result resetFields();
    AAX_Result runTimer();
    // Direct reads and writes of the field answer `result` (AAX_SUCCESS again to end the fault).
    void setDirectAccessFault(AAX_CFieldIndex field, AAX_Result result);

    // ---- GUI
    // The interval of the host's GUI timer.
    static constexpr int kGUITimerMs = 10;
    // A view container of `type` holding nativeView (an X11 window id, as a pointer) to the GUI
    // object, in place of any before it; AAX_ERROR_NULL_OBJECT without a GUI object.
    AAX_Result openGUI(std::int32_t type, void* nativeView);
    // The container taken away from the GUI object.
    AAX_Result closeGUI();
    // The container the GUI object holds now; null when none.
    AAXViewContainer* viewContainer() const { return container.get(); }
    AAX_Result runGUITimer();
    // The GUI timer every kGUITimerMs for about ms milliseconds.
    void runGUIFor(int ms);
    // The GUI timer, with the queued automation answered, until done holds (asked every 50 ms);
    // false when it does not within about maxMs.
    bool runGUIUntil(const std::function<bool()>& done, int maxMs = 5000);
    // The GUI object's view size (width, height); (-1, -1) when it answers none.
    AAX_Point guiViewSize() const;

    // ---- controller
    std::int32_t signalLatency() const { return latency.load(); }
    // Every latency the plug-in set, in order.
    std::vector<std::int32_t> latencyRequests() const;

    // ---- chunks
    AAX_Result saveChunks(std::vector<StoredChunk>& chunks);
    // Each chunk to SetChunk, in order; the first failing result, or AAX_SUCCESS.
    AAX_Result restoreChunks(const std::vector<StoredChunk>& chunks);
    AAX_Result setChunk(const StoredChunk& chunk);
    // A chunk as the host stores it, with `data` as its data.
    static StoredChunk makeChunk(AAX_CTypeID id, const void* data, std::size_t size,
                                 std::int32_t version = 0);

private:
    class Controller;
    class Automation;
    class DataAccess;
    class Transport;
    class MIDINode;
    struct Block;
    struct Port;

    AAXInstance();
    bool build(const EffectRecord& effect, int component, std::string& error);
    Block* findBlock(AAX_CFieldIndex field) const;
    Port* findPort(AAX_CFieldIndex field) const;
    AAX_Result answer(const AutomationRequest& request);
    // The parameter takes the value; the GUI object hears of it.
    AAX_Result update(const std::string& parameter, double value, AAX_EUpdateSource source);

    ComponentRecord layout;
    EchoMode echo = EchoMode::asynchronous;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<Automation> automation;
    std::unique_ptr<DataAccess> dataAccess;
    std::unique_ptr<Transport> transport;
    std::unique_ptr<MIDINode> transportNode;
    std::unique_ptr<MIDINode> midiInput;
    AAX_IEffectParameters* effectParameters = nullptr;
    AAX_IEffectDirectData* effectDirectData = nullptr;
    AAX_IEffectGUI* effectGUI = nullptr;
    AAX_CProcessProc procedureOverride = nullptr;
    std::unique_ptr<AAXViewContainer> container;

    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<std::unique_ptr<Port>> ports;
    std::vector<void*> context;
    std::vector<float*> inputTable;
    std::vector<float*> outputTable;
    std::vector<float> meters;
    std::vector<std::atomic<float>> lastMeters;
    std::int32_t frameCount = 0;
    AAX_CSampleRate rate = 0.0f;

    std::atomic<std::int32_t> latency{0};
    mutable std::mutex latencyMutex; // the timer thread sets latencies
    std::vector<std::int32_t> latencyLog;
    std::atomic<bool> transportPresent{true};

    std::deque<AutomationRequest> queued;
    std::vector<AutomationRequest> log;
    std::set<std::string> touchedParameters;
    int echoDepth = 0;
    int deepest = 0;
};

} // namespace ostrel::vst
