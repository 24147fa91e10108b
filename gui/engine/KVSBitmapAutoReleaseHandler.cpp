/*
 * Keeps a process-wide image-bitmap factory pointer and a handler that owns one bitmap made by it,
 * created at construction or, if the factory was missing then, at getBitmap, which retries on
 * every call while creation yields null.
 */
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
    : id(id), bitmap(createImageBitmap(id)) {}

KVSBitmapAutoReleaseHandler::~KVSBitmapAutoReleaseHandler() {
    delete bitmap;
    bitmap = nullptr;
}

KVSBitmap* KVSBitmapAutoReleaseHandler::getBitmap() {
    if (!bitmap)
        bitmap = createImageBitmap(id);
    return bitmap;
}
