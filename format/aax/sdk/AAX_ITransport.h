#pragma once
// The host transport of the block in progress, read from the audio thread through the context's
// transport node. The host answers without allocating or locking.
#include "format/aax/sdk/AAX.h"

class AAX_ITransport {
public:
    // Ticks per quarter note of the tick position.
    static constexpr std::int64_t kTicksPerQuarter = 960000;

    virtual ~AAX_ITransport() {}
    virtual AAX_Result GetCurrentTempo(double* beatsPerMinute) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation(std::int64_t* sampleLocation) const = 0;
    virtual AAX_Result GetCurrentTickPosition(std::int64_t* ticks) const = 0;
    virtual AAX_Result IsTransportPlaying(bool* playing) const = 0;
};

// A MIDI node field of the context; a transport node also gives the transport.
class AAX_IMIDINode {
public:
    virtual ~AAX_IMIDINode() {}
    // Null for a node without transport.
    virtual AAX_ITransport* GetTransport() = 0;
};
