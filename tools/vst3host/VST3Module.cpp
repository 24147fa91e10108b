/*
 * Loads a plug-in's shared library, runs its entry point and holds its factory. load fills a
 * private VST3Module step by step; the unique_ptr destroys it on each early return, and the
 * destructor undoes only the steps reached: release of the factory, ModuleExit once entered,
 * dlclose.
 */
#include "tools/vst3host/VST3Module.h"

#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

using namespace Steinberg;

namespace ostrel::vst {

namespace {
using ModuleEntryFunc = bool (*)(void*);
using ModuleExitFunc = bool (*)();
using GetFactoryFunc = IPluginFactory* (*)();

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

std::string VST3Module::binaryPathOf(const std::string& path) {
    std::string bundle = path;
    // Trailing slashes are dropped, but a lone '/' is kept.
    while (bundle.size() > 1 && bundle.back() == '/')
        bundle.pop_back();
    // Anything that is not a directory, a missing path included, is returned as given.
    if (!isDirectory(bundle))
        return path;
    // E.g. '/p/Gain.vst3/' gives the name 'Gain' and '/p/Gain.vst3/Contents/x86_64-linux/Gain.so';
    // a folder without the .vst3 ending keeps its full name.
    std::string name = bundle.substr(bundle.find_last_of('/') + 1);
    const std::string ext = ".vst3";
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        name.resize(name.size() - ext.size());
    return bundle + "/Contents/x86_64-linux/" + name + ".so";
}

std::unique_ptr<VST3Module> VST3Module::load(const std::string& path, std::string& error) {
    std::unique_ptr<VST3Module> module(new VST3Module());
    module->binaryFilePath = binaryPathOf(path);
    // RTLD_LOCAL keeps the library's symbols from resolving references of libraries loaded later.
    module->handle = ::dlopen(module->binaryFilePath.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module->handle) {
        const char* why = ::dlerror();
        error = "cannot load " + module->binaryFilePath + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<ModuleEntryFunc>(module->symbol("ModuleEntry"));
    auto getFactory = reinterpret_cast<GetFactoryFunc>(module->symbol("GetPluginFactory"));
    // ModuleExit is only checked for here, so the destructor can count on finding it once
    // ModuleEntry has succeeded.
    if (!entry || !getFactory || !module->symbol("ModuleExit")) {
        error = module->binaryFilePath + " does not export ModuleEntry, ModuleExit and GetPluginFactory";
        return nullptr;
    }
    if (!entry(module->handle)) {
        error = "ModuleEntry of " + module->binaryFilePath + " failed";
        return nullptr;
    }
    // From here on destruction calls ModuleExit, even when no factory comes back.
    module->entered = true;
    module->pluginFactory = getFactory();
    if (!module->pluginFactory) {
        error = "GetPluginFactory of " + module->binaryFilePath + " returned no factory";
        return nullptr;
    }
    return module;
}

VST3Module::~VST3Module() {
    if (pluginFactory)
        pluginFactory->release();
    if (entered)
        if (auto exitFunc = reinterpret_cast<ModuleExitFunc>(symbol("ModuleExit")))
            exitFunc();
    if (handle)
        ::dlclose(handle);
}

void* VST3Module::symbol(const char* name) const {
    return handle ? ::dlsym(handle, name) : nullptr;
}

bool VST3Module::findClass(const char* category, TUID cid) const {
    if (!pluginFactory)
        return false;
    const int32 count = pluginFactory->countClasses();
    for (int32 i = 0; i < count; ++i) {
        PClassInfo info;
        if (pluginFactory->getClassInfo(i, &info) == kResultOk &&
            std::strncmp(info.category, category, PClassInfo::kCategorySize) == 0) {
            std::memcpy(cid, info.cid, sizeof(TUID));
            return true;
        }
    }
    return false;
}

} // namespace ostrel::vst
