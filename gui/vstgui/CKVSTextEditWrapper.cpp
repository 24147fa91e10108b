/*
 * Binds the text field to its engine widget. A press opens editing, and a confirmed entry goes
 * back to the widget and its listeners. Engine focus requests are wrapped in edit gestures and
 * counted in openGestures: engineTakeFocus raises the count and editingEnded drains it, so each
 * beginEdit gets one endEdit. The editor's engine is found through the listener and redraws
 * everything on each press and each commit.
 */
#include "gui/vstgui/CKVSTextEditWrapper.h"

#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSTextViewSource.h"
#include "gui/toolkit/CFrame.h"
#include "gui/vstgui/KVSEngineViewOps.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

CKVSTextEditWrapper::CKVSTextEditWrapper(KVSBaseControl* widget, IControlListener* listener)
    : CKVSTextViewWrapper(widget, toCRect(widget->getRect()), listener, widget->getTag()) {}

CMouseEventResult CKVSTextEditWrapper::onMouseDown(CPoint&, const CButtonState& buttons) {
    if (KVSMasterGraphicalEngine* engine = editorEngineOf(*this))
        engine->invalidateAll();
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // The open editor takes presses inside the field itself.
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
        return kMouseEventNotHandled;
    if ((getStyle() & kDoubleClickStyle) && !buttons.isDoubleClick())
        return kMouseEventNotHandled;
    // Uses the field's own takeFocus, which checks the edit flag, and not the engine-facing one.
    // So a press opens editing without beginning an edit gesture.
    CKVSTextEdit2::takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CKVSTextEditWrapper::commitText() {
    // Only a widget that is a text view source gets the new text; the listeners are told in every
    // case.
    if (auto* source = dynamic_cast<KVSTextViewSource*>(getWidget()))
        source->setText(getText().c_str());
    if (IControlListener* mainListener = getListener())
        mainListener->valueChanged(this);
    notifyRegisteredListeners();
    // The listener may have left the view without a widget.
    if (KVSBaseControl* widget = getWidget())
        widget->endEdit();
    if (KVSMasterGraphicalEngine* engine = editorEngineOf(*this))
        engine->invalidateAll();
}

void CKVSTextEditWrapper::editingEnded() {
    // Each pass lowers the count before its endEdit, so a nested call already sees the lower
    // count.
    while (openGestures > 0) {
        --openGestures;
        endEdit();
    }
}

void CKVSTextEditWrapper::engineTakeFocus() {
    beginEdit();
    ++openGestures;
    CFrame* frame = editorFrameOf(*this);
    if (!frame)
        frame = getFrame();
    if (frame)
        frame->setFocusView(this);
    CKVSTextEdit2::takeFocus();
    // Nothing opened (not shown, or not editable): the gesture ends at once.
    if (!CTextEdit::isEditing())
        editingEnded();
}

void CKVSTextEditWrapper::engineValueChanged() {
    if (IControlListener* mainListener = getListener())
        mainListener->valueChanged(this);
}

void CKVSTextEditWrapper::engineSetMouseEnabled(bool enabled) {
    CKVSTextEdit2::setMouseEnabled(enabled);
}

} // namespace Korvalis
