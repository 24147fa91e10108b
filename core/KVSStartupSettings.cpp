#include "core/KVSStartupSettings.h"

#include "core/KVSParameterIds.h"
#include "core/KVSSettingsStore.h"
#include "core/KVSZoom.h"

int gZoomPercent = 100;
int gHintsEnabled = 1;

void loadStartupSettings() {
    double zoom = 0.1; // stored as factor x 0.1
    readRegistrySetting(kSettingZoom, &zoom);
    gZoomPercent = int(clampZoom(zoom * 10.0) * 100.0 + 0.5);

    double hints = 1.0;
    readRegistrySetting(kSettingHints, &hints);
    gHintsEnabled = int(hints); // only a stored 1.0 keeps them on
}

namespace {

// Read when the module loads, before any plug-in object exists.
const bool startupSettingsLoaded = (loadStartupSettings(), true);

} // namespace
