#pragma once
// The module-wide skin bitmaps: one KVSBitmapAutoReleaseHandler per image id below, made in this
// order and destroyed in the reverse order. The handles are made with the image-bitmap factory the
// toolkit binding installs; nothing is decoded until a bitmap is first drawn or measured.
//
// The module's set is made on first use (loadSkinBitmaps() at load, or the first getSkinBitmap()),
// never by a static constructor of its own, so it cannot run before the factory exists.
#include <memory>

#include "gui/engine/KVSEngineTypes.h"

class KVSBitmap;
class KVSBitmapAutoReleaseHandler;

class KVSSkinBitmaps {
public:
    static constexpr int kCount = 22;
    // The image ids in the order their handles are made.
    static const KVSImageId kImageIds[kCount];

    KVSSkinBitmaps();
    ~KVSSkinBitmaps();
    KVSSkinBitmaps(const KVSSkinBitmaps&) = delete;
    KVSSkinBitmaps& operator=(const KVSSkinBitmaps&) = delete;

    // The bitmap of an image id of the list; null for any other id.
    KVSBitmap* get(KVSImageId id);
    KVSBitmapAutoReleaseHandler* handle(int index);

private:
    std::unique_ptr<KVSBitmapAutoReleaseHandler> handles[kCount];
};

// The module's set, made on the first call and destroyed when the module unloads.
KVSSkinBitmaps& getModuleSkinBitmaps();
// Makes the module's set now (the binding calls it at load, after installing its factories).
void loadSkinBitmaps();
// The module's bitmap of an image id of the list (background 12101, knob strips 12171 and 12177,
// ...); null for an id that has no module-wide handle.
KVSBitmap* getSkinBitmap(KVSImageId id);
