/*
 * Builds the module's one plug-in factory and registers the processor and controller classes in
 * it; each class is made afresh per request by its create function. The factory is kept in
 * gPluginFactory: the first call creates and registers it, and later calls return the same object
 * with an added reference.
 */
#include "format/vst3/KVSVST3Factory.h"

#include "core/KVSVendor.h"
#include "format/vst3/KVSVST3ClassIds.h"
#include "format/vst3/KVSVST3ControllerWrapper.h"
#include "format/vst3/KVSVST3EffectWrapper.h"
#include "format/vst3/sdk/PluginFactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <new>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Korvalis {

namespace {
constexpr const char* kVersion = "1.0.1";
constexpr const char* kSdkVersion = "VST 3.7.8";
constexpr int32 kManyInstancesCardinality = PClassInfo::kManyInstances;
} // namespace

FUnknown* createProcessorInstance(void* /*context*/) {
    try {
        // Converting through IAudioProcessor picks one of the wrapper's several FUnknown bases,
        // and any exception thrown during construction ends as null for the host instead of
        // leaving the plug-in.
        return static_cast<IAudioProcessor*>(new KVSVST3EffectWrapper());
    } catch (...) {
        return nullptr;
    }
}

FUnknown* createControllerInstance(void* /*context*/) {
    try {
        return static_cast<IEditController*>(new KVSVST3ControllerWrapper());
    } catch (...) {
        return nullptr;
    }
}

} // namespace Korvalis

IPluginFactory* PLUGIN_API GetPluginFactory() {
    if (gPluginFactory) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }

    PFactoryInfo info(kVendorName, kVendorSiteAddress, kVendorSupportEmail, PFactoryInfo::kUnicode);
    // Out of memory gives null and leaves gPluginFactory unset, so a later call tries again.
    auto* factory = new (std::nothrow) CPluginFactory(info);
    if (!factory)
        return nullptr;

    TUID processorId;
    TUID controllerId;
    Korvalis::kVST3ProcessorClassId.toTUID(processorId);
    Korvalis::kVST3ControllerClassId.toTUID(controllerId);
    // Both classes allow many instances; only the processor carries the distributable flag, and
    // the controller class has no flags.
    const PClassInfo2 processorClass(processorId, Korvalis::kManyInstancesCardinality, kVstAudioEffectClass,
                                     "KVS Ostrel", Vst::kDistributable, "Fx|Reverb", "", Korvalis::kVersion,
                                     Korvalis::kSdkVersion);
    const PClassInfo2 controllerClass(controllerId, Korvalis::kManyInstancesCardinality,
                                      kVstComponentControllerClass, "KVS OstrelController", 0, "", "",
                                      Korvalis::kVersion, Korvalis::kSdkVersion);
    factory->registerClass(&processorClass, Korvalis::createProcessorInstance);
    factory->registerClass(&controllerClass, Korvalis::createControllerInstance);

    gPluginFactory = factory;
    return factory;
}
