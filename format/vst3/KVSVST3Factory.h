#pragma once
// The plug-in factory: the processor class "KVS Ostrel" and its controller "KVS OstrelController".
#include "pluginterfaces/base/ipluginbase.h"

namespace Korvalis {

// A new processor component as its IAudioProcessor, or null.
Steinberg::FUnknown* createProcessorInstance(void* context);
// A new edit controller as its IEditController, or null.
Steinberg::FUnknown* createControllerInstance(void* context);

} // namespace Korvalis

// The module's factory: built at the first call, then the same one with one more reference.
extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();
