#pragma once
// The fake toolkit views a FakeViewContainer makes for a widget, by its kind:
//   1..9, 13  FakeControlView     (generic: mouse events go to the widget, the widget's gestures to
//                                  the listener, offscreen contexts)
//   10        FakeTextEditView with isLabel (draws its own text; no listener, no presses)
//   11        FakeTextEditView    (text field: focus, typed-entry commit, style bit 0x80 kept)
//   12        FakeOptionMenuView  (entry model; valueChanged is a begin/change/end gesture)
// Each records what the widget asked of it (counters and last values, public fields). A view
// owns its widget: destroying the view destroys the widget (the toolkit does it).
//
// toolkitMouse...() are what the toolkit calls on the view: the generic view masks the buttons
// with 0x7fe and hands the event to the widget; the text edit runs its own press handling.
// FakeMouse uses them; tests may call them directly to aim at one view.
#include <string>
#include <vector>

#include "gui/engine/KVSEngineView.h"

namespace ostrel::test {

class FakeToolkit;
struct FakeContainerNode;

class FakeView {
public:
    FakeView(FakeToolkit& toolkit, int kind);
    virtual ~FakeView() {}
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    virtual KVSEngineView& engineView() = 0;
    KVSBaseControl* widget() { return engineView().getWidget(); }

    // The area the pointer hits (generic view: the mouseable area; others: the view size).
    virtual KVSRect hitArea() const { return viewSize; }
    // Answers a KVSMouseResult; kMouseNotHandled without a widget.
    virtual int toolkitMouseDown(KVSPoint point, int buttons);
    virtual int toolkitMouseMoved(KVSPoint point, int buttons);
    virtual int toolkitMouseUp(KVSPoint point, int buttons);
    virtual int toolkitMouseEnter(KVSPoint point, int buttons);
    virtual int toolkitMouseExit(KVSPoint point, int buttons);
    virtual bool toolkitWheel(KVSPoint point, float distance, int buttons);

    bool shown() const; // in an open frame (or a stand-alone container)
    // Zeroes the counters (the factory does it once the view is set up).
    virtual void resetCounters();

    FakeToolkit& toolkit;
    FakeContainerNode* parent = nullptr; // the container it is shown in, null when removed
    const int kind;

    int invalidateCount = 0; // KVSEngineView::invalidate
    int setValueCount = 0;
    int valueChangedCount = 0;
    int setViewSizeCount = 0;
    float toolkitValue = 0.0f; // the toolkit control's value (a float)
    int tag = 0;
    std::string tooltip;
    bool hasTooltip = false;
    KVSRect viewSize;
    KVSRect mouseableArea;
    KVSColour backColour{0, 0, 0, 0};
    // What the widget last got through the masked button state.
    int lastButtons = 0;

private:
    // One event to the widget's handler of the same name, the buttons masked.
    int deliver(KVSMouseResult (KVSBaseControl::*handler)(KVSPoint&, KVSButtonState&), KVSPoint point,
                int buttons);
};

template <class Base>
class FakeViewT : public Base, public FakeView {
public:
    FakeViewT(FakeToolkit& toolkit, int kind) : FakeView(toolkit, kind) {}

    KVSEngineView& engineView() override { return *this; }

    void invalidate() override { ++invalidateCount; }
    void setTooltipText(const char* text) override {
        if (!text)
            return;
        tooltip = text;
        hasTooltip = true;
    }
    void setValue(double value) override {
        ++setValueCount;
        toolkitValue = static_cast<float>(value);
    }
    void setViewSize(const KVSRect& rect) override {
        ++setViewSizeCount;
        mouseableArea = rect;
        viewSize = rect;
    }
    bool isAttached() override { return shown(); }
    KVSOffscreenContext* createOffscreenContext(double, double, double) override { return nullptr; }
    void setTag(int newTag) override {
        if (newTag >= 0)
            tag = newTag;
    }
    int getTag() override { return tag; }
};

// A view whose toolkit takes presses only (text field, option menu): every other event stays
// unhandled.
template <class Base>
class FakePressOnlyView : public FakeViewT<Base> {
public:
    using FakeViewT<Base>::FakeViewT;

    int toolkitMouseMoved(KVSPoint, int) override { return kMouseNotHandled; }
    int toolkitMouseUp(KVSPoint, int) override { return kMouseNotHandled; }
    int toolkitMouseEnter(KVSPoint, int) override { return kMouseNotHandled; }
    int toolkitMouseExit(KVSPoint, int) override { return kMouseNotHandled; }
    bool toolkitWheel(KVSPoint, float, int) override { return false; }
};

class FakeControlView : public FakeViewT<KVSEngineView> {
public:
    FakeControlView(FakeToolkit& toolkit, KVSBaseControl* widget);

    KVSRect hitArea() const override { return mouseableArea; }
    // Copies the widget's value into the toolkit control, then tells the listener.
    void valueChanged() override;
    // The widget's gesture: begin and end edit to the listener, as the toolkit control does.
    void beginGesture() override;
    void endGesture() override;
    void setBackColour(KVSColour) override {}
    // A FakeOffscreenContext (missing surface below 1 x 1), owned by the caller.
    KVSOffscreenContext* createOffscreenContext(double width, double height, double scale) override;
    void setMouseableArea(const KVSRect& rect) override { mouseableArea = rect; }
};

class FakeTextEditView : public FakePressOnlyView<KVSEngineTextEdit> {
public:
    FakeTextEditView(FakeToolkit& toolkit, KVSBaseControl* widget, bool label);

    // Press handling of a text field: redraws the frame, then takes the focus (answer 3) unless
    // the press lacks the left button, the field has the focus already, or the double-click
    // style wants a double click. A label does not take presses.
    int toolkitMouseDown(KVSPoint point, int buttons) override;

    // The user confirms a typed entry: the widget gets the text (KVSTextViewSource::setText),
    // the listener the change, the widget endEdit, the frame a redraw. The focus goes.
    void commitText(const char* text);
    // The focus goes without a commit (Escape).
    void cancelEditing() { focused = false; }

    void valueChanged() override;
    void setBackColour(KVSColour colour) override;
    void setMouseableArea(const KVSRect&) override {}
    void setText(const char* text) override;
    void setFont(KVSFont* font) override;
    void setFontColour(KVSColour colour) override;
    void takeFocus() override;
    void ownerMouseDown() override { ++ownerMouseDownCount; }
    bool isEditing() override { return editingAnswer; }
    void setAuxColour1(KVSColour colour) override { auxColours[0] = colour; }
    void setAuxColour2(KVSColour colour) override { auxColours[1] = colour; }
    void setAuxColour3(KVSColour colour) override { auxColours[2] = colour; }
    void setAuxColour4(KVSColour colour) override { auxColours[3] = colour; }
    void setAuxValue(float value) override { auxValue = value; }
    void setTextInset(const KVSPoint& inset) override { textInset = inset; }
    void reservedTextEdit() override {}
    void setStyle(int style) override;
    void setEditFlag(bool editable) override;
    void setMouseEnabled(bool enabled) override;
    void resetCounters() override;

    const bool isLabel;
    std::string text;
    int setTextCount = 0;
    KVSFont* font = nullptr; // identity only: the view keeps no reference on it
    std::string fontName;
    double fontSize = 0.0;
    KVSColour fontColour{0, 0, 0, 255};
    int alignment = -1; // -1 = the toolkit's default
    KVSPoint textInset;
    int style = 0;
    bool editable = true;
    bool mouseEnabled = true;
    bool focused = false; // editing in the toolkit (after takeFocus, until commit/cancel)
    int takeFocusCount = 0;
    int ownerMouseDownCount = 0;
    int styleRedrawCount = 0;   // redraws caused by a changed font, colour or style
    bool editingAnswer = false; // what isEditing() answers (the real views answer false)
    KVSColour auxColours[4];
    float auxValue = -1.0f;
};

class FakeOptionMenuView : public FakePressOnlyView<KVSEngineOptionMenu> {
public:
    FakeOptionMenuView(FakeToolkit& toolkit, KVSBaseControl* widget);

    int toolkitMouseDown(KVSPoint point, int buttons) override;

    // Begin edit, value change, end edit to the listener.
    void valueChanged() override;
    void setBackColour(KVSColour) override {}
    void setMouseableArea(const KVSRect&) override {}
    void addEntry(const char* title, int index, int type) override;
    void setEntryTitle(const char* title, int index) override;
    void setCurrent(int index) override;
    int getCurrent() override { return static_cast<int>(toolkitValue + 0.5f); }
    const char* getEntryTitle(int index) override;
    int getNbEntries() override { return static_cast<int>(entries.size()); }
    bool removeEntry(int index) override;
    void removeAllEntries() override { entries.clear(); }
    int isPopupOpen() override { return popupOpen ? 1 : 0; }
    bool popup() override;
    void reservedOptionMenu() override {}

    struct Entry {
        std::string title;
        int type; // 1 title, 2 separator, 0 normal
    };
    std::vector<Entry> entries;
    int nextEntryIndex = 0;
    int currentEntry = -1;
    bool popupOpen = false;
    int popupCount = 0;
    bool popupAnswer = true;
};

} // namespace ostrel::test
