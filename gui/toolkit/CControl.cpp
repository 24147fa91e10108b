/*
 * Keeps a control's clamped value and its listeners, and brackets edit gestures. valueChanged
 * tells the main listener first and then the registered ones. beginEdit and endEdit each tell both
 * the main listener and the frame's editor (by tag), in mirrored order, while a counter tracks
 * open gestures.
 */
#include "gui/toolkit/CControl.h"

#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"

#include <algorithm>

namespace VSTGUI {

CControl::CControl(const CRect& size, IControlListener* l, std::int32_t t, CBitmap* bg)
    : CView(size), tag(t), listener(l) {
    if (bg)
        setBackground(bg);
}

CControl::~CControl() = default;

void CControl::setValue(float v) {
    // Max is checked last, so if min exceeds max, max wins: with min 1 and max 0, the value 0.5
    // becomes 1 and then 0.
    if (v < vmin)
        v = vmin;
    if (v > vmax)
        v = vmax;
    value = v;
}

void CControl::registerControlListener(IControlListener* l) {
    // Null and duplicate listeners are ignored.
    if (l && std::find(subListeners.begin(), subListeners.end(), l) == subListeners.end())
        subListeners.push_back(l);
}

void CControl::unregisterControlListener(IControlListener* l) {
    subListeners.erase(std::remove(subListeners.begin(), subListeners.end(), l), subListeners.end());
}

void CControl::notifyRegisteredListeners() {
    // A listener registered during the loop is only told from the next change on.
    const auto copy = subListeners; // a listener may unregister itself
    for (auto* l : copy)
        l->valueChanged(this);
}

void CControl::valueChanged() {
    if (listener)
        listener->valueChanged(this);
    notifyRegisteredListeners();
}

void CControl::beginEdit() {
    // Counted, so nested gestures keep isEditing true until the last endEdit.
    ++editing;
    if (listener)
        listener->controlBeginEdit(this);
    if (CFrame* frame = getFrame(); frame && frame->getEditor())
        frame->getEditor()->beginEdit(tag);
}

void CControl::endEdit() {
    // An extra endEdit keeps the count at 0 but still notifies the editor and the listener.
    if (editing > 0)
        --editing;
    if (CFrame* frame = getFrame(); frame && frame->getEditor())
        frame->getEditor()->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
}

} // namespace VSTGUI
