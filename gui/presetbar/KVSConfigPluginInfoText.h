#pragma once
// The configuration menu's version row: "Plugin's version:" and the version in a small font, no
// button face and no hover highlight. A press on its right half reports (the menu closes).
#include "gui/presetbar/KVSConfigMenuKickButton.h"

class KVSConfigPluginInfoText : public KVSConfigMenuKickButton {
public:
    using KVSConfigMenuKickButton::KVSConfigMenuKickButton;

    void draw(KVSDrawContext* context) override;
};
