/*
 * Loads an AAX plug-in's shared library with dlopen, checks that it exports all seven ACF entry
 * points, runs ACFStartup with the host services and then ACFRegisterPlugin into a
 * DescriptionRecorder. The other methods are thin wrappers that look their entry point up again
 * through dlsym on the stored handle, so they are only meaningful on a module that load returned.
 * The destructor undoes load in reverse order: ACFShutdown only if startup succeeded, then the
 * recorder, then dlclose.
 */
#include "tools/aaxhost/AAXModule.h"

#include "format/aax/sdk/AAX_Exports.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace ostrel::vst {

namespace {
// Appended directly to a bundle path with its trailing slashes already removed, which is why it
// starts with a slash.
constexpr const char* kArchitectureFolder = "/Contents/x86_64-linux/";

// False when stat fails, so a path that does not exist is treated as a file and handed back
// unchanged.
bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Null when the symbol is absent; callers rely on load having checked every name before any call.
template <typename Proc>
Proc entryPoint(void* handle, const char* name) {
    return reinterpret_cast<Proc>(dlsym(handle, name));
}
} // namespace

std::string AAXModule::binaryPathOf(const std::string& path) {
    if (!isDirectory(path))
        return path;
    std::string bundle = path;
    // The size > 1 test keeps a lone root slash.
    while (bundle.size() > 1 && bundle.back() == '/')
        bundle.pop_back();
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole string becomes
    // the name.
    std::string name = bundle.substr(bundle.find_last_of('/') + 1);
    const std::string suffix = ".aaxplugin";
    // The suffix is stripped only when something precedes it. Example: /x/Gain.aaxplugin/ becomes
    // /x/Gain.aaxplugin/Contents/x86_64-linux/Gain.so.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return bundle + kArchitectureFolder + name + ".so";
}

std::unique_ptr<AAXModule> AAXModule::load(const std::string& path, std::string& error,
                                           const DescriptionFaults& faults) {
    std::unique_ptr<AAXModule> module(new AAXModule());
    const std::string binary = binaryPathOf(path);
    // RTLD_NOW resolves every symbol at open, so unresolved references fail here rather than on a
    // later call. RTLD_LOCAL keeps the library's symbols out of the global namespace.
    module->handle = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->handle) {
        const char* reason = dlerror();
        error = "cannot load " + binary + ": " + (reason ? reason : "unknown reason");
        // Returning null destroys the module; its handle is still null, so the destructor does
        // nothing.
        return nullptr;
    }
    const char* required[] = {"ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory",
                              "ACFCanUnloadNow",   "ACFStartup",           "ACFShutdown",
                              "ACFGetSDKVersion"};
    for (const char* name : required)
        if (!module->symbol(name)) {
            error = binary + " does not export " + name;
            return nullptr;
        }
    module->recorder = std::make_unique<DescriptionRecorder>(faults);
    const auto startup = entryPoint<ACFStartupProc>(module->handle, "ACFStartup");
    // On failure the module is destroyed with started still false, so only dlclose runs and
    // ACFShutdown is skipped.
    if (const AAX_Result started = startup(&module->hostServices); started != AAX_SUCCESS) {
        error = "ACFStartup answered " + std::to_string(started);
        return nullptr;
    }
    module->started = true;
    const auto registerPlugin = entryPoint<ACFRegisterPluginProc>(module->handle, "ACFRegisterPlugin");
    // A failed registration is stored, not reported as a load failure.
    module->registered = registerPlugin(module->recorder.get());
    return module;
}

AAXModule::~AAXModule() {
    // ACFShutdown runs while the recorder still exists, and the recorder is released before
    // dlclose unmaps the library's code.
    if (started)
        entryPoint<ACFShutdownProc>(handle, "ACFShutdown")();
    recorder.reset();
    if (handle)
        dlclose(handle);
}

const EffectRecord* AAXModule::effect() const {
    const auto& effects = description().effects;
    return effects.empty() ? nullptr : &effects.front();
}

AAX_Result AAXModule::canUnloadNow() const {
    return entryPoint<ACFCanUnloadNowProc>(handle, "ACFCanUnloadNow")();
}

AAX_Result AAXModule::sdkVersion(std::uint64_t* version) const {
    return entryPoint<ACFGetSDKVersionProc>(handle, "ACFGetSDKVersion")(version);
}

AAX_Result AAXModule::registerComponent(std::uint32_t index, void** definition) const {
    return entryPoint<ACFRegisterComponentProc>(handle, "ACFRegisterComponent")(index, definition);
}

AAX_Result AAXModule::classFactory(const char* classID, void** factory) const {
    return entryPoint<ACFGetClassFactoryProc>(handle, "ACFGetClassFactory")(classID, factory);
}

void* AAXModule::symbol(const char* name) const {
    // The handle test keeps a null handle from ever reaching dlsym.
    return handle ? dlsym(handle, name) : nullptr;
}

} // namespace ostrel::vst
