#pragma once
// What every toolkit view of the binding does alike for its widget: a toolkit control (Toolkit)
// with the widget's engine face (Face: KVSEngineView or one of its forms), bound to the widget and
// owning it. The engine operations every view answers the same way live here; each view adds the
// rest.
#include <cmath>
#include <cstring>

#include "gui/engine/KVSEngineView.h"
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/IControlListener.h"
#include "gui/vstgui/KVSToolkitConversions.h"

namespace Korvalis {

template <class Toolkit, class Face>
class CKVSEngineViewWrapper : public Toolkit, public Face {
public:
    using Toolkit::setMouseableArea;
    using Toolkit::setValue;
    using Toolkit::setViewSize;

    // Refused: a copy would be a second view owning the same widget.
    VSTGUI::CView* newCopy() const override { return nullptr; }

    void invalidate() override { Toolkit::setDirty(true); }
    // A non-null text becomes the tooltip attribute (with its terminating zero); null is ignored.
    void setTooltipText(const char* tooltip) override {
        if (tooltip)
            VSTGUI::CView::setAttribute(VSTGUI::kCViewTooltipAttribute,
                                        static_cast<std::uint32_t>(std::strlen(tooltip) + 1), tooltip);
    }
    // The toolkit's value (NaN as 0), then a redraw.
    void setValue(double newValue) override {
        Toolkit::setValue(std::isnan(newValue) ? 0.f : static_cast<float>(newValue));
        Toolkit::setDirty(true);
    }
    // The mouseable area, then the view's size with invalidation; the toolkit view's own size
    // handling beyond that is not run.
    void setViewSize(const KVSRect& rect) override {
        VSTGUI::CView::setMouseableArea(toCRect(rect));
        VSTGUI::CView::setViewSize(toCRect(rect), true);
    }
    bool isAttached() override { return VSTGUI::CView::isAttached(); }
    // Also the toolkit's setTag: a negative tag is ignored; the listener hears before and after.
    void setTag(int newTag) override {
        if (newTag < 0)
            return;
        VSTGUI::IControlListener* controlListener = VSTGUI::CControl::getListener();
        if (controlListener)
            controlListener->controlTagWillChange(this);
        Toolkit::setTag(newTag);
        if (controlListener)
            controlListener->controlTagDidChange(this);
    }
    int getTag() override { return VSTGUI::CControl::getTag(); }

protected:
    // The toolkit control's arguments; the view is then bound to the widget.
    template <class... ToolkitArgs>
    explicit CKVSEngineViewWrapper(KVSBaseControl* widget, ToolkitArgs... toolkitArgs)
        : Toolkit(toolkitArgs...) {
        this->bindWidget(widget);
    }
};

} // namespace Korvalis
