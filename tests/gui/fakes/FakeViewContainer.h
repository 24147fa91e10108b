#pragma once
// A KVSViewContainer over the fake toolkit.
//
//   FakeViewContainer panel(KVSRect{0, 0, 549, 454});   // stand-alone: its own toolkit side and
//   panel.addControl(new KVSMovieMeter(...));          // listener, shown as if in an open frame;
//                                                      // deleting it destroys its widgets
// or made by FakeEngine::createViewContainer (the engine's frame owns the toolkit side; closing
// the frame destroys the widgets and leaves this object without a toolkit container). Deleting
// a container that is in no other container (never shown, or taken out) destroys its toolkit
// side with it, widgets and child containers included, as the binding does; a shown one stays.
//
// addControl makes the widget's view by kind on first use (FakeViews.h), binds it, sets the
// widget's parent; a widget that has a view gets that view re-added at the end. removeControl
// takes the view out without destroying it. Children are kept in drawing order.
#include <memory>
#include <vector>

#include "gui/engine/KVSViewContainer.h"

namespace ostrel::test {

class FakeControlListener;
class FakeControlView;
class FakeEngine;
class FakeOptionMenuView;
class FakeTextEditView;
class FakeToolkit;
class FakeView;
struct FakeContainerNode;

class FakeViewContainer : public KVSViewContainer {
public:
    explicit FakeViewContainer(const KVSRect& rect);
    // Used by FakeEngine.
    FakeViewContainer(FakeToolkit& toolkit, FakeEngine* engine, const KVSRect& rect, bool overlay);
    ~FakeViewContainer() override;
    FakeViewContainer(const FakeViewContainer&) = delete;
    FakeViewContainer& operator=(const FakeViewContainer&) = delete;

    void setViewSize(const KVSRect& rect) override;
    void getViewSize(KVSRect* out) override;
    void setBackground(KVSBitmap* bitmap) override;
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
    KVSMasterGraphicalEngine* getEngine() override;

    // ---- for tests
    FakeContainerNode* node() const { return containerNode; }
    bool hasToolkitContainer() const { return containerNode != nullptr; }
    bool isOverlay() const { return overlay; }
    FakeControlListener& listener();
    // Widgets shown directly in this container, in drawing order.
    std::vector<KVSBaseControl*> widgets() const;
    // Child containers shown directly in it, in order (only those with a wrapper).
    std::vector<FakeViewContainer*> childContainers() const;
    // Destroys the toolkit side of this container: its views (and widgets) and child containers'
    // toolkit sides, as the toolkit does when the container's parent goes.
    void destroyToolkitContainer();
    // Calls made while the toolkit side was already gone.
    int callsWithoutToolkit() const { return callCountWithoutToolkit; }
    int dirtyCount() const;
    // The module-wide redraw-always switch of the fakes.
    static bool redrawAlways();
    static void resetRedrawAlways();
    // Container objects alive now (made stand-alone or by an engine): shows who forgot to
    // delete the ones they asked for.
    static int liveCount();

    // The view of a widget, by its class (null when it has none or another kind).
    static FakeView* viewOf(KVSBaseControl* widget);
    static FakeControlView* controlViewOf(KVSBaseControl* widget);
    static FakeTextEditView* textViewOf(KVSBaseControl* widget);
    static FakeOptionMenuView* menuViewOf(KVSBaseControl* widget);

    // Called by the toolkit.
    void nodeDestroyed() { containerNode = nullptr; }
    void toolkitDestroyed();

private:
    bool live();

    std::unique_ptr<FakeControlListener> ownListener;
    std::unique_ptr<FakeToolkit> ownToolkit;
    FakeToolkit* toolkit = nullptr;
    FakeEngine* engine = nullptr;
    FakeContainerNode* containerNode = nullptr;
    bool overlay = false;
    int callCountWithoutToolkit = 0;
};

} // namespace ostrel::test
