#pragma once
// A product effect that records what the processor component asks of it, for tests of the
// component's own rules (which value of a queue, which processing entry, which channels).
#include "core/KVSBaseAudioProcessor.h"
#include "core/KVSHostTimeInfo.h"
#include "core/KVSMasterAudioProcessor.h"

#include <string>
#include <vector>

namespace ostrel::test {

struct EffectCall {
    std::string what; // "setParameter", "processFloat", "reset", ...
    int id = 0;
    double value = 0.0;
    bool operator==(const EffectCall& o) const { return what == o.what && id == o.id && value == o.value; }
};

struct FakeEffectLog {
    std::vector<EffectCall> calls;
    // The channel tables of the last processing call.
    std::vector<const void*> inputs, outputs;
    int frames = -1;
    // Set by the test: what the effect answers.
    bool hasOutput = true;
    double outputValue = 0.25;
    int tail = 441000;
    int latency = 0;
    bool canDouble = true;
    bool messageResult = true;
    std::vector<unsigned char> lastMessage;
    // The host link, and the time info it gave during the last block (null when none).
    KVSMasterAudioProcessor* link = nullptr;
    bool sawTimeInfo = false;
    KVSHostTimeInfo timeInfo{};

    std::vector<EffectCall> callsOf(const std::string& what) const {
        std::vector<EffectCall> out;
        for (const EffectCall& c : calls)
            if (c.what == what)
                out.push_back(c);
        return out;
    }
};

class FakeEffect : public KVSBaseAudioProcessor {
public:
    explicit FakeEffect(FakeEffectLog& log) : log(log) {}

    void processFloat(float** in, float** out, int frames) override {
        block("processFloat", in, out, frames);
    }
    void processDouble(double** in, double** out, int frames) override {
        block("processDouble", in, out, frames);
    }
    void processBypassedFloat(float** in, float** out, int frames) override {
        block("processBypassedFloat", in, out, frames);
    }
    void processBypassedDouble(double** in, double** out, int frames) override {
        block("processBypassedDouble", in, out, frames);
    }
    int getLatencySamples() override { return log.latency; }
    int getTailSamples() override { return log.tail; }
    bool setSampleRate(double rate) override {
        log.calls.push_back({"setSampleRate", 0, rate});
        return true;
    }
    void reset() override { log.calls.push_back({"reset"}); }
    bool canProcessFloat() override { return true; }
    bool canProcessDouble() override { return log.canDouble; }
    void setParameter(int id, double value) override { log.calls.push_back({"setParameter", id, value}); }
    bool getOutputParameter(int id, double* value) override {
        if (id != 37 || !log.hasOutput)
            return false;
        *value = log.outputValue;
        return true;
    }
    bool receiveControllerData(const void* data, int size) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        log.lastMessage.assign(bytes, bytes + size);
        log.calls.push_back({"receiveControllerData", size});
        return log.messageResult;
    }

private:
    template <typename Sample>
    void block(const char* what, Sample** in, Sample** out, int frames) {
        log.calls.push_back({what});
        log.inputs.assign(in, in + 24);
        log.outputs.assign(out, out + 24);
        log.frames = frames;
        KVSHostTimeInfo* info = log.link ? log.link->getTimeInfo() : nullptr;
        log.sawTimeInfo = info != nullptr;
        if (info)
            log.timeInfo = *info;
    }

    FakeEffectLog& log;
};

} // namespace ostrel::test
