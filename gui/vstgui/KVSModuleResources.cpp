/*
 * Installs the font and image-bitmap factories and the module globals once, from a static object
 * at load and from any explicit call.
 */
#include "gui/vstgui/KVSModuleResources.h"

#include "gui/editor/KVSModuleGlobals.h"
#include "gui/engine/KVSBitmapAutoReleaseHandler.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSFontWrapper.h"

namespace Korvalis {

namespace {

KVSBitmap* makeImageBitmap(KVSImageId id) {
    return new CKVSBitmapWrapper(id);
}

// At load.
struct ModuleResourcesAtLoad {
    ModuleResourcesAtLoad() { installModuleResources(); }
} gModuleResourcesAtLoad;

} // namespace

void installModuleResources() {
    // The flag makes every call after the first return at once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    setFontFactory(&CKVSFontWrapper::create);
    setImageBitmapFactory(&makeImageBitmap);
    initModuleGlobals();
}

} // namespace Korvalis
