#include "gui/engine/KVSVendorSiteLinkButton.h"

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/engine/KVSWidgetFont.h"

KVSVendorSiteLinkButton::KVSVendorSiteLinkButton(const KVSRect& rect, int tag)
    : KVSBaseControl(rect, tag, nullptr, kKindCustom), text_(new char[kTextSize]()),
      font_(createFont("Arial", 14.0, 0)) {
    copyTextCut(text_, kVendorSiteAddress, kTextSize);
}

KVSVendorSiteLinkButton::~KVSVendorSiteLinkButton() {
    delete[] text_;
    forgetFonts(font_, unscaledFont_);
}

void KVSVendorSiteLinkButton::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setFont(font_);
    KVSColour colour = linkHovered_ ? hoverColour_ : normalColour_;
    context->setFontColour(colour);
    context->setFrameColour(colour);
    context->drawString(text_, rect_, kAlignCentre);
    context->moveTo(KVSPoint{rect_.left + 20.0, rect_.bottom - 3.0});
    context->lineTo(KVSPoint{rect_.right - 20.0, rect_.bottom - 3.0});
}

KVSMouseResult KVSVendorSiteLinkButton::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (buttons & kButtonLeft) {
        value_ = 1.0;
        openVendorSite(nullptr);
        value_ = 0.0;
        linkHovered_ = false;
        if (view_)
            view_->invalidate();
    }
    return kMouseHandled;
}

KVSMouseResult KVSVendorSiteLinkButton::onMouseEnter(KVSPoint& point, KVSButtonState& buttons) {
    linkHovered_ = true;
    if (view_)
        view_->invalidate();
    return KVSBaseControl::onMouseEnter(point, buttons);
}

KVSMouseResult KVSVendorSiteLinkButton::onMouseExit(KVSPoint& point, KVSButtonState& buttons) {
    linkHovered_ = false;
    if (view_)
        view_->invalidate();
    return KVSBaseControl::onMouseExit(point, buttons);
}

void KVSVendorSiteLinkButton::setZoom(double scale) {
    KVSBaseControl::setZoom(scale);
    if (zoomFont(font_, unscaledFont_, scale) && view_)
        view_->invalidate();
}
