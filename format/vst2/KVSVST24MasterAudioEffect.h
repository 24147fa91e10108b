#pragma once
// The host services of the VST 2.4 build for the product's processor: the host's transport and a
// byte channel to the controller side. Audio thread.
#include "core/KVSHostTimeInfo.h"
#include "core/KVSMasterAudioProcessor.h"

class KVSVST24EffectWrapper;

class KVSVST24MasterAudioEffect : public KVSMasterAudioProcessor {
public:
    explicit KVSVST24MasterAudioEffect(KVSVST24EffectWrapper* effect) : effect(effect) {}

    // The host's record of the current block (its 88 defined bytes, copied), or null.
    KVSHostTimeInfo* getTimeInfo() override;
    // Queued for the controller side, which receives it at the next idle; false when a message is
    // still waiting or the size is outside 1..1024.
    bool sendToController(const void* data, int size) override;

private:
    KVSVST24EffectWrapper* effect;
    KVSHostTimeInfo timeInfo{};
};
