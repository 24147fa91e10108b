#pragma once
// The small value box a knob or a slider carries: a second base class of its owner widget, not a
// widget itself. It makes one KVSTextEdit, keeps the geometry that joins the owner's graphic and
// the box, and shows both in the owner's container (the box first, so the owner is hit first).
//
// The box belongs to its toolkit view once it is added to a container; until then (a box that
// was never shown) it belongs to this part. Either side going clears the other's link, so the
// pointer kept here is never left dangling.
//
// An owner class derives from its widget class and from this one, supplies setOwnerRect, attach,
// detach and isEditing (the owner...() helpers below do the work), and overrides redraw to
// invalidate its own view as well. Its constructor sets the box's font and inset, adds the box
// and itself to the container (attach) and calls layout.
#include "gui/engine/KVSEngineTypes.h"

class KVSBaseControl;
class KVSEngineTextEdit;
class KVSTextEdit;
class KVSViewContainer;

class KVSAdditionEditLabelForOtherControls {
public:
    // With a box: a KVSTextEdit over (graphic left, graphic top + boxOffsetY, graphic right,
    // + boxHeight) tagged boxTag, style 0x40, text "---", the module-wide Arial 10 font.
    KVSAdditionEditLabelForOtherControls(KVSViewContainer* container, const KVSRect& graphicRect, int tag,
                                         int boxTag, double boxOffsetY, double boxHeight, int boxAlignment,
                                         bool hasBox);
    KVSAdditionEditLabelForOtherControls(const KVSAdditionEditLabelForOtherControls&) = delete;
    KVSAdditionEditLabelForOtherControls& operator=(const KVSAdditionEditLabelForOtherControls&) = delete;
    // Forgets the box; destroys it only when it was never given to a view.
    virtual ~KVSAdditionEditLabelForOtherControls();

    // The owner's rectangle, view size and mouseable area become the rectangle (owner rect too).
    virtual void setOwnerRect(const KVSRect& rect) = 0;
    // Shows the box (an enabled one) and then the owner in the container.
    virtual void attach() = 0;
    // Takes the box and the owner out of the container.
    virtual void detach() = 0;
    // Both box text colours; then a redraw.
    virtual void setTextColour(KVSColour colour);
    // Whether the box's view is being edited, else the owner's editing flag.
    virtual bool isEditing() = 0;
    // Invalidates the box's view (owners also invalidate their own).
    virtual void redraw(bool now);

    // A non-null text goes to the box; then a redraw. The editors write every shown value here.
    void setText(const char* text);
    // The box shows again what it showed before its last text (a refused typed entry).
    void revertText();
    // Places the box at offset from the graphic's top-left corner, as wide as the graphic; the
    // owner's rectangle becomes the union of graphic and box. Nothing without a box.
    void layout(const KVSPoint& offset);
    // The box spans the owner's width less the inset on both sides, shifted by the offset;
    // nothing but the redraw without a box.
    void setOffset(double inset);

    KVSTextEdit* getBox() const { return box; }
    bool hasBox() const { return showsBox; }
    KVSViewContainer* getContainer() const { return container; }
    const KVSRect& getBoxRect() const { return boxRect; }
    // Where the owner's image is drawn: its rectangle at construction.
    const KVSRect& getGraphicRect() const { return graphicRect; }
    const KVSRect& getOwnerRect() const { return ownerRect; }
    const KVSPoint& getBoxOffset() const { return boxOffset; }
    double getBoxHeight() const { return boxHeight; }
    double getBoxWidth() const { return boxWidth; }
    int getOwnerTag() const { return ownerTag; }
    int getBoxTag() const { return boxTag; }
    bool isBoxEnabled() const { return boxEnabled; }
    void setBoxEnabled(bool enabled) { boxEnabled = enabled; }
    KVSColour getNormalTextColour() const { return normalTextColour; }
    KVSColour getSecondTextColour() const { return secondTextColour; }

protected:
    // The owner operations, for the owner classes.
    void ownerSetRect(KVSBaseControl& owner, const KVSRect& rect);
    void ownerAttach(KVSBaseControl& owner);
    void ownerDetach(KVSBaseControl& owner);
    bool ownerIsEditing(KVSBaseControl& owner);
    // Whether the box's view reports editing.
    bool boxViewEditing() const;
    // The box's text view; null without a box or view.
    KVSEngineTextEdit* boxView() const;

    KVSViewContainer* container;
    bool showsBox;
    double boxHeight;
    KVSTextEdit* box = nullptr;
    KVSPoint boxOffset;
    KVSRect boxRect;
    KVSRect graphicRect;
    KVSRect ownerRect;
    bool boxEnabled = true;
    int ownerTag;
    int boxTag;
    KVSColour normalTextColour{200, 200, 200, 255};
    KVSColour secondTextColour{100, 100, 100, 255};
    double boxWidth;

private:
    friend class KVSTextEdit;
    void boxDestroyed(KVSTextEdit* box);
};
