#pragma once
// Owns one bitmap of an embedded image for the life of the module (the skin bitmaps are static
// objects of this class). Bitmaps are made by the image-bitmap factory the toolkit binding
// installs; a handler constructed before the factory exists makes its bitmap at the first
// getBitmap(), so the order of static initialisation does not matter.
#include "gui/engine/KVSEngineTypes.h"

class KVSBitmap;

typedef KVSBitmap* (*KVSImageBitmapFactory)(KVSImageId id);

// Installs the factory (null removes it).
void setImageBitmapFactory(KVSImageBitmapFactory factory);
KVSImageBitmapFactory getImageBitmapFactory();
// A new bitmap of the image, owned by the caller; null without a factory.
KVSBitmap* createImageBitmap(KVSImageId id);

class KVSBitmapAutoReleaseHandler {
public:
    explicit KVSBitmapAutoReleaseHandler(KVSImageId id);
    KVSBitmapAutoReleaseHandler(const KVSBitmapAutoReleaseHandler&) = delete;
    KVSBitmapAutoReleaseHandler& operator=(const KVSBitmapAutoReleaseHandler&) = delete;
    // Destroys the bitmap.
    virtual ~KVSBitmapAutoReleaseHandler();

    KVSBitmap* getBitmap();
    KVSImageId getImageId() const { return id; }

private:
    KVSImageId id;
    KVSBitmap* bitmap = nullptr;
};
