#pragma once
// The configuration menu's page switch: "Global settings" (value 0) and "Plugin information"
// (value 1) side by side; a left press on a segment selects it and reports.
#include "gui/presetbar/KVSGroupSwitch.h"

class KVSConfigMenuGroupSwitch : public KVSGroupSwitch {
public:
    KVSConfigMenuGroupSwitch(const KVSRect& rect, int tag);
};
