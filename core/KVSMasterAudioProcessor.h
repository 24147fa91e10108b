#pragma once
// Host services an adapter offers to the product's processor. Pure interface; slot order fixed.
#include "core/KVSHostTimeInfo.h"

class KVSMasterAudioProcessor {
public:
    virtual ~KVSMasterAudioProcessor() {}
    // The transport of the current block, or null when the host gave none.
    virtual KVSHostTimeInfo* getTimeInfo() = 0;
    // Bytes for the controller side's KVSBaseParametersController::receiveProcessorData.
    virtual bool sendToController(const void* data, int size) = 0;
};
