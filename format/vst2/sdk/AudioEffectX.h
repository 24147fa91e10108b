#pragma once
// The extended VST 2.4 effect base: descriptive opcodes, parameter properties, speaker
// arrangement, editor keys, and the host calls for time info, edit brackets and window size.
// Only the part of the interface this plug-in uses.
#include "format/vst2/sdk/AudioEffect.h"

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
        : AudioEffect(audioMaster, numPrograms, numParams) {}

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    virtual bool canParameterBeAutomated(VstInt32 index) { return true; }
    virtual bool getParameterProperties(VstInt32 index, VstParameterProperties* p) { return false; }
    virtual bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) { return false; }
    virtual bool setSpeakerArrangement(VstSpeakerArrangement* pluginInput,
                                       VstSpeakerArrangement* pluginOutput) {
        return false;
    }
    virtual bool getEffectName(char* name) { return false; }
    virtual bool getVendorString(char* text) { return false; }
    virtual bool getProductString(char* text) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstPlugCategory getPlugCategory() { return kPlugCategUnknown; }
    virtual VstInt32 canDo(char* text) { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }

    // The host's transport for the current block, or null (audioMasterGetTime). Only the first
    // kVstTimeInfoSize bytes of the record are defined.
    virtual VstTimeInfo* getTimeInfo(VstInt32 filter);
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);
    virtual bool sizeWindow(VstInt32 width, VstInt32 height);
    // Asks the host to read parameter values, names and the program again.
    virtual bool updateDisplay();
    // True: the effect is silent when its input is (effFlagsNoSoundInStop).
    virtual void noTail(bool state = true) { setFlag(effFlagsNoSoundInStop, state); }
};
