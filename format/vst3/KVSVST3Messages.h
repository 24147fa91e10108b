#pragma once
// Ids of the byte messages between the processor and the controller, and their attributes.

namespace Korvalis {

inline constexpr const char* kControllerToProcessorMessage = "CntToProc";
inline constexpr const char* kControllerDataAttribute = "MyCntData";
inline constexpr const char* kProcessorToControllerMessage = "ProcToCntr";
inline constexpr const char* kProcessorDataAttribute = "MyProcData";

} // namespace Korvalis
