/*
 * Implements the fake toolkit views. FakeView hands toolkit mouse events to the bound widget's
 * handlers with the buttons masked. The three view classes record what the widget asks of them and
 * report value changes and edit gestures to the toolkit's listener by tag. The text edit view
 * models a field's focus, press rules and typed commit, and label mode turns most of that off. The
 * option menu view keeps an entry list, and its value reads back as the current index.
 */
#include "FakeViews.h"

#include <algorithm>

#include "FakeControlListener.h"
#include "FakeEngine.h"
#include "FakeToolkit.h"
#include "RecordingDrawContext.h"
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSFont.h"
#include "gui/engine/KVSTextViewSource.h"

namespace ostrel::test {

FakeView::FakeView(FakeToolkit& toolkit, int kind) : toolkit(toolkit), kind(kind) {}

// True only when placed in a container whose node is attached.
bool FakeView::shown() const {
    return parent && parent->attached();
}

void FakeView::resetCounters() {
    invalidateCount = 0;
    setValueCount = 0;
    valueChangedCount = 0;
    setViewSizeCount = 0;
}

// Without a widget it answers kMouseNotHandled and leaves lastButtons alone. The masked state goes
// into a local because the handler takes it by reference; lastButtons records it before the call.
int FakeView::deliver(KVSMouseResult (KVSBaseControl::*handler)(KVSPoint&, KVSButtonState&), KVSPoint point,
                      int buttons) {
    KVSBaseControl* w = widget();
    if (!w)
        return kMouseNotHandled;
    KVSButtonState b = buttons & kButtonStateMask;
    lastButtons = b;
    return (w->*handler)(point, b);
}

int FakeView::toolkitMouseDown(KVSPoint point, int buttons) {
    return deliver(&KVSBaseControl::onMouseDown, point, buttons);
}

int FakeView::toolkitMouseMoved(KVSPoint point, int buttons) {
    return deliver(&KVSBaseControl::onMouseMoved, point, buttons);
}

int FakeView::toolkitMouseUp(KVSPoint point, int buttons) {
    return deliver(&KVSBaseControl::onMouseUp, point, buttons);
}

int FakeView::toolkitMouseEnter(KVSPoint point, int buttons) {
    return deliver(&KVSBaseControl::onMouseEnter, point, buttons);
}

int FakeView::toolkitMouseExit(KVSPoint point, int buttons) {
    return deliver(&KVSBaseControl::onMouseExit, point, buttons);
}

// Applies the same mask, but onMouseWheel takes a distance, so this cannot go through deliver.
bool FakeView::toolkitWheel(KVSPoint point, float distance, int buttons) {
    KVSBaseControl* w = widget();
    if (!w)
        return false;
    KVSButtonState b = buttons & kButtonStateMask;
    lastButtons = b;
    return w->onMouseWheel(point, distance, b);
}

// ---- generic control view

FakeControlView::FakeControlView(FakeToolkit& toolkit, KVSBaseControl* widget)
    : FakeViewT<KVSEngineView>(toolkit, widget->getKind()) {}

// The counter rises even without a widget. The widget's double value is stored as a float, and
// that float is what the listener gets.
void FakeControlView::valueChanged() {
    ++valueChangedCount;
    KVSBaseControl* w = widget();
    if (!w)
        return;
    toolkitValue = static_cast<float>(w->getValue());
    toolkit.listener.valueChanged(tag, toolkitValue, w->isEditing());
}

void FakeControlView::beginGesture() {
    toolkit.listener.beginEdit(tag);
}

void FakeControlView::endGesture() {
    toolkit.listener.endEdit(tag);
}

KVSOffscreenContext* FakeControlView::createOffscreenContext(double width, double height, double scale) {
    return new FakeOffscreenContext(width, height, scale);
}

// ---- text edit and text label

FakeTextEditView::FakeTextEditView(FakeToolkit& toolkit, KVSBaseControl* widget, bool label)
    : FakePressOnlyView<KVSEngineTextEdit>(toolkit, widget->getKind()), isLabel(label) {}

// A label refuses presses without a redraw. For a field the frame redraw comes before the checks,
// so a refused press still redraws. A press needs the left button, no focus yet, and editable;
// with style bit 0x100 it also needs the double-click flag. A second press on a focused field is
// refused.
int FakeTextEditView::toolkitMouseDown(KVSPoint, int buttons) {
    if (isLabel)
        return kMouseNotHandled;
    if (toolkit.engine)
        toolkit.engine->invalidateAll();
    if (!(buttons & kButtonLeft) || focused || !editable)
        return kMouseNotHandled;
    if ((style & 0x100) && !(buttons & kDoubleClick))
        return kMouseNotHandled;
    takeFocus();
    return kMouseHandledNoMoreEvents;
}

// Typed text is cut to 255 characters: 300 typed keeps the first 255. Only a KVSTextViewSource
// widget receives it. The listener gets the unchanged toolkitValue, and endEdit follows the
// listener call.
void FakeTextEditView::commitText(const char* typed) {
    if (isLabel)
        return;
    focused = false;
    std::string entry = typed ? typed : "";
    if (entry.size() > 255)
        entry.resize(255);
    text = entry;
    KVSBaseControl* w = widget();
    if (auto* source = dynamic_cast<KVSTextViewSource*>(w))
        source->setText(entry.c_str());
    ++valueChangedCount;
    toolkit.listener.valueChanged(tag, toolkitValue, w && w->isEditing());
    if (w)
        w->endEdit();
    if (toolkit.engine)
        toolkit.engine->invalidateAll();
}

// The counter rises for a label too, but only a field notifies the listener.
void FakeTextEditView::valueChanged() {
    ++valueChangedCount;
    if (isLabel)
        return;
    KVSBaseControl* w = widget();
    toolkit.listener.valueChanged(tag, toolkitValue, w && w->isEditing());
}

// An unchanged colour counts no redraw.
void FakeTextEditView::setBackColour(KVSColour colour) {
    if (colour == backColour)
        return;
    backColour = colour;
    ++styleRedrawCount;
}

void FakeTextEditView::setText(const char* newText) {
    ++setTextCount;
    text = newText ? newText : "";
}

// A null font is ignored; a null name is stored as empty.
void FakeTextEditView::setFont(KVSFont* newFont) {
    if (!newFont)
        return;
    font = newFont;
    fontName = newFont->getName() ? newFont->getName() : "";
    fontSize = newFont->getSize();
    ++styleRedrawCount;
}

void FakeTextEditView::setFontColour(KVSColour colour) {
    if (colour == fontColour)
        return;
    fontColour = colour;
    ++styleRedrawCount;
}

// beginEdit reaches the listener before focused is set.
void FakeTextEditView::takeFocus() {
    if (isLabel)
        return;
    ++takeFocusCount;
    toolkit.listener.beginEdit(tag);
    focused = true;
}

// Example: with style 0x80 set, setStyle(0x01) keeps 0x81. A redraw is counted only when the kept
// style differs.
void FakeTextEditView::setStyle(int newStyle) {
    // Bit 0x80 is the text field's own; a label takes the style as it is.
    const int kept = isLabel ? newStyle : (newStyle & ~0x80) | (style & 0x80);
    if (kept != style)
        ++styleRedrawCount;
    style = kept;
}

void FakeTextEditView::resetCounters() {
    FakeView::resetCounters();
    setTextCount = 0;
    takeFocusCount = 0;
    ownerMouseDownCount = 0;
    styleRedrawCount = 0;
}

void FakeTextEditView::setEditFlag(bool flag) {
    if (!isLabel)
        editable = flag;
}

void FakeTextEditView::setMouseEnabled(bool enabled) {
    if (!isLabel)
        mouseEnabled = enabled;
}

// ---- option menu

FakeOptionMenuView::FakeOptionMenuView(FakeToolkit& toolkit, KVSBaseControl* widget)
    : FakePressOnlyView<KVSEngineOptionMenu>(toolkit, widget->getKind()) {}

// Only a left press opens the popup; its answer is ignored and the press counts as handled.
int FakeOptionMenuView::toolkitMouseDown(KVSPoint, int buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    popup();
    return kMouseHandledNoMoreEvents;
}

// A single change wrapped in begin and end edit, as one gesture.
void FakeOptionMenuView::valueChanged() {
    ++valueChangedCount;
    KVSBaseControl* w = widget();
    toolkit.listener.beginEdit(tag);
    toolkit.listener.valueChanged(tag, toolkitValue, w && w->isEditing());
    toolkit.listener.endEdit(tag);
}

// A negative index takes nextEntryIndex, which then advances. An index past the end appends: with
// 2 entries, index 5 lands at 2. A type other than 1 or 2 becomes 0.
void FakeOptionMenuView::addEntry(const char* title, int index, int type) {
    if (index < 0)
        index = nextEntryIndex++;
    Entry entry{title ? title : "", type == 1 ? 1 : (type == 2 ? 2 : 0)};
    if (index >= static_cast<int>(entries.size()))
        entries.push_back(entry);
    else
        entries.insert(entries.begin() + index, entry);
}

void FakeOptionMenuView::setEntryTitle(const char* title, int index) {
    if (index >= 0 && index < static_cast<int>(entries.size()))
        entries[index].title = title ? title : "";
}

// An index in range sets toolkitValue, which getCurrent reads back rounded. currentEntry changes
// only for a non-separator. With [normal, separator], setCurrent(1) sets the value to 1 and leaves
// currentEntry alone. An index out of range changes nothing.
void FakeOptionMenuView::setCurrent(int index) {
    const int count = static_cast<int>(entries.size());
    if (index >= 0 && index < count)
        toolkitValue = static_cast<float>(std::min(index, count - 1));
    if (index >= 0 && index < count && entries[index].type != 2)
        currentEntry = index;
}

const char* FakeOptionMenuView::getEntryTitle(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return nullptr;
    return entries[index].title.c_str();
}

bool FakeOptionMenuView::removeEntry(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return false;
    entries.erase(entries.begin() + index);
    return true;
}

// Counts the call and returns the answer set by the test; popupOpen is not changed.
bool FakeOptionMenuView::popup() {
    ++popupCount;
    return popupAnswer;
}

} // namespace ostrel::test
