/*
 * Builds the slider with its value box: the constructor hands its arguments to the box-owner base,
 * with handle and background last, and then calls showWithBox with the module's Arial 9 font.
 */
#include "gui/engine/KVSHorizontalSliderEditBox.h"

#include "gui/engine/KVSModuleFonts.h"

KVSHorizontalSliderEditBox::KVSHorizontalSliderEditBox(KVSViewContainer* container, const KVSRect& rect,
                                                       int tag, int boxTag, KVSBitmap* handle,
                                                       KVSBitmap* background, double boxOffsetY,
                                                       double boxHeight, int boxAlignment, bool hasBox)
    : KVSValueBoxOwner(container, rect, tag, boxTag, boxOffsetY, boxHeight, boxAlignment, hasBox, handle,
                       background) {
    // gFontArial9 is null until the toolkit binding fills it.
    showWithBox(gFontArial9, boxOffsetY);
}
