#pragma once
// Engine values to toolkit values and back: rectangles, points, colours (red, green, blue, alpha in
// the same order), draw styles and text alignments.
#include "gui/engine/KVSEngineTypes.h"
#include "gui/toolkit/CColor.h"
#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CRect.h"

namespace Korvalis {

inline VSTGUI::CRect toCRect(const KVSRect& r) {
    return VSTGUI::CRect(r.left, r.top, r.right, r.bottom);
}
inline KVSRect toKVSRect(const VSTGUI::CRect& r) {
    return KVSRect{r.left, r.top, r.right, r.bottom};
}
inline VSTGUI::CPoint toCPoint(const KVSPoint& p) {
    return VSTGUI::CPoint(p.x, p.y);
}
inline VSTGUI::CColor toCColor(KVSColour c) {
    return VSTGUI::CColor(c.red, c.green, c.blue, c.alpha);
}

// Styles outside stroked, filled and filled-and-stroked draw nothing.
inline bool isDrawStyle(int style) {
    return style >= kDrawStroked && style <= kDrawFilledAndStroked;
}
inline VSTGUI::CDrawStyle toCDrawStyle(int style) {
    return static_cast<VSTGUI::CDrawStyle>(style);
}

// Any alignment other than left and right centres.
inline VSTGUI::CHoriTxtAlign toCHoriTxtAlign(int align) {
    if (align == kAlignLeft)
        return VSTGUI::kLeftText;
    if (align == kAlignRight)
        return VSTGUI::kRightText;
    return VSTGUI::kCenterText;
}

} // namespace Korvalis
