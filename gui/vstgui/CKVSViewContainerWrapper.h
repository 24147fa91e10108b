#pragma once
// The engine's container on a toolkit container (CKVSViewContainer). Adding a widget the first
// time makes its toolkit view (KVSViewFactory); the view then owns the widget, and the widget's
// parent container is this wrapper.
//
// The wrapper holds one toolkit reference on its container for its whole life, and a view tree
// that shows the container holds another. So a container lives while either holds it: a wrapper
// never points at a container that is gone, and a container that was never shown (or was taken
// out and dropped) goes, with its views and widgets, when its wrapper is deleted. The wrapper
// belongs to whoever made it; deleting it leaves a shown container where it is.
//
// A widget taken out with removeControl keeps its view, which this wrapper then holds until the
// widget is added again (here or elsewhere) or the wrapper goes: a view taken out and never shown
// again is released with the wrapper instead of being lost.
#include "gui/engine/KVSViewContainer.h"
#include "gui/toolkit/SharedPointer.h"

#include <vector>

namespace VSTGUI {
class CView;
class IControlListener;
} // namespace VSTGUI

namespace Korvalis {

class CKVSViewContainer;

class CKVSViewContainerWrapper : public KVSViewContainer {
public:
    // Takes over the caller's reference on the container (null gives a wrapper whose calls do
    // nothing). The listener is the editor view that every control made inside reports to;
    // the engine is what widgets reach through their parent container.
    CKVSViewContainerWrapper(CKVSViewContainer* container, VSTGUI::IControlListener* listener,
                             KVSMasterGraphicalEngine* engine);
    // Widgets that still name this wrapper as their parent forget it; the container's reference
    // is given back.
    ~CKVSViewContainerWrapper() override;
    CKVSViewContainerWrapper(const CKVSViewContainerWrapper&) = delete;
    CKVSViewContainerWrapper& operator=(const CKVSViewContainerWrapper&) = delete;

    void setViewSize(const KVSRect& rect) override;
    void getViewSize(KVSRect* out) override;
    // A bitmap without a toolkit bitmap clears the background.
    void setBackground(KVSBitmap* bitmap) override;
    // The container holds the only reference on the new bitmap; an id outside the image table
    // gives the blank image.
    void setBackgroundImage(KVSImageId id) override;
    void setBackgroundColour(KVSColour colour) override;
    void setAlphaValue(float alpha) override;
    void setMouseEnabled(bool enabled) override;
    void setMouseableArea(const KVSRect& rect) override;
    bool isAttached() override;
    void setRedrawAlways(bool on) override;
    bool addViewContainer(KVSViewContainer* child) override;
    bool addControl(KVSBaseControl* widget) override;
    bool removeViewContainer(KVSViewContainer* child) override;
    bool removeControl(KVSBaseControl* widget) override;
    int getTagAt(const KVSPoint& point, bool deep) override;
    bool hasViewContainer(KVSViewContainer* child, bool deep) override;
    bool hasControl(KVSBaseControl* widget, bool deep) override;
    KVSMasterGraphicalEngine* getEngine() override { return engine; }

    CKVSViewContainer* getContainer() const { return container.get(); }
    VSTGUI::IControlListener* getListener() const { return listener; }
    // Set for the preset bar's overlays, which the editor view shows on the whole frame.
    bool isFrameOverlay() const { return frameOverlay; }
    void setFrameOverlay(bool overlay) { frameOverlay = overlay; }

private:
    bool frameOverlay = false;
    // Views taken out by removeControl, with one reference each.
    std::vector<VSTGUI::SharedPointer<VSTGUI::CView>> removed;
    VSTGUI::SharedPointer<CKVSViewContainer> container;
    VSTGUI::IControlListener* listener;
    KVSMasterGraphicalEngine* engine;
};

// The toolkit container behind an engine container made by this binding; null for any other.
CKVSViewContainer* toolkitContainerOf(KVSViewContainer* container);

} // namespace Korvalis
