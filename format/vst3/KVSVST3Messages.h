#pragma once
// Ids of the byte messages between the processor and the controller, their attributes, and the
// sending and reading of their bytes.
#include "pluginterfaces/base/ftypes.h"

namespace Steinberg::Vst {
class ComponentBase;
class IMessage;
} // namespace Steinberg::Vst

namespace Korvalis {

inline constexpr const char* kControllerToProcessorMessage = "CntToProc";
inline constexpr const char* kControllerDataAttribute = "MyCntData";
inline constexpr const char* kProcessorToControllerMessage = "ProcToCntr";
inline constexpr const char* kProcessorDataAttribute = "MyProcData";
// Values of a restored controller state the processor does not hold, in the processor state's
// layout (-1.0 for a value it keeps): the processor takes them as it takes its own state.
inline constexpr const char* kRestoredValuesMessage = "CntRestored";
inline constexpr const char* kRestoredValuesAttribute = "ProcState";
// A state the host gave the processor, as the processor took it (same layout and attribute): the
// controller takes its values, so that the two halves agree whichever of them the host restores
// last.
inline constexpr const char* kProcessorRestoredMessage = "ProcRestored";

// Sends size bytes to the peer of `from` as the message id, under attribute. False for a negative
// size, missing bytes, or when the message cannot be made, filled or delivered.
bool sendByteMessage(const Steinberg::Vst::ComponentBase& from, const char* id, const char* attribute,
                     const void* data, int size);

// The bytes under attribute of a message named id; false for any other message or without them.
bool readByteMessage(Steinberg::Vst::IMessage* message, const char* id, const char* attribute,
                     const void*& data, Steinberg::uint32& size);

} // namespace Korvalis
