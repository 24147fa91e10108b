#pragma once
// The host's side of one plug-in instance, as its effect-parameters, GUI and direct-data objects
// see it. Non-audio threads.
#include "format/aax/sdk/AAX.h"

class AAX_IController {
public:
    virtual ~AAX_IController() {}
    virtual AAX_Result GetSignalLatency(std::int32_t* samples) const = 0;
    virtual AAX_Result SetSignalLatency(std::int32_t samples) = 0;
    // The meter's value as the algorithm last left it.
    virtual AAX_Result GetCurrentMeterValue(AAX_CTypeID meterID, float* value) const = 0;
    // A packet for a data-in port: the host copies it and hands it to the port before the next block.
    virtual AAX_Result PostPacket(AAX_CFieldIndex port, const void* payload, std::uint32_t size) = 0;
};
