#pragma once
// Our own AAX layer: the small part of an AAX kit that this plug-in builds on, written for it and
// exposing only what the product uses: result codes, four-character ids, the enumerations of the
// effect description, the module's entry points (AAX_Exports.cpp), and, in the headers beside this
// one, the description interfaces, the effect-parameters, GUI and direct-data base classes with
// their parameter, packet and chunk machinery, and the host interfaces they talk to. A host drives
// it through the same headers (tools/aaxhost).
//
// Host contract, beyond what each interface says:
// - Objects come from the creation procedures of the description and are destroyed with delete.
// - Calls other than the native process procedure come on the host's non-audio threads, one at a
//   time per object, except TimerWakeup of the direct-data object, which comes on a timer thread.
// - Private-data blocks are aligned for any scalar type (kAAX_PrivateDataAlignment). The host hands
//   each block to ResetFieldData after allocating it and whenever it resets the instance, and to
//   FreeFieldData before it frees it; both happen while the effect-parameters object lives and no
//   process call runs for the instance.
#include <cstddef>
#include <cstdint>

typedef std::int32_t AAX_Result;
typedef std::uint32_t AAX_CTypeID;    // a four-character id, big-endian: 'abcd' = 0x61626364
typedef const char* AAX_CParamID;     // a parameter's identifier text
typedef std::int32_t AAX_CFieldIndex; // a field of the algorithm context
typedef float AAX_CSampleRate;
typedef std::int32_t AAX_CPropertyValue;
typedef std::int32_t AAX_CProcPtrID;

#define AAX_CALLBACK

enum AAX_EError : AAX_Result {
    AAX_SUCCESS = 0,
    AAX_ERROR_INVALID_PARAMETER_ID = -20001,
    AAX_ERROR_NULL_OBJECT = -20004,
    AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
    AAX_ERROR_INVALID_CHUNK_ID = -20007,
    AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008,
    AAX_ERROR_UNIMPLEMENTED = -20009,
    AAX_ERROR_NOT_INITIALIZED = -20011,
    AAX_ERROR_PORT_ID_OUT_OF_RANGE = -20016,
    AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS = -20018,
};

// The id of four characters, as one big-endian 32-bit value.
constexpr AAX_CTypeID AAX_FourCharCode(const char (&text)[5]) {
    return (AAX_CTypeID(static_cast<unsigned char>(text[0])) << 24) |
           (AAX_CTypeID(static_cast<unsigned char>(text[1])) << 16) |
           (AAX_CTypeID(static_cast<unsigned char>(text[2])) << 8) |
           AAX_CTypeID(static_cast<unsigned char>(text[3]));
}

// Properties of a component's process procedure and of a meter.
enum AAX_EProperty : std::int32_t {
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_Meter_Type = 200,
    AAX_eProperty_Meter_Orientation = 201,
    AAX_eProperty_Meter_Ballistics = 202,
};

// Stem formats: the channel count in the low 16 bits.
enum AAX_EStemFormat : std::int32_t {
    AAX_eStemFormat_Mono = 1,
    AAX_eStemFormat_Stereo = 0x10002,
};
constexpr int AAX_STEM_FORMAT_CHANNEL_COUNT(std::int32_t stemFormat) {
    return stemFormat & 0xffff;
}

enum AAX_EPlugInCategory : std::uint32_t {
    AAX_ePlugInCategory_Reverb = 8,
};

enum AAX_EMeterType : std::int32_t {
    AAX_eMeterType_Input = 0,
    AAX_eMeterType_Output = 1,
    AAX_eMeterType_Other = 5,
};

enum AAX_EMeterOrientation : std::int32_t {
    AAX_eMeterOrientation_Default = 0,
};

enum AAX_EMeterBallisticType : std::int32_t {
    AAX_eMeterBallisticType_NoDecay = 1,
};

// Creation procedures the effect descriptor carries.
enum AAX_EProcPtrID : AAX_CProcPtrID {
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1,
    kAAX_ProcPtrID_Create_EffectDirectData = 5,
};

enum AAX_EResourceType : std::int32_t {
    AAX_eResourceType_PageTable = 1,
};

enum AAX_EMIDINodeType : std::int32_t {
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_Transport = 4,
};

enum AAX_EDataInPortType : std::int32_t {
    AAX_eDataInPortType_Unbuffered = 1,
};

enum AAX_EPrivateDataOptions : std::int32_t {
    AAX_ePrivateDataOptions_DefaultOptions = 0,
};

// Where a parameter update the host delivers comes from.
enum AAX_EUpdateSource : std::int32_t {
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3,
};

enum AAX_EParameterType : std::int32_t {
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1,
};

// What a view container holds.
enum AAX_EViewContainer_Type : std::int32_t {
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3,
};

// Modifier keys and buttons of a parameter mouse-down.
enum AAX_EModifiers : std::uint32_t {
    AAX_eModifiers_None = 0,
    AAX_eModifiers_Command = 2,
    AAX_eModifiers_Option = 4,
    AAX_eModifiers_Control = 8,
    AAX_eModifiers_SecondaryButton = 16,
};

// Flags of an assertion the plug-in reports to the host.
enum AAX_EAssertFlags : std::int32_t {
    AAX_eAssertFlags_Log = 1,
};

enum AAX_ETracePriority : std::int32_t {
    AAX_eTracePriorityHost_Critical = 2,
};

// The native process procedure: one context pointer per instance, from begin up to end.
typedef void(AAX_CALLBACK* AAX_CProcessProc)(void* const inInstancesBegin[], const void* inInstancesEnd);

// The alignment of every private-data block and data-in port.
constexpr std::size_t kAAX_PrivateDataAlignment = alignof(std::max_align_t);

// A size in view units.
struct AAX_Point {
    float vert = 0.0f;
    float horz = 0.0f;
};
