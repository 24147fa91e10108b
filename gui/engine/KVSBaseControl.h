#pragma once
// The toolkit-neutral base of every widget: a normalised value, a tag, a default value and its
// rectangles. It paints through the KVSDrawContext it is handed and reaches the toolkit only
// through the KVSEngineView a container binds to it; every view call is skipped while no view
// is bound, so a widget may be configured before it is added to a container.
//
// Mouse contract of every widget: points in the container's coordinates, buttons masked with
// 0x7fe; a press with Alt or double click resets to the default (begin, change, end, answer 3);
// a drag runs begin edit at the press, a change after each step, end edit at the release; only
// kMouseHandled keeps the press captured. An edit from begin to end is one gesture, which the view
// hears of (KVSEngineView::beginGesture and endGesture): a drag is one gesture for the host, not
// one per step.
#include "gui/engine/KVSEngineTypes.h"

class KVSBitmap;
class KVSDrawContext;
class KVSEngineView;
class KVSMasterGraphicalEngine;
class KVSViewContainer;

class KVSBaseControl {
public:
    KVSBaseControl(const KVSRect& rect, int tag, KVSBitmap* bitmap, int kind);
    KVSBaseControl(const KVSBaseControl&) = delete;
    KVSBaseControl& operator=(const KVSBaseControl&) = delete;
    // Destroyed by its toolkit view once added to a container, else by its owner.
    virtual ~KVSBaseControl();

    // Ignored while editing (a host update during a drag is dropped); limited to 0..1, NaN as 0.
    virtual void setValue(double value);
    // Negative tags are ignored.
    virtual void setTag(int tag);
    // Opens the widget's edit gesture (and tells the view); nothing while one is open.
    virtual void beginEdit();
    // Reports tag and value to the editors through the view.
    virtual void valueChanged();
    // Closes the open edit gesture (and tells the view); nothing while none is open.
    virtual void endEdit();
    virtual bool isEditing();
    virtual void setDefaultValue(double value);
    virtual double getDefaultValue();
    virtual void setRect(const KVSRect& rect);
    // Scales the rectangle given to the constructor, keeping the current top-left corner.
    virtual void setZoom(double scale);
    virtual void draw(KVSDrawContext* context);
    // A null bitmap is ignored; reference counts are left as they are.
    virtual void setBitmap(KVSBitmap* bitmap);
    virtual KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons);
    virtual KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons);
    virtual KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons);
    virtual KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons);
    virtual KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons);
    virtual bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons);
    virtual void setMouseableArea(const KVSRect& rect);
    virtual void getMouseableArea(KVSRect* out);
    virtual void setValueAndNotify(double value);

    int getTag() const { return tag; }
    double getValue() const { return value; }
    // Copies at most 511 characters; a null text empties an existing tooltip.
    void setTooltip(const char* text);
    void redraw(bool now);
    // Opens the platform pop-up of a widget shown by an option-menu view.
    void popupMenu();

    // What the toolkit binding reads and sets.
    int getKind() const { return kind; }
    const KVSRect& getRect() const { return rect; }
    const KVSRect& getUnscaledRect() const { return unscaledRect; }
    KVSBitmap* getBitmap() const { return bitmap; }
    // Null until the first non-null setTooltip.
    const char* getTooltip() const { return tooltip; }
    KVSColour getBackgroundColour() const { return backgroundColour; }
    bool isHovered() const { return hovered; }
    KVSEngineView* getView() const { return view; }
    void setView(KVSEngineView* newView) { view = newView; }
    KVSViewContainer* getParentContainer() const { return parent; }
    void setParentContainer(KVSViewContainer* newParent) { parent = newParent; }
    // The engine of the editor the widget is shown in, through its parent container; null when
    // it is in no container or its container has no engine.
    KVSMasterGraphicalEngine* getEngine() const;

    // 0..1; NaN counts as 0.
    static double limitValue(double value);

protected:
    // The default reset of a press (Alt or double click): value = the default, limited; begin
    // edit, one change, end edit; the view redrawn.
    void resetToDefault();
    // One wheel event of a continuous widget: a notch (distance beyond 0.1) moves half a wheel
    // step, a smaller distance proportionally (a NaN distance not at all), times shiftFactor with
    // Shift; the value limited; one complete edit; the view redrawn.
    void wheelStepEdit(float distance, const KVSButtonState& buttons, double wheelStep, double shiftFactor);
    // The value just set as one complete edit (begin, change, end); during a drag the change alone,
    // which stays inside the drag's gesture.
    void reportSingleEdit();

    static constexpr int kTooltipSize = 512;

    KVSColour backgroundColour{0, 0, 0, 0};
    KVSBitmap* bitmap = nullptr;
    KVSRect rect;
    KVSRect mouseableArea;
    double value = 0.0;
    int tag = -1;
    int kind = 0;
    // Plain state: no operation of the family sets the highlight or mark fields.
    bool highlighted = false;
    KVSColour highlightColour{20, 20, 20, 150};
    double highlightInset = 0.0;
    float highlightAlpha = 1.0f;
    KVSColour markColour{180, 180, 180, 30};
    bool marked = false;
    bool hovered = false;
    double defaultValue = 0.0;
    bool editing = false;
    KVSEngineView* view = nullptr;
    char* tooltip = nullptr;
    KVSRect unscaledRect;
    KVSViewContainer* parent = nullptr;
};
