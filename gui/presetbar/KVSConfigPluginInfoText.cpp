/*
 * Draws the row's label, then the version text centred in the right half in the small font, with
 * no button face.
 */
#include "gui/presetbar/KVSConfigPluginInfoText.h"

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"

void KVSConfigPluginInfoText::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawRow(context);
    context->setFont(gFontBarArial10);
    context->drawString(buttonText, buttonRect, kAlignCentre);
}
