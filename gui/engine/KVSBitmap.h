#pragma once
// An image, and a pixel cursor over it. Bitmaps ignore remember/forget: a bitmap belongs to its
// creator, who destroys it with its destructor. Pixel cursors count like fonts.
#include "gui/engine/KVSEngineTypes.h"
#include "gui/engine/KVSResource.h"

class KVSBitmapPixelAcces;

class KVSBitmap : public KVSResource {
public:
    // Size in editor units; 0 when the bitmap has no image.
    virtual double getWidth() = 0;
    virtual double getHeight() = 0;
    // A new cursor with one reference at the first pixel; null when there is no image.
    virtual KVSBitmapPixelAcces* createPixelAccess() = 0;
};

class KVSBitmapPixelAcces {
public:
    virtual ~KVSBitmapPixelAcces() {}
    virtual void remember() = 0;
    virtual void forget() = 0;
    // False, without moving, when the position lies outside the bitmap.
    virtual bool setPosition(unsigned x, unsigned y) = 0;
    // Row by row, left to right; false after the last pixel.
    virtual bool next() = 0;
    virtual bool previous() = 0;
    virtual int getX() = 0;
    virtual int getY() = 0;
    virtual void getColour(KVSColour* out) = 0;
    virtual void setColour(KVSColour colour) = 0;
};
