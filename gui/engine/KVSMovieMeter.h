#pragma once
// The film-strip level meter: frames stacked top to bottom in the strip, each as high as the
// widget. Its value comes from the audio side through the product editor, which redraws it.
#include "gui/engine/KVSCustomControl.h"

class KVSMovieMeter : public KVSCustomControl {
public:
    KVSMovieMeter(const KVSRect& rect, int tag, KVSBitmap* strip, int frames);

    // Stores the value and picks the frame; no view call and no redraw.
    void setValue(double value) override;
    void draw(KVSDrawContext* context) override;
    // Reports the current value with the tag; never changes it.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;

    int getFrames() const { return frames; }
    int getFrame() const { return frame; }

private:
    int frames;
    int frame = 0;
};
