#pragma once
// The on/off button (kind 2): two frames stacked, off on top, on below. It toggles at the press
// (not the release) and never captures the pointer.
#include "gui/engine/KVSBaseControl.h"

class KVSOnOffButton : public KVSBaseControl {
public:
    KVSOnOffButton(const KVSRect& rect, int tag, KVSBitmap* frames);

    // The lower half of the image from 0.5 up, the upper half below.
    void draw(KVSDrawContext* context) override;
    // Alt or double click: the default (begin, change, end). Otherwise a toggle with one change
    // and no begin or end. Both answer 3.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    // Up turns an on button off, down turns an off button on; the value is reported either way.
    bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) override;
};
