/*
 * Draws the maker's address centred and underlined, in the hover colour while the pointer is over
 * it. A left press opens the address through the editor's engine. Entering and leaving set
 * linkHovered and redraw, and a press also clears it.
 */
#include "gui/engine/KVSVendorSiteLinkButton.h"

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/engine/KVSWidgetFont.h"

KVSVendorSiteLinkButton::KVSVendorSiteLinkButton(const KVSRect& rect, int tag)
    : KVSBaseControl(rect, tag, nullptr, kKindCustom), text(new char[kTextSize]()),
      font(createFont("Arial", 14.0, 0)) {
    // The text is the vendor address, cut to 255 bytes once at construction.
    copyTextCut(text, kVendorSiteAddress, kTextSize);
}

KVSVendorSiteLinkButton::~KVSVendorSiteLinkButton() {
    delete[] text;
    forgetFonts(font, unscaledFont);
}

void KVSVendorSiteLinkButton::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setFont(font);
    KVSColour colour = linkHovered ? hoverColour : normalColour;
    context->setFontColour(colour);
    context->setFrameColour(colour);
    context->drawString(text, rect, kAlignCentre);
    // The underline runs 3 units above the bottom edge, inset 20 at each side. For example, a
    // rectangle from 0 to 200 gives a line from 20 to 180.
    context->moveTo(KVSPoint{rect.left + 20.0, rect.bottom - 3.0});
    context->lineTo(KVSPoint{rect.right - 20.0, rect.bottom - 3.0});
}

KVSMouseResult KVSVendorSiteLinkButton::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (buttons & kButtonLeft) {
        // The value is 1 only during the open request, and valueChanged is not called, so no value
        // change is reported.
        value = 1.0;
        if (KVSMasterGraphicalEngine* engine = getEngine())
            engine->openAddress(kVendorSiteAddress);
        value = 0.0;
        // The hover flag is cleared so the link is drawn in normalColour after the press.
        linkHovered = false;
        if (view)
            view->invalidate();
    }
    return kMouseHandled;
}

KVSMouseResult KVSVendorSiteLinkButton::onMouseEnter(KVSPoint& point, KVSButtonState& buttons) {
    linkHovered = true;
    if (view)
        view->invalidate();
    return KVSBaseControl::onMouseEnter(point, buttons);
}

KVSMouseResult KVSVendorSiteLinkButton::onMouseExit(KVSPoint& point, KVSButtonState& buttons) {
    linkHovered = false;
    if (view)
        view->invalidate();
    return KVSBaseControl::onMouseExit(point, buttons);
}

void KVSVendorSiteLinkButton::setZoom(double scale) {
    KVSBaseControl::setZoom(scale);
    if (zoomFont(font, unscaledFont, scale) && view)
        view->invalidate();
}
