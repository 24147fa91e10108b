#pragma once
// One plug-in instance driven the way VST 3 hosts drive it (the SDK's hosting rules):
// create    processor component and its edit controller from the factory, initialize both with
//           the host context, connect them, set the component handler, hand the component's state
//           to the controller;
// start     bus arrangements, setupProcessing, bus activation, setActive(true), setProcessing(true);
// process   blocks of 32- or 64-bit samples with the queued parameter changes and a process
//           context; the output parameter changes of the block are kept for the caller;
// stop, shutdown  the same steps back.
// The block calls allocate nothing and take no locks; everything else belongs on one main thread.
#include "tools/vst3host/HostParameterChanges.h"
#include "tools/vst3host/RecordingComponentHandler.h"
#include "tools/vst3host/VST3Module.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::vst {

class VST3Plugin {
public:
    explicit VST3Plugin(VST3Module& module);
    ~VST3Plugin();
    VST3Plugin(const VST3Plugin&) = delete;
    VST3Plugin& operator=(const VST3Plugin&) = delete;

    // The factory's first "Audio Module Class" and its controller, initialised and connected.
    bool create(std::string& error);
    // Stops processing when needed, disconnects, terminates and releases both halves.
    void shutdown();

    Steinberg::Vst::IComponent* component() const { return componentInterface; }
    Steinberg::Vst::IAudioProcessor* processor() const { return processorInterface; }
    Steinberg::Vst::IEditController* controller() const { return controllerInterface; }
    RecordingComponentHandler& handler() { return componentHandler; }
    Steinberg::Vst::HostApplication& hostContext() { return *hostApplication; }

    // Set-up, while inactive.
    Steinberg::tresult setBusArrangement(Steinberg::Vst::SpeakerArrangement arrangement);
    Steinberg::tresult setupProcessing(double sampleRate, Steinberg::int32 maxBlock,
                                       Steinberg::int32 sampleSize = Steinberg::Vst::kSample32,
                                       Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
    Steinberg::tresult setActive(bool state);
    Steinberg::tresult setProcessing(bool state);
    // Arrangement (same on input and output), setup, bus activation, active, processing; false at
    // the first step the plug-in refuses.
    bool start(double sampleRate, Steinberg::int32 maxBlock,
               Steinberg::int32 sampleSize = Steinberg::Vst::kSample32,
               Steinberg::Vst::SpeakerArrangement arrangement = Steinberg::Vst::SpeakerArr::kStereo);
    void stop();
    bool processing() const { return isProcessing; }

    // A change for the next block (the controller's performed edits arrive here too).
    void queueParameter(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
                        Steinberg::int32 sampleOffset = 0);
    HostParameterChanges& pendingChanges() { return pending; }

    // One block; `in` and `out` hold numChannels channel pointers each.
    Steinberg::tresult process(float** in, float** out, Steinberg::int32 numChannels,
                               Steinberg::int32 frames);
    Steinberg::tresult processDouble(double** in, double** out, Steinberg::int32 numChannels,
                                     Steinberg::int32 frames);
    // A block without buses: parameter changes only.
    Steinberg::tresult processParametersOnly();
    // A block the caller has laid out; changes and context are filled in here.
    Steinberg::tresult processRaw(Steinberg::Vst::ProcessData& data);

    // Output parameter changes of the last block.
    const HostParameterChanges& outputChanges() const { return output; }
    // Hands the last block's output values to the controller (main thread), as hosts do.
    void deliverOutputChanges();

    // States through memory streams. Reads answer false when the plug-in refuses.
    bool componentState(std::vector<char>& out);
    bool controllerState(std::vector<char>& out);
    Steinberg::tresult setComponentState(const void* data, std::size_t size);
    Steinberg::tresult setControllerComponentState(const void* data, std::size_t size);
    Steinberg::tresult setControllerState(const void* data, std::size_t size);
    // A saved project coming back: component state to the component and to the controller, then
    // the controller's own state. False when a step is refused.
    bool restoreProject(const std::vector<char>& componentBytes, const std::vector<char>& controllerBytes);

    // Parameters as the host sees them.
    std::vector<Steinberg::Vst::ParameterInfo> parameters() const;

private:
    Steinberg::tresult runBlock(Steinberg::Vst::ProcessData& data);

    VST3Module& module;
    // The SDK's host application is not reference counted: the host owns it outright.
    std::unique_ptr<Steinberg::Vst::HostApplication> hostApplication;
    RecordingComponentHandler componentHandler;
    Steinberg::Vst::IComponent* componentInterface = nullptr;
    Steinberg::Vst::IAudioProcessor* processorInterface = nullptr;
    Steinberg::Vst::IEditController* controllerInterface = nullptr;
    Steinberg::Vst::IConnectionPoint* componentPoint = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerPoint = nullptr;
    bool componentInitialized = false;
    bool controllerInitialized = false;
    bool active = false;
    bool isProcessing = false;

    Steinberg::Vst::ProcessSetup setup{};
    HostParameterChanges pending;
    HostParameterChanges output;
    // Handed to each block; its position advances per block.
    Steinberg::Vst::ProcessContext context{};
};

} // namespace ostrel::vst
