#include "FakeBitmap.h"

#include <cstddef>

#include "gui/engine/KVSBitmapAutoReleaseHandler.h"

namespace {
int gLiveBitmaps = 0;
int gLiveCursors = 0;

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

KVSBitmap* makeFakeImageBitmap(KVSImageId id) {
    KVSRect size = FakeBitmap::imageSize(id);
    return new FakeBitmap(size.right, size.bottom, id);
}

} // namespace

FakeBitmap::FakeBitmap(double width, double height, KVSImageId id)
    : width_(width), height_(height), id_(id), pixelWidth_(pixelsOf(width)), pixelHeight_(pixelsOf(height)) {
    ++gLiveBitmaps;
}

FakeBitmap::FakeBitmap(const FakeBitmap& other)
    : KVSBitmap(), width_(other.width_), height_(other.height_), id_(other.id_),
      pixelWidth_(other.pixelWidth_), pixelHeight_(other.pixelHeight_), pixels_(other.pixels_) {
    ++gLiveBitmaps;
}

FakeBitmap::~FakeBitmap() {
    --gLiveBitmaps;
}

int FakeBitmap::liveCount() {
    return gLiveBitmaps;
}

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

KVSBitmapPixelAcces* FakeBitmap::createPixelAccess() {
    if (pixelWidth_ == 0 || pixelHeight_ == 0)
        return nullptr;
    if (pixels_.empty())
        pixels_.assign(static_cast<std::size_t>(pixelWidth_) * pixelHeight_, KVSColour{});
    return new FakePixelAccess(*this);
}

KVSColour FakeBitmap::pixel(unsigned x, unsigned y) const {
    if (x >= pixelWidth_ || y >= pixelHeight_ || pixels_.empty())
        return KVSColour{};
    return pixels_[static_cast<std::size_t>(y) * pixelWidth_ + x];
}

void FakeBitmap::setPixel(unsigned x, unsigned y, KVSColour colour) {
    if (x >= pixelWidth_ || y >= pixelHeight_)
        return;
    if (pixels_.empty())
        pixels_.assign(static_cast<std::size_t>(pixelWidth_) * pixelHeight_, KVSColour{});
    pixels_[static_cast<std::size_t>(y) * pixelWidth_ + x] = colour;
}

FakePixelAccess::FakePixelAccess(FakeBitmap& bitmap) : bitmap_(bitmap) {
    ++gLiveCursors;
}

FakePixelAccess::~FakePixelAccess() {
    --gLiveCursors;
}

int FakePixelAccess::liveCount() {
    return gLiveCursors;
}

void FakePixelAccess::forget() {
    if (--references_ == 0)
        delete this;
}

bool FakePixelAccess::setPosition(unsigned x, unsigned y) {
    if (x >= bitmap_.pixelWidth_ || y >= bitmap_.pixelHeight_)
        return false;
    x_ = x;
    y_ = y;
    return true;
}

bool FakePixelAccess::next() {
    if (x_ + 1 < bitmap_.pixelWidth_) {
        ++x_;
        return true;
    }
    if (y_ + 1 < bitmap_.pixelHeight_) {
        x_ = 0;
        ++y_;
        return true;
    }
    return false;
}

bool FakePixelAccess::previous() {
    if (x_ > 0) {
        --x_;
        return true;
    }
    if (y_ > 0) {
        x_ = bitmap_.pixelWidth_ - 1;
        --y_;
        return true;
    }
    return false;
}

void FakePixelAccess::getColour(KVSColour* out) {
    if (out)
        *out = bitmap_.pixel(x_, y_);
}

void FakePixelAccess::setColour(KVSColour colour) {
    bitmap_.setPixel(x_, y_, colour);
}

FakeImageBitmaps::FakeImageBitmaps() : saved_(getImageBitmapFactory()) {
    setImageBitmapFactory(makeFakeImageBitmap);
}

FakeImageBitmaps::~FakeImageBitmaps() {
    setImageBitmapFactory(saved_);
}
