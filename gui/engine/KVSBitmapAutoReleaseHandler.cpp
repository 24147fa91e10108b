#include "gui/engine/KVSBitmapAutoReleaseHandler.h"

#include "gui/engine/KVSBitmap.h"

namespace {
KVSImageBitmapFactory gImageBitmapFactory = nullptr;
}

void setImageBitmapFactory(KVSImageBitmapFactory factory) {
    gImageBitmapFactory = factory;
}

KVSImageBitmapFactory getImageBitmapFactory() {
    return gImageBitmapFactory;
}

KVSBitmap* createImageBitmap(KVSImageId id) {
    return gImageBitmapFactory ? gImageBitmapFactory(id) : nullptr;
}

KVSBitmapAutoReleaseHandler::KVSBitmapAutoReleaseHandler(KVSImageId id)
    : id_(id), bitmap_(createImageBitmap(id)) {}

KVSBitmapAutoReleaseHandler::~KVSBitmapAutoReleaseHandler() {
    delete bitmap_;
    bitmap_ = nullptr;
}

KVSBitmap* KVSBitmapAutoReleaseHandler::getBitmap() {
    if (!bitmap_)
        bitmap_ = createImageBitmap(id_);
    return bitmap_;
}
