#pragma once
// The toolkit view bound to one widget, and its text-edit and option-menu forms.
// A view owns its widget: destroying the view clears the widget's view pointer, then destroys
// the widget. Every call from the widget is made only while its view pointer is set.
#include "gui/engine/KVSEngineTypes.h"

class KVSBaseControl;
class KVSFont;
class KVSOffscreenContext;

class KVSEngineView {
public:
    KVSEngineView() {}
    KVSEngineView(const KVSEngineView&) = delete;
    KVSEngineView& operator=(const KVSEngineView&) = delete;
    virtual ~KVSEngineView();

    virtual void invalidate() = 0;
    // The only path by which a widget edit reaches the editors (tag and value).
    virtual void valueChanged() = 0;
    // The widget's edit gesture (a drag from press to release, or one wheel step or default reset)
    // begins and ends: the value changes between are one gesture for the host. The views of text
    // fields and menus bracket their own edits and ignore these.
    virtual void beginGesture() {}
    virtual void endGesture() {}
    virtual void setTooltipText(const char* text) = 0;
    virtual void setBackColour(KVSColour colour) = 0;
    virtual void setValue(double value) = 0;
    virtual void setViewSize(const KVSRect& rect) = 0;
    virtual bool isAttached() = 0;
    // Owned by the caller with one reference; only the generic control view makes one.
    virtual KVSOffscreenContext* createOffscreenContext(double width, double height, double scale) = 0;
    // Negative tags are ignored.
    virtual void setTag(int tag) = 0;
    virtual int getTag() = 0;
    virtual void setMouseableArea(const KVSRect& rect) = 0;

    // Binds the widget to this view (the widget's view pointer points here) and takes it over.
    void bindWidget(KVSBaseControl* widget);
    KVSBaseControl* getWidget() const { return boundWidget; }
    // A bound widget destroyed by someone else leaves the view without a widget (never twice).
    void widgetDestroyed(KVSBaseControl* widget) {
        if (boundWidget == widget)
            boundWidget = nullptr;
    }

private:
    KVSBaseControl* boundWidget = nullptr;
};

// Toolkit view of a text field (kind 11) or text label (kind 10).
class KVSEngineTextEdit : public KVSEngineView {
public:
    virtual void setText(const char* text) = 0;
    virtual void setFont(KVSFont* font) = 0;
    virtual void setFontColour(KVSColour colour) = 0;
    // Starts editing: the field takes the keyboard focus.
    virtual void takeFocus() = 0;
    virtual void ownerMouseDown() = 0;
    virtual bool isEditing() = 0;
    virtual void setAuxColour1(KVSColour colour) = 0;
    virtual void setAuxColour2(KVSColour colour) = 0;
    virtual void setAuxColour3(KVSColour colour) = 0;
    virtual void setAuxColour4(KVSColour colour) = 0;
    virtual void setAuxValue(float value) = 0;
    virtual void setTextInset(const KVSPoint& inset) = 0;
    virtual void reservedTextEdit() = 0;
    // A text field keeps bit 0x80 of its current style; bit 0x100 = editable by double click only.
    virtual void setStyle(int style) = 0;
    virtual void setEditFlag(bool editable) = 0;
    virtual void setMouseEnabled(bool enabled) = 0;
};

// Toolkit view of a platform pop-up menu (kind 12).
class KVSEngineOptionMenu : public KVSEngineView {
public:
    // An index below 0 appends; type 1 title, 2 separator, other normal.
    virtual void addEntry(const char* title, int index, int type) = 0;
    virtual void setEntryTitle(const char* title, int index) = 0;
    // Selects without telling the listener; an index out of range changes nothing.
    virtual void setCurrent(int index) = 0;
    virtual int getCurrent() = 0;
    virtual const char* getEntryTitle(int index) = 0;
    virtual int getNbEntries() = 0;
    virtual bool removeEntry(int index) = 0;
    virtual void removeAllEntries() = 0;
    virtual int isPopupOpen() = 0;
    virtual bool popup() = 0;
    virtual void reservedOptionMenu() = 0;
};
