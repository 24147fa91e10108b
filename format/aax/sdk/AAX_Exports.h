#pragma once
// The module's entry points, which a host looks up by name after loading the plug-in, and the
// kit's registration routine behind ACFRegisterPlugin. Only the bundle defines the entry points
// (AAX_Exports.cpp); hosts use the types.
#include "format/aax/sdk/AAX.h"

class AAX_ICollection;
class AAX_IHostServices;

// The version of this layer that ACFGetSDKVersion answers.
constexpr std::uint64_t kAAX_LayerVersion = 0x00010000;
// What ACFCanUnloadNow answers while objects of the module are alive.
constexpr AAX_Result kAAX_ModuleInUse = 1;

extern "C" {
// Keeps the host's services for the module's assertions and traces.
typedef AAX_Result (*ACFStartupProc)(AAX_IHostServices* host);
// Forgets them.
typedef AAX_Result (*ACFShutdownProc)();
// Describes the effect into the host's collection (AAXRegisterPlugin).
typedef AAX_Result (*ACFRegisterPluginProc)(AAX_ICollection* collection);
// The module has no components besides its effect: *definition null, AAX_ERROR_UNIMPLEMENTED.
typedef AAX_Result (*ACFRegisterComponentProc)(std::uint32_t index, void** definition);
// Objects come from the description's creation procedures, not from class factories: *factory
// null, AAX_ERROR_UNIMPLEMENTED.
typedef AAX_Result (*ACFGetClassFactoryProc)(const char* classID, void** factory);
// AAX_SUCCESS when no object the creation procedures made is alive, else kAAX_ModuleInUse.
typedef AAX_Result (*ACFCanUnloadNowProc)();
typedef AAX_Result (*ACFGetSDKVersionProc)(std::uint64_t* version);
}

// Calls GetEffectDescriptions and answers its result; a failure is traced to the host as
// "AAXRegisterPlugin exception caught: <the result's name>".
AAX_Result AAXRegisterPlugin(AAX_ICollection* collection);
