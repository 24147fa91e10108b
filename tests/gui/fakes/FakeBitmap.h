#pragma once
// Fake bitmaps: a size in editor units and, on request, a pixel buffer. Like the binding's
// bitmaps they ignore remember/forget (a bitmap belongs to its creator), but they count the
// calls, so a test can check that a widget gives back every reference it took.
//
//   FakeBitmap strip(1190, 1260);                  // any size
//   FakeBitmap knobs = FakeBitmap::forImage(12171); // the size of an embedded image
//   FakeImageBitmaps images;  // createImageBitmap / KVSBitmapAutoReleaseHandler make FakeBitmaps
#include <vector>

#include "gui/engine/KVSBitmap.h"

namespace ostrel::test {

class FakeBitmap : public KVSBitmap {
public:
    // Pixel cursors walk width x height pixels (the size truncated), all transparent at first.
    FakeBitmap(double width, double height, KVSImageId id = -1);
    ~FakeBitmap() override;

    // The size in units of an embedded image (half its pixel size); 200 x 175 for an id outside
    // the image table, as the binding's blank image.
    static FakeBitmap forImage(KVSImageId id);
    static KVSRect imageSize(KVSImageId id);

    void remember() override { ++rememberCount; }
    void forget() override { ++forgetCount; }
    double getWidth() override { return width; }
    double getHeight() override { return height; }
    KVSBitmapPixelAcces* createPixelAccess() override;

    KVSImageId imageId() const { return id; }
    int remembers() const { return rememberCount; }
    int forgets() const { return forgetCount; }
    // References taken and not given back.
    int heldReferences() const { return rememberCount - forgetCount; }
    KVSColour pixel(unsigned x, unsigned y) const;
    void setPixel(unsigned x, unsigned y, KVSColour colour);
    unsigned pixelWidth() const { return widthInPixels; }
    unsigned pixelHeight() const { return heightInPixels; }
    static int liveCount();

    FakeBitmap(const FakeBitmap& other);
    FakeBitmap& operator=(const FakeBitmap&) = delete;

private:
    friend class FakePixelAccess;
    double width;
    double height;
    KVSImageId id;
    unsigned widthInPixels;
    unsigned heightInPixels;
    std::vector<KVSColour> pixels;
    int rememberCount = 0;
    int forgetCount = 0;
};

// Pixel cursor over a FakeBitmap, counted like a font.
class FakePixelAccess : public KVSBitmapPixelAcces {
public:
    explicit FakePixelAccess(FakeBitmap& bitmap);
    ~FakePixelAccess() override;
    void remember() override { ++references; }
    void forget() override;
    bool setPosition(unsigned x, unsigned y) override;
    bool next() override;
    bool previous() override;
    int getX() override { return static_cast<int>(x); }
    int getY() override { return static_cast<int>(y); }
    void getColour(KVSColour* out) override;
    void setColour(KVSColour colour) override;

    static int liveCount();

private:
    FakeBitmap& bitmap;
    unsigned x = 0;
    unsigned y = 0;
    int references = 1;
};

// createImageBitmap (and so KVSBitmapAutoReleaseHandler) makes FakeBitmaps of the image sizes
// for the life of the object; the previous factory is restored afterwards.
class FakeImageBitmaps {
public:
    FakeImageBitmaps();
    ~FakeImageBitmaps();
    FakeImageBitmaps(const FakeImageBitmaps&) = delete;
    FakeImageBitmaps& operator=(const FakeImageBitmaps&) = delete;

private:
    KVSBitmap* (*saved)(KVSImageId);
};

} // namespace ostrel::test
