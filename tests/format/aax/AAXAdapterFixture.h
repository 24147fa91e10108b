/*
 * Gives each AAX adapter test a fresh temporary home, reloaded start-up settings, installed host
 * services and the single recorded effect description. makeInstance builds instances from a copy
 * of that record whose procedure pointers can be swapped for a recording parameters factory or a
 * chosen GUI procedure. The recording controller writes to the process-wide controllerLog, which
 * SetUp clears, while a RecordingProcessor writes to a ProcessorLog the test owns.
 * replaceProcessor works on a live instance: it frees the product's processor field and builds P
 * in the same storage. TearDown destroys the instances before it removes the host services and the
 * home.
 */
#pragma once
// The adapter in-process: the plug-in's description recorded by the test host, instances made
// from it in a temporary home, a product controller that records what reaches it, and a processor
// that records what the process procedure hands it.
#include "TempHome.h"
#include "format/aax/KVSAAXContext.h"
#include "format/aax/KVSAAXProcessProcedure.h"
#include "format/aax/KVSAAXTables.h"
#include "format/aax/KVS_Qz7w_0x010001_AAX_Parameters_Wrapper.h"
#include "format/aax/sdk/AAX_IEffectDescriptor.h"
#include "tools/aaxhost/AAXDescriptionRecorder.h"
#include "tools/aaxhost/AAXHostServices.h"
#include "tools/aaxhost/AAXInstance.h"

#include "core/KVSBaseParametersController.h"
#include "core/KVSMasterController.h"
#include "core/KVSStartupSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace ostrel::test {

using Korvalis::KVS_AAX_ControllerWrapper;
using Korvalis::KVS_Qz7w_0x010001_AAX_Parameters_Wrapper;
using vst::AAXInstance;
using vst::EchoMode;

// What reached the recording product controller.
struct ControllerLog {
    // Each parameterChanged call in arrival order, as id and value; repeated ids are kept as
    // separate entries.
    std::vector<std::pair<int, double>> changes;
    int idles = 0;
    // The size argument of each setState call; the bytes themselves are not kept.
    std::vector<int> stateSizes;
    // A byte-for-byte copy of each message the processor side delivered, in arrival order.
    std::vector<std::vector<unsigned char>> fromProcessor;
};
// One log shared by every recording controller in the process, because the factory takes no log
// pointer; SetUp resets it, so each test starts from empty counts.
inline ControllerLog controllerLog;

class RecordingProductController : public KVSBaseParametersController {
public:
    explicit RecordingProductController(KVSMasterController* owner) : owner(owner) {}
    void parameterChanged(int id, double value) override { controllerLog.changes.emplace_back(id, value); }
    // Hands out a pointer into this controller's own four bytes, so the data stays valid only
    // while the controller lives; the size returned is always 4.
    int getState(void** data) override {
        *data = state;
        return sizeof state;
    }
    void setState(const void*, int size) override { controllerLog.stateSizes.push_back(size); }
    // Copies the bytes before returning, so the sender may reuse its buffer, and always reports
    // the message as accepted.
    bool receiveProcessorData(const void* data, int size) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        controllerLog.fromProcessor.emplace_back(bytes, bytes + size);
        return true;
    }
    void idle() override { ++controllerLog.idles; }

    KVSMasterController* owner;
    unsigned char state[4] = {1, 2, 3, 4};
};

// Has the factory signature the parameters wrapper takes; each call makes a new recording
// controller bound to the given owner.
inline KVSBaseParametersController* makeRecordingController(KVSMasterController* owner) {
    return new RecordingProductController(owner);
}

// makeInstance puts this in place of the effect's parameters-creation procedure, so the host
// builds the wrapper with the recording controller factory.
inline AAX_IEffectParameters* AAX_CALLBACK createWithRecordingController() {
    return new KVS_Qz7w_0x010001_AAX_Parameters_Wrapper(&makeRecordingController);
}

// What the process procedure handed the recording processor.
struct ProcessorLog {
    std::vector<double> rates;
    std::vector<std::pair<int, double>> parameters;
    std::vector<std::vector<unsigned char>> messages;
    // One entry per processed block, true for bypassed ones, so its size also counts the blocks
    // that ran.
    std::vector<bool> bypassed;
    // Set through setHostLink; run needs it before it can forward sendWhileProcessing.
    KVSMasterAudioProcessor* hostLink = nullptr;
    // Whether the last block's channel-1 input and output pointers were non-null, which tells
    // which layout the process procedure passed.
    bool secondInput = false;
    bool secondOutput = false;
    int latency = 0;
    // When false, getOutputParameter reports no meter, so tests can run the path where the
    // processor gives none.
    bool giveMeter = true;
    double meterValue = 0.25;
    // Cleared only after sendToController reports success, so a refused message is tried again on
    // every later block.
    std::vector<unsigned char> sendWhileProcessing; // sent to the controller in the next block

    // The ids in the order setParameter received them, repeats included.
    std::vector<int> parameterIds() const {
        std::vector<int> ids;
        for (const auto& p : parameters)
            ids.push_back(p.first);
        return ids;
    }
};

// Output = input x 0.5 on the channels it has; the meter as the log says.
class RecordingProcessor : public KVSBaseAudioProcessor {
public:
    explicit RecordingProcessor(ProcessorLog* log) : log(log) {}
    void processFloat(float** in, float** out, int frames) override { run(in, out, frames, false); }
    void processDouble(double**, double**, int) override {}
    void processBypassedFloat(float** in, float** out, int frames) override { run(in, out, frames, true); }
    void processBypassedDouble(double**, double**, int) override {}
    int getLatencySamples() override { return log->latency; }
    int getTailSamples() override { return 0; }
    bool setSampleRate(double rate) override {
        log->rates.push_back(rate);
        return true;
    }
    void reset() override {}
    bool canProcessFloat() override { return true; }
    bool canProcessDouble() override { return false; }
    void setParameter(int id, double value) override { log->parameters.emplace_back(id, value); }
    // Answers only for the output meter id, and only while giveMeter is set; otherwise it returns
    // false and leaves value untouched.
    bool getOutputParameter(int id, double* value) override {
        if (id != kParamOutputMeter || !log->giveMeter)
            return false;
        *value = log->meterValue;
        return true;
    }
    bool receiveControllerData(const void* data, int size) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        log->messages.emplace_back(bytes, bytes + size);
        return true;
    }
    void setHostLink(KVSMasterAudioProcessor* link) { log->hostLink = link; }

private:
    void run(float** in, float** out, int frames, bool bypassed) {
        log->bypassed.push_back(bypassed);
        log->secondInput = in[1] != nullptr;
        log->secondOutput = out[1] != nullptr;
        // An output with no pointer is skipped, and an output with no matching input reads input
        // 0, so mono to stereo gives both outputs half the mono input, for example 0.2 in and 0.1
        // on each out.
        for (int c = 0; c < 2; ++c)
            if (out[c])
                for (int i = 0; i < frames; ++i)
                    out[c][i] = 0.5f * (in[c] ? in[c][i] : in[0][i]);
        // Tries to send only when a message is waiting and a host link exists; short-circuiting
        // keeps sendToController from being called otherwise.
        if (!log->sendWhileProcessing.empty() && log->hostLink &&
            log->hostLink->sendToController(log->sendWhileProcessing.data(),
                                            static_cast<int>(log->sendWhileProcessing.size())))
            log->sendWhileProcessing.clear();
    }

    ProcessorLog* log;
};

// Puts a processor of type P in place of the product's in the instance's field 28, run by the
// process procedure for P with the given channel counts.
template <class P, int kInputs, int kOutputs, class... Args>
P& replaceProcessor(AAXInstance& instance, Args&&... args) {
    // P is built in the memory the instance allocated for the product's effect, so it must fit in
    // that size and alignment.
    static_assert(sizeof(P) <= sizeof(KVSOstrelEffect) && alignof(P) <= kAAX_PrivateDataAlignment);
    void* block = instance.field(Korvalis::kAAXFieldProcessor);
    // Frees the product's processor first, so whatever it holds is released before its memory is
    // reused.
    instance.parameters()->FreeFieldData(Korvalis::kAAXFieldProcessor, block,
                                         instance.fieldSize(Korvalis::kAAXFieldProcessor));
    // Placement new: the instance keeps owning the block and frees it as field data.
    P* processor = new (block) P(std::forward<Args>(args)...);
    // Points the instance at the procedure instantiated for P with these channel counts, so later
    // process calls reach P.
    instance.setProcessProcedure(&Korvalis::processAAXInstances<P, kInputs, kOutputs>);
    return *processor;
}

// Channels of one block: inputs hold a ramp, outputs start at 9.
struct Channels {
    Channels(int inputs, int outputs, int frameCount) : frames(frameCount) {
        for (int c = 0; c < inputs; ++c) {
            data.emplace_back(frameCount);
            for (int i = 0; i < frameCount; ++i)
                data.back()[i] = (c + 1) * 0.001f * static_cast<float>(i % 500) - 0.25f;
        }
        for (int c = 0; c < outputs; ++c)
            data.emplace_back(frameCount, 9.0f);
        for (int c = 0; c < inputs; ++c)
            in.push_back(data[c].data());
        // in points at the first inputs entries of data and out at the entries after them, in
        // order.
        for (int c = 0; c < outputs; ++c)
            out.push_back(data[inputs + c].data());
    }
    int frames;
    std::vector<std::vector<float>> data;
    std::vector<float*> in;
    std::vector<float*> out;
};

class AAXAdapterTest : public ::testing::Test {
protected:
    static constexpr int kMonoToMono = 0;
    static constexpr int kStereoToStereo = 1;
    static constexpr int kMonoToStereo = 2;

    void SetUp() override {
        home = std::make_unique<TempHome>();
        // The module's start-up settings as a load from this fresh home gives them; an earlier test
        // of the process may have zoomed or switched the hints.
        loadStartupSettings();
        controllerLog = ControllerLog{};
        // The services are installed before GetEffectDescriptions, so description runs against
        // this test's host.
        AAX_CHostServices::Set(&services);
        ASSERT_EQ(GetEffectDescriptions(&recorder), AAX_SUCCESS);
        ASSERT_EQ(recorder.record().effects.size(), 1u);
        effect = recorder.record().effects[0];
    }
    void TearDown() override {
        instances.clear();
        AAX_CHostServices::Set(nullptr);
        home.reset();
    }

    // An instance of the component; with the recording product controller when asked.
    AAXInstance& makeInstance(int component = kStereoToStereo, EchoMode echo = EchoMode::asynchronous,
                              bool recordingController = false) {
        // Works on a copy, so effect stays the unchanged description for later instances in the
        // same test.
        vst::EffectRecord description = effect;
        for (auto& proc : description.procPtrs) {
            if (recordingController && proc.first == kAAX_ProcPtrID_Create_EffectParameters)
                proc.second = reinterpret_cast<void*>(&createWithRecordingController);
            // A null guiProcedure leaves the plug-in's GUI procedure in place.
            if (guiProcedure && proc.first == kAAX_ProcPtrID_Create_EffectGUI)
                proc.second = reinterpret_cast<void*>(guiProcedure);
        }
        std::string error;
        auto instance = AAXInstance::create(description, component, error, echo);
        EXPECT_TRUE(instance) << error;
        instances.push_back(std::move(instance));
        return *instances.back();
    }

    static KVS_Qz7w_0x010001_AAX_Parameters_Wrapper& wrapperOf(AAXInstance& instance) {
        // Returns the instance's parameters object viewed as the product's wrapper type.
        return *dynamic_cast<KVS_Qz7w_0x010001_AAX_Parameters_Wrapper*>(instance.parameters());
    }
    static KVS_AAX_ControllerWrapper& controllerOf(AAXInstance& instance) {
        return wrapperOf(instance).getControllerWrapper();
    }
    // Looks the id up in the adapter's table of host identifiers.
    static const char* identifier(int id) { return Korvalis::KVSAAXParameterIds[id]; }

    // The GUI object's creation procedure in place of the plug-in's; null keeps the plug-in's.
    AAX_CCreateEffectGUIProc guiProcedure = nullptr;

    std::unique_ptr<TempHome> home;
    vst::AAXHostServices services;
    vst::DescriptionRecorder recorder;
    vst::EffectRecord effect;
    std::vector<std::unique_ptr<AAXInstance>> instances;
};

} // namespace ostrel::test

using ostrel::test::AAXAdapterTest;
using ostrel::vst::AAXInstance;
using ostrel::vst::EchoMode;
