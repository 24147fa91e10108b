// The plug-in's entry point: one KVSVST24EffectWrapper per call.
#include "format/vst2/KVSVST24EffectWrapper.h"
#include "gui/presetbar/KVSPluginVersion.h"

#define OSTREL_VST2_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// The configuration menu's version text names this file's build: stamp and format word.
constexpr const char* kBuildStamp = "12221549";
constexpr const char* kFormatWord = "vst";

const bool buildIdentitySet = (setPluginBuildIdentity(kBuildStamp, kFormatWord), true);
} // namespace

OSTREL_VST2_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
    // No host, or a host that answers no version, gets no effect.
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    try {
        return (new KVSVST24EffectWrapper(audioMaster))->getAeffect();
    } catch (...) {
        return nullptr;
    }
}

// Older hosts look for the entry point under the name "main".
OSTREL_VST2_EXPORT AEffect* VSTPluginMainAlias(audioMasterCallback audioMaster) __asm__("main");
AEffect* VSTPluginMainAlias(audioMasterCallback audioMaster) {
    return VSTPluginMain(audioMaster);
}
