/*
 * Stands in for the engine's bitmap in tests. FakeBitmap keeps a size in editor units, derives
 * whole-pixel dimensions from it, and allocates a row-major pixel buffer only when a pixel is
 * first needed. FakePixelAccess is a cursor over one bitmap that walks it row by row and reads and
 * writes through pixel and setPixel. File-wide counters track live bitmaps and cursors so tests
 * can check that each one created was destroyed. While a FakeImageBitmaps exists, image bitmaps
 * are built as FakeBitmaps sized from a table of known ids; its destructor puts the previous
 * factory back.
 */
#include "FakeBitmap.h"

#include <cstddef>

#include "gui/engine/KVSBitmapAutoReleaseHandler.h"

namespace ostrel::test {

namespace {
int gLiveBitmaps = 0;
int gLiveCursors = 0;

// Fractions are cut, so 20.9 gives 20; zero, negative and NaN units give 0, since NaN > 0 is
// false.
unsigned pixelsOf(double units) {
    return units > 0.0 ? static_cast<unsigned>(units) : 0u;
}

struct ImageSize {
    KVSImageId id;
    double width;
    double height;
};

// Sizes in editor units of the embedded images.
const ImageSize kImageSizes[] = {
    {12100, 549, 454}, {12101, 549, 454}, {12104, 109, 350}, {12105, 61, 117},    {12106, 59, 117},
    {12108, 121, 160}, {12110, 35, 120},  {12111, 35, 120},  {12112, 35, 120},    {12113, 35, 120},
    {12120, 414, 391}, {12132, 64, 232},  {12133, 28, 1273}, {12171, 1190, 1260}, {12172, 70, 630},
    {12177, 935, 990}, {90001, 120, 120}, {90005, 120, 120}, {90035, 120, 120},   {99990, 29, 52},
};

// imageSize puts the origin at 0, so its right and bottom are the width and height.
KVSBitmap* makeFakeImageBitmap(KVSImageId id) {
    KVSRect size = FakeBitmap::imageSize(id);
    return new FakeBitmap(size.right, size.bottom, id);
}

} // namespace

FakeBitmap::FakeBitmap(double width, double height, KVSImageId id)
    : width(width), height(height), id(id), widthInPixels(pixelsOf(width)), heightInPixels(pixelsOf(height)) {
    ++gLiveBitmaps;
}

// Copies are counted too, so the live count stays balanced when forImage returns a bitmap by
// value.
FakeBitmap::FakeBitmap(const FakeBitmap& other)
    : KVSBitmap(), width(other.width), height(other.height), id(other.id), widthInPixels(other.widthInPixels),
      heightInPixels(other.heightInPixels), pixels(other.pixels) {
    ++gLiveBitmaps;
}

FakeBitmap::~FakeBitmap() {
    --gLiveBitmaps;
}

int FakeBitmap::liveCount() {
    return gLiveBitmaps;
}

// An id not in the table gets 200 x 175.
KVSRect FakeBitmap::imageSize(KVSImageId id) {
    for (const ImageSize& s : kImageSizes)
        if (s.id == id)
            return KVSRect{0, 0, s.width, s.height};
    return KVSRect{0, 0, 200, 175};
}

FakeBitmap FakeBitmap::forImage(KVSImageId id) {
    KVSRect size = imageSize(id);
    return FakeBitmap(size.right, size.bottom, id);
}

// A bitmap with no whole pixels gives no access. Otherwise the buffer is filled with the default
// colour on first use.
KVSBitmapPixelAcces* FakeBitmap::createPixelAccess() {
    if (widthInPixels == 0 || heightInPixels == 0)
        return nullptr;
    if (pixels.empty())
        pixels.assign(static_cast<std::size_t>(widthInPixels) * heightInPixels, KVSColour{});
    return new FakePixelAccess(*this);
}

// Reads outside the bitmap, or before any pixel was written, give the default colour.
KVSColour FakeBitmap::pixel(unsigned x, unsigned y) const {
    if (x >= widthInPixels || y >= heightInPixels || pixels.empty())
        return KVSColour{};
    return pixels[static_cast<std::size_t>(y) * widthInPixels + x];
}

void FakeBitmap::setPixel(unsigned x, unsigned y, KVSColour colour) {
    if (x >= widthInPixels || y >= heightInPixels)
        return;
    // A write allocates the buffer if needed, so pixels not written keep the default colour.
    if (pixels.empty())
        pixels.assign(static_cast<std::size_t>(widthInPixels) * heightInPixels, KVSColour{});
    pixels[static_cast<std::size_t>(y) * widthInPixels + x] = colour;
}

FakePixelAccess::FakePixelAccess(FakeBitmap& bitmap) : bitmap(bitmap) {
    ++gLiveCursors;
}

FakePixelAccess::~FakePixelAccess() {
    --gLiveCursors;
}

int FakePixelAccess::liveCount() {
    return gLiveCursors;
}

void FakePixelAccess::forget() {
    if (--references == 0)
        delete this;
}

bool FakePixelAccess::setPosition(unsigned newX, unsigned newY) {
    if (newX >= bitmap.widthInPixels || newY >= bitmap.heightInPixels)
        return false;
    x = newX;
    y = newY;
    return true;
}

// Moves along the row and wraps to the start of the next one; at the last pixel it returns false
// and leaves the cursor there.
bool FakePixelAccess::next() {
    if (x + 1 < bitmap.widthInPixels) {
        ++x;
        return true;
    }
    if (y + 1 < bitmap.heightInPixels) {
        x = 0;
        ++y;
        return true;
    }
    return false;
}

// Mirrors next: it wraps to the end of the previous row and returns false at the first pixel.
bool FakePixelAccess::previous() {
    if (x > 0) {
        --x;
        return true;
    }
    if (y > 0) {
        x = bitmap.widthInPixels - 1;
        --y;
        return true;
    }
    return false;
}

void FakePixelAccess::getColour(KVSColour* out) {
    if (out)
        *out = bitmap.pixel(x, y);
}

void FakePixelAccess::setColour(KVSColour colour) {
    bitmap.setPixel(x, y, colour);
}

// Keeps the previous factory so the destructor can restore it; nested instances restore in reverse
// order.
FakeImageBitmaps::FakeImageBitmaps() : saved(getImageBitmapFactory()) {
    setImageBitmapFactory(makeFakeImageBitmap);
}

FakeImageBitmaps::~FakeImageBitmaps() {
    setImageBitmapFactory(saved);
}

} // namespace ostrel::test
