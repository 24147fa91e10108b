/*
 * Keeps the module-wide knob mode in one file-local integer that starts at 0.
 */
#include "gui/engine/KVSKnobMode.h"

namespace {
int gKnobMode = 0;
}

int getModuleKnobMode() {
    return gKnobMode;
}

void setModuleKnobMode(int mode) {
    gKnobMode = mode;
}
