#include "gui/editor/KVSSkinBitmaps.h"

#include "gui/engine/KVSBitmapAutoReleaseHandler.h"

const KVSImageId KVSSkinBitmaps::kImageIds[KVSSkinBitmaps::kCount] = {
    90005, // designer 0's logo
    90035, // designer 1's logo
    90001, // designer 2's logo (the maker's entry)
    99990, // PreDelay slider handle
    99992, // not drawn (not in the image table)
    12200, // not drawn (not in the image table)
    12172, // not drawn
    12104, // not drawn
    12108, // not drawn
    12101, // background of the editor panel
    19003, // not drawn (not in the image table)
    12111, // list-down buttons
    12112, // not drawn
    12113, // not drawn
    12110, // list-up buttons
    12133, // output meter
    12171, // large knobs
    12132, // Power button
    12105, // Size switch
    12177, // small knobs
    12120, // not drawn
    12106, // Variation switch
};

KVSSkinBitmaps::KVSSkinBitmaps() {
    for (int i = 0; i < kCount; ++i)
        handles[i] = std::make_unique<KVSBitmapAutoReleaseHandler>(kImageIds[i]);
}

KVSSkinBitmaps::~KVSSkinBitmaps() {
    for (int i = kCount - 1; i >= 0; --i)
        handles[i].reset();
}

KVSBitmap* KVSSkinBitmaps::get(KVSImageId id) {
    for (int i = 0; i < kCount; ++i) {
        if (kImageIds[i] == id)
            return handles[i]->getBitmap();
    }
    return nullptr;
}

KVSBitmapAutoReleaseHandler* KVSSkinBitmaps::handle(int index) {
    return index >= 0 && index < kCount ? handles[index].get() : nullptr;
}

KVSSkinBitmaps& getModuleSkinBitmaps() {
    static KVSSkinBitmaps skin;
    return skin;
}

void loadSkinBitmaps() {
    getModuleSkinBitmaps();
}

KVSBitmap* getSkinBitmap(KVSImageId id) {
    return getModuleSkinBitmaps().get(id);
}
