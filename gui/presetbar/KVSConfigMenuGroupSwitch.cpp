#include "gui/presetbar/KVSConfigMenuGroupSwitch.h"

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSPresetBarLayout.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

const KVSColour kSwitchFrame{33, 32, 31, 255};
const KVSColour kSelectedBar{50, 88, 141, 255};
constexpr double kSelectedBarHeight = 3.0;
const char* const kPageTitles[KVSConfigMenuGroupSwitch::kSegments] = {"Global settings",
                                                                      "Plugin information"};
// Only switches drawn from an image use it.
constexpr int kFilmStripFrames = 3;

} // namespace

KVSConfigMenuGroupSwitch::KVSConfigMenuGroupSwitch(const KVSRect& rect, int tag)
    : KVSHorizontalSwitch(rect, tag, nullptr) {
    setFrameCount(kFilmStripFrames);
    layoutSegments();
}

void KVSConfigMenuGroupSwitch::layoutSegments() {
    layoutGroupSegments(rect_, kSegments, segments_);
}

void KVSConfigMenuGroupSwitch::setRect(const KVSRect& rect) {
    KVSHorizontalSwitch::setRect(rect);
    layoutSegments();
}

int KVSConfigMenuGroupSwitch::segmentAt(const KVSPoint& point) const {
    for (int i = 0; i < kSegments; ++i)
        if (segments_[i].contains(point.x, point.y))
            return i;
    return -1;
}

KVSMouseResult KVSConfigMenuGroupSwitch::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    const int segment = segmentAt(point);
    if (segment >= 0) {
        value_ = segment;
        valueChanged();
    }
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSConfigMenuGroupSwitch::onMouseMoved(KVSPoint& point, KVSButtonState&) {
    hoveredPosition_ = segmentAt(point);
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSConfigMenuGroupSwitch::onMouseEnter(KVSPoint& point, KVSButtonState& buttons) {
    return onMouseMoved(point, buttons);
}

void KVSConfigMenuGroupSwitch::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.0);
    context->setFrameColour(kSwitchFrame);
    context->setFillColour(kHighlightBase);
    drawRoundedRect(rect_, kDrawFilledAndStroked, context, kBarCornerRadius);
    context->setFrameColour(kWhite);
    context->setFont(gFontBarLabel);
    context->setFontColour(gColourBarText);
    for (int i = 0; i < kSegments; ++i)
        context->drawString(kPageTitles[i], segments_[i], kAlignCentre);

    if (hoveredPosition_ >= 0 && hoveredPosition_ < kSegments) {
        context->setFillColour(kHighlightVeil);
        drawRoundedRect(segments_[hoveredPosition_], kDrawFilled, context, kBarCornerRadius);
        context->setFontColour(kTextHighlighted);
        context->drawString(kPageTitles[hoveredPosition_], segments_[hoveredPosition_], kAlignCentre);
    }
    const int selected = int(value_ + 0.5) ? 1 : 0;
    const KVSRect& s = segments_[selected];
    context->setFillColour(kSelectedSegment);
    drawRoundedRect(s, kDrawFilled, context, kBarCornerRadius);
    // The selected page's bar: the segment again, clipped to its lowest units.
    KVSRect saved;
    context->getClipRect(&saved);
    KVSRect bar = saved;
    if (s.bottom - kSelectedBarHeight > bar.top)
        bar.top = s.bottom - kSelectedBarHeight;
    context->setClipRect(bar);
    context->setFillColour(kSelectedBar);
    drawRoundedRect(s, kDrawFilled, context, kBarCornerRadius);
    context->setClipRect(saved);
    context->setFontColour(kTextHighlighted);
    context->drawString(kPageTitles[selected], s, kAlignCentre);
}
