#pragma once
// An AAX bundle loaded the way a host loads it: dlopen of
// <name>.aaxplugin/Contents/x86_64-linux/<name>.so, ACFStartup with the host's services, then
// ACFRegisterPlugin into a recording collection. On destruction ACFShutdown, then the library is
// closed; every instance must be gone by then.
#include "tools/aaxhost/AAXDescriptionRecorder.h"
#include "tools/aaxhost/AAXHostServices.h"

#include <memory>
#include <string>

namespace ostrel::vst {

class AAXModule {
public:
    // Null with a reason in `error` when the library or one of its entry points is missing. A
    // registration that fails still gives a module: see registrationResult.
    static std::unique_ptr<AAXModule> load(const std::string& path, std::string& error,
                                           const DescriptionFaults& faults = {});
    // The shared library inside a bundle folder; a path to a .so file is returned unchanged.
    static std::string binaryPathOf(const std::string& path);

    ~AAXModule();
    AAXModule(const AAXModule&) = delete;
    AAXModule& operator=(const AAXModule&) = delete;

    AAX_Result registrationResult() const { return registered; }
    const CollectionRecord& description() const { return recorder->record(); }
    // The first effect described; null when none was added.
    const EffectRecord* effect() const;
    AAXHostServices& services() { return hostServices; }

    AAX_Result canUnloadNow() const;
    AAX_Result sdkVersion(std::uint64_t* version) const;
    AAX_Result registerComponent(std::uint32_t index, void** definition) const;
    AAX_Result classFactory(const char* classID, void** factory) const;
    // Any symbol the library exports (null when it does not).
    void* symbol(const char* name) const;

private:
    AAXModule() = default;

    void* handle = nullptr;
    AAXHostServices hostServices;
    std::unique_ptr<DescriptionRecorder> recorder;
    AAX_Result registered = AAX_ERROR_NOT_INITIALIZED;
    bool started = false;
};

} // namespace ostrel::vst
