#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A view with a value (float in [min, max]), a tag and a listener. valueChanged() tells the listener
// and then every registered listener; beginEdit()/endEdit() bracket a gesture towards the listener
// and the frame's editor.
#include "gui/toolkit/CView.h"
#include "gui/toolkit/IControlListener.h"

#include <cstdint>
#include <vector>

namespace VSTGUI {

class CControl : public CView {
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, std::int32_t tag = -1,
             CBitmap* background = nullptr);
    ~CControl() override;

    // Clamped to [min, max]; no redraw, no notification.
    virtual void setValue(float value);
    float getValue() const { return value; }
    virtual void setMin(float v) { vmin = v; }
    float getMin() const { return vmin; }
    virtual void setMax(float v) { vmax = v; }
    float getMax() const { return vmax; }

    virtual void setTag(std::int32_t newTag) { tag = newTag; }
    std::int32_t getTag() const { return tag; }
    virtual void setListener(IControlListener* l) { listener = l; }
    IControlListener* getListener() const { return listener; }

    // Listeners besides the main one, told after it; not owned.
    void registerControlListener(IControlListener* l);
    void unregisterControlListener(IControlListener* l);

    virtual void valueChanged();
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }

    void setBackOffset(const CPoint& offset) { backOffset = offset; }
    const CPoint& getBackOffset() const { return backOffset; }

protected:
    // Tells only the registered listeners (for subclasses that tell the main listener themselves).
    void notifyRegisteredListeners();

    float value = 0.f;
    float vmin = 0.f;
    float vmax = 1.f;

private:
    std::int32_t tag;
    IControlListener* listener;
    std::vector<IControlListener*> subListeners;
    CPoint backOffset;
    int editing = 0;
};

} // namespace VSTGUI
