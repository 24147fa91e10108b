#pragma once
// What the product effect sees of the VST 3 host: the transport of the block in progress and a
// byte channel to the controller (message "ProcToCntr", attribute "MyProcData").
#include "core/KVSHostTimeInfo.h"
#include "core/KVSMasterAudioProcessor.h"

namespace Steinberg {
namespace Vst {
struct ProcessContext;
}
} // namespace Steinberg

namespace Korvalis {

class KVSVST3EffectWrapper;

class KVSVST3MasterAudioEffect : public KVSMasterAudioProcessor {
public:
    explicit KVSVST3MasterAudioEffect(KVSVST3EffectWrapper* owner);
    ~KVSVST3MasterAudioEffect() override;

    // Null while no block's context is held; otherwise the context copied into the time record.
    // The host's context lives only during its process call: ask from inside a block only.
    KVSHostTimeInfo* getTimeInfo() override;
    bool sendToController(const void* data, int size) override;

    virtual void setProcessContext(Steinberg::Vst::ProcessContext* context);

private:
    Steinberg::Vst::ProcessContext* processContext = nullptr;
    KVSHostTimeInfo timeInfo{};
    KVSVST3EffectWrapper* owner;
};

} // namespace Korvalis
