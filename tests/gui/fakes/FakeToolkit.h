#pragma once
// The toolkit side behind the fake containers: container nodes and views of one frame. The
// toolkit owns every view and node it made; destroying it (closing the frame, or deleting a
// stand-alone container) destroys every view and so every widget, as the real frame does.
// Container objects (FakeViewContainer) are only wrappers: they belong to whoever asked for
// them and lose their node when the toolkit side goes (their calls then do nothing).
#include <memory>
#include <vector>

#include "gui/engine/KVSEngineTypes.h"

class KVSBaseControl;
class KVSBitmap;

namespace ostrel::test {

class FakeControlListener;
class FakeEngine;
class FakeToolkit;
class FakeView;
class FakeViewContainer;

struct FakeContainerNode {
    struct Child {
        FakeView* view = nullptr; // one of the two is set
        FakeContainerNode* node = nullptr;
    };

    FakeToolkit* toolkit = nullptr;
    FakeViewContainer* wrapper = nullptr; // null once the wrapper object is deleted
    FakeContainerNode* parent = nullptr;
    bool isFrame = false;        // the root: an open frame (or a stand-alone container)
    bool overlay = false;        // made by createOverlay: shown on the frame itself
    std::vector<Child> children; // drawing order; the last is hit first

    KVSRect viewSize;
    KVSRect mouseableArea;
    KVSBitmap* background = nullptr;
    KVSImageId backgroundImage = -1;
    KVSColour backgroundColour{0, 0, 0, 0};
    float alpha = 1.0f;
    bool mouseEnabled = true;
    int dirtyCount = 0;

    bool attached() const;
    bool hasView(const FakeView* view, bool deep) const;
    bool hasNode(const FakeContainerNode* node, bool deep) const;
    // Takes the child out; true when it was a child.
    bool removeView(FakeView* view);
    bool removeNode(FakeContainerNode* node);
    void appendView(FakeView* view);
    void appendNode(FakeContainerNode* node);
    // The child containers that still have their wrapper, in drawing order.
    std::vector<FakeViewContainer*> childWrappers() const;
};

class FakeToolkit {
public:
    FakeToolkit(FakeControlListener& listener, FakeEngine* engine);
    ~FakeToolkit();
    FakeToolkit(const FakeToolkit&) = delete;
    FakeToolkit& operator=(const FakeToolkit&) = delete;

    FakeContainerNode* makeNode(const KVSRect& rect);
    // The view factory: a view by the widget's kind, bound to it and initialised from it; null
    // for a kind outside 1..13 (the widget stays without a view).
    FakeView* makeView(KVSBaseControl* widget);
    // Destroys the node's views (and their widgets) and child nodes, as the toolkit does when a
    // container goes; the node is taken out of its parent and its wrapper loses it.
    void destroyNode(FakeContainerNode* node);
    // The last hold on a container goes (its wrapper is deleted while no tree shows it): it goes
    // with its views and widgets, and so do the child containers nothing else holds; a child whose
    // wrapper is still alive is only taken out, as the binding's reference counts have it.
    void releaseNode(FakeContainerNode* node);

    void registerWrapper(FakeViewContainer* wrapper);
    void unregisterWrapper(FakeViewContainer* wrapper);

    FakeContainerNode* frame() { return frameNode; }
    FakeControlListener& listener;
    FakeEngine* const engine; // null for a stand-alone container
    int liveViews() const { return static_cast<int>(views.size()); }
    bool closing() const { return isClosing; }

private:
    void destroyView(FakeView* view);

    std::vector<std::unique_ptr<FakeView>> views;
    std::vector<std::unique_ptr<FakeContainerNode>> nodes;
    std::vector<FakeViewContainer*> wrappers;
    FakeContainerNode* frameNode;
    bool isClosing = false;
};

} // namespace ostrel::test
