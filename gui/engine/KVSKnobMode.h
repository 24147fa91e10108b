#pragma once
// The module-wide knob mode read by every knob at each press and drag: 0 linear drag (the
// start value), any other value circular drag. Set through KVSMasterGraphicalEngine::setKnobMode.

int getModuleKnobMode();
void setModuleKnobMode(int mode);
