// The module's entry points; compiled into the bundle only, which exports nothing else.
#include "format/aax/sdk/AAX_Exports.h"

#include "format/aax/sdk/AAX_CHostServices.h"
#include "format/aax/sdk/AAX_ICollection.h"

AAX_Result AAXRegisterPlugin(AAX_ICollection* collection) {
    // A null collection is answered as AAX_ERROR_NULL_OBJECT and traced like any other failure;
    // the trace reaches the host only after ACFStartup.
    const AAX_Result result = collection ? GetEffectDescriptions(collection) : AAX_ERROR_NULL_OBJECT;
    if (result != AAX_SUCCESS)
        AAX_CHostServices::Trace(AAX_eTracePriorityHost_Critical, "AAXRegisterPlugin exception caught: %s",
                                 AAX_ResultName(result));
    return result;
}

// extern "C" keeps the names unmangled and default visibility exports them, so a host can look up
// each entry point by its plain name.
#define AAX_EXPORT extern "C" __attribute__((visibility("default")))

AAX_EXPORT AAX_Result ACFStartup(AAX_IHostServices* host) {
    AAX_CHostServices::Set(host);
    return AAX_SUCCESS;
}

AAX_EXPORT AAX_Result ACFShutdown() {
    // After this, AAX_ASSERT and Trace find no host and do nothing.
    AAX_CHostServices::Set(nullptr);
    return AAX_SUCCESS;
}

AAX_EXPORT AAX_Result ACFRegisterPlugin(AAX_ICollection* collection) {
    return AAXRegisterPlugin(collection);
}

AAX_EXPORT AAX_Result ACFRegisterComponent(std::uint32_t /*index*/, void** definition) {
    if (definition)
        *definition = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_EXPORT AAX_Result ACFGetClassFactory(const char* /*classID*/, void** factory) {
    if (factory)
        *factory = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_EXPORT AAX_Result ACFCanUnloadNow() {
    // Counts every live AAX_CLiveObject, so one object still alive, such as an effect-parameters
    // instance, keeps the module loaded.
    return AAX_CLiveObject::Count() == 0 ? AAX_SUCCESS : kAAX_ModuleInUse;
}

AAX_EXPORT AAX_Result ACFGetSDKVersion(std::uint64_t* version) {
    if (!version)
        return AAX_ERROR_NULL_OBJECT;
    *version = kAAX_LayerVersion;
    return AAX_SUCCESS;
}
