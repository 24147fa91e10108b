#pragma once
// One algorithm of an effect as the host builds it: the fields of its context and the native
// process procedure that receives them. Owned by the host.
#include "format/aax/sdk/AAX.h"

class AAX_IPropertyMap;

class AAX_IComponentDescriptor {
public:
    virtual ~AAX_IComponentDescriptor() {}
    // Field: an array of input channel pointers.
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    // Field: an array of output channel pointers.
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    // Field: a pointer to the block's frame count (int32).
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    // Field: a pointer to the host's sample rate (AAX_CSampleRate).
    virtual AAX_Result AddSampleRate(AAX_CFieldIndex field) = 0;
    // Field: an array of one float per meter, in the order of ids.
    virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* ids, std::uint32_t count) = 0;
    // Field: an AAX_IMIDINode (AAX_ITransport.h).
    virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                   std::uint32_t channelMask) = 0;
    // Field: a pointer to the port's value, packetSize bytes, which the host replaces with each
    // packet posted to the port before the next block.
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, std::uint32_t packetSize,
                                     AAX_EDataInPortType type) = 0;
    // Field: a pointer to a block of size bytes kept per instance (AAX.h says how it is reset).
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t size, std::int32_t options) = 0;
    // Null when the host has none to give.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) = 0;
};
