#pragma once
// A toolkit bitmap of one embedded image, decoded on first use (a draw, a width or height, a pixel
// cursor) at scale 2.0, so its size in editor units is half its pixel size. An id outside the
// image table gives a blank, fully transparent image of 400 x 350 pixels; bytes that do not decode
// give no image at all (width and height 0, nothing drawn). The decode is tried once.
#include "gui/engine/KVSEngineTypes.h"
#include "gui/toolkit/CBitmap.h"

class CKVSBitmap : public VSTGUI::CBitmap {
public:
    // Where the PNG bytes of an image id come from: the module's image table unless a caller
    // (a test) gives its own table.
    using ImageLookup = const unsigned char* (*)(int imageId, unsigned* size);

    static constexpr double kScaleFactor = 2.0;
    static constexpr int kBlankWidth = 400;
    static constexpr int kBlankHeight = 350;

    // Decodes nothing yet.
    explicit CKVSBitmap(KVSImageId id, ImageLookup lookup = nullptr);

    // The first call decodes (or makes the blank image); later calls do nothing, also after a
    // failed decode.
    void loadEmbeddedImage();
    bool isLoaded() const { return loaded; }
    KVSImageId getImageId() const { return id; }

    // Drawn clipped to rect (the context's clip is narrowed for the call and restored).
    void draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
              const VSTGUI::CPoint& offset = VSTGUI::CPoint(0, 0), float alpha = 1.f) override;
    VSTGUI::CCoord getWidth() const override;
    VSTGUI::CCoord getHeight() const override;

private:
    bool loaded = false;
    KVSImageId id;
    ImageLookup lookup;
};
