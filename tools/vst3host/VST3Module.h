#pragma once
// A VST 3 bundle loaded the way Linux hosts load it: dlopen of
// <name>.vst3/Contents/x86_64-linux/<name>.so, ModuleEntry with the library handle, then
// GetPluginFactory; on destruction the factory is released, ModuleExit called and the library
// closed.
#include "pluginterfaces/base/ipluginbase.h"

#include <memory>
#include <string>

namespace ostrel::vst {

class VST3Module {
public:
    // Null with a reason in `error` when the bundle cannot be loaded.
    static std::unique_ptr<VST3Module> load(const std::string& path, std::string& error);
    // The shared library inside a bundle folder; a path to a .so file is returned unchanged.
    static std::string binaryPathOf(const std::string& path);

    ~VST3Module();
    VST3Module(const VST3Module&) = delete;
    VST3Module& operator=(const VST3Module&) = delete;

    Steinberg::IPluginFactory* factory() const { return pluginFactory; }
    const std::string& binaryPath() const { return binaryFilePath; }
    // Any symbol the library exports (null when it does not).
    void* symbol(const char* name) const;
    // The id of the first class of a category (such as kVstAudioEffectClass); false when none.
    bool findClass(const char* category, Steinberg::TUID cid) const;

private:
    VST3Module() = default;

    void* handle = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
    std::string binaryFilePath;
};

} // namespace ostrel::vst
