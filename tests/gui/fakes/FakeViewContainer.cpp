/*
 * Implements the KVSViewContainer interface over a FakeContainerNode that a FakeToolkit holds.
 * Each interface call first checks live(), which counts calls made after the toolkit cleared the
 * node, and then edits the node's fields or its children list. A control is attached by appending
 * its FakeView (made by toolkit->makeView on first add) to the node. A child container is attached
 * by appending its node, only within the same toolkit and never so as to form a loop. Two
 * module-wide values, the redraw-always switch and the live-container count, are shared by all
 * instances.
 */
#include "FakeViewContainer.h"

#include "FakeControlListener.h"
#include "FakeEngine.h"
#include "FakeToolkit.h"
#include "FakeViews.h"
#include "gui/engine/KVSBaseControl.h"

namespace ostrel::test {

namespace {
// Shared by every container; setRedrawAlways sets it only while the caller still has a node, and
// tests clear it with resetRedrawAlways.
bool gRedrawAlways = false;
// Raised in both constructors and lowered in the destructor, so liveCount reports container
// objects not yet deleted.
int gLiveContainers = 0;

// Half-open test: the left and top edges hit, the right and bottom do not; rect {0,0,10,10}
// contains (0,0) but not (10,5).
bool inside(const KVSRect& r, const KVSPoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Walks children from last to first, so the one drawn on top wins. A hit child node is entered,
// when deep, with the point shifted by its left/top: a child at left 20, top 10 and point (25,15)
// is searched at (5,5). The first hit ends the search, so a container with no control under the
// point answers -1 without trying siblings beneath it.
int tagAt(const FakeContainerNode* node, const KVSPoint& local, bool deep) {
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
        if (it->view) {
            if (inside(it->view->viewSize, local))
                return it->view->tag;
        } else if (it->node && inside(it->node->viewSize, local)) {
            if (!deep)
                return -1; // a container is not a control
            KVSPoint inner{local.x - it->node->viewSize.left, local.y - it->node->viewSize.top};
            return tagAt(it->node, inner, true);
        }
    }
    return -1;
}

} // namespace

// Members initialise in declaration order, so ownListener exists before the toolkit takes a
// reference to it. The node is placed under the toolkit's frame node, which gets the same rect, so
// it has a parent from the start.
FakeViewContainer::FakeViewContainer(const KVSRect& rect)
    : ownListener(std::make_unique<FakeControlListener>()),
      ownToolkit(std::make_unique<FakeToolkit>(*ownListener, nullptr)) {
    ++gLiveContainers;
    toolkit = ownToolkit.get();
    containerNode = toolkit->makeNode(rect);
    containerNode->wrapper = this;
    // Stand-alone: shown as if it were the frame's content.
    toolkit->frame()->viewSize = rect;
    toolkit->frame()->appendNode(containerNode);
    toolkit->registerWrapper(this);
}

// Engine-made: shares the engine's toolkit and owns nothing. Its node has no parent until some
// container adds it.
FakeViewContainer::FakeViewContainer(FakeToolkit& ownerToolkit, FakeEngine* engine, const KVSRect& rect,
                                     bool isOverlay)
    : toolkit(&ownerToolkit), engine(engine), overlay(isOverlay) {
    ++gLiveContainers;
    containerNode = toolkit->makeNode(rect);
    containerNode->wrapper = this;
    containerNode->overlay = isOverlay;
    toolkit->registerWrapper(this);
}

// widgets() reads the node's children, so widgets are unlinked before the node can be released.
FakeViewContainer::~FakeViewContainer() {
    --gLiveContainers;
    // As the binding's wrapper: widgets that still name this object as their parent forget it.
    for (KVSBaseControl* widget : widgets())
        if (widget->getParentContainer() == this)
            widget->setParentContainer(nullptr);
    // As the binding's container: the wrapper holds it, and so does the tree that shows it. One
    // that is in no tree (never shown, or taken out) goes with its wrapper, widgets and all.
    if (containerNode)
        containerNode->wrapper = nullptr;
    // Releases only an engine-made node (no ownToolkit) with no parent, while its toolkit exists
    // and is not closing. A stand-alone node always has the frame as parent and goes with
    // ownToolkit below.
    if (containerNode && !ownToolkit && !containerNode->parent && toolkit && !toolkit->closing())
        toolkit->releaseNode(containerNode);
    if (toolkit)
        toolkit->unregisterWrapper(this);
    // A stand-alone container takes its toolkit side (and so its widgets) with it.
    ownToolkit.reset();
}

// Clearing both pointers makes later calls count as made without a toolkit, and makes the
// destructor skip release and unregistering.
void FakeViewContainer::toolkitDestroyed() {
    containerNode = nullptr;
    toolkit = nullptr;
}

// The guard of each interface call. Each call made after the node is gone adds one to
// callsWithoutToolkit.
bool FakeViewContainer::live() {
    if (containerNode)
        return true;
    ++callCountWithoutToolkit;
    return false;
}

// A stand-alone container answers with its own listener; an engine-made one with the engine's.
FakeControlListener& FakeViewContainer::listener() {
    if (ownListener)
        return *ownListener;
    return engine->listener;
}

// Resizing also resets the mouseable area to the new rect and counts one redraw.
void FakeViewContainer::setViewSize(const KVSRect& rect) {
    if (!live())
        return;
    containerNode->viewSize = rect;
    containerNode->mouseableArea = rect;
    ++containerNode->dirtyCount;
}

void FakeViewContainer::getViewSize(KVSRect* out) {
    if (!out)
        return;
    *out = live() ? containerNode->viewSize : KVSRect{};
}

void FakeViewContainer::setBackground(KVSBitmap* bitmap) {
    if (live())
        containerNode->background = bitmap;
}

void FakeViewContainer::setBackgroundImage(KVSImageId id) {
    if (live())
        containerNode->backgroundImage = id;
}

void FakeViewContainer::setBackgroundColour(KVSColour colour) {
    if (live())
        containerNode->backgroundColour = colour;
}

void FakeViewContainer::setAlphaValue(float alpha) {
    if (live())
        containerNode->alpha = alpha;
}

void FakeViewContainer::setMouseEnabled(bool enabled) {
    if (live())
        containerNode->mouseEnabled = enabled;
}

void FakeViewContainer::setMouseableArea(const KVSRect& rect) {
    if (live())
        containerNode->mouseableArea = rect;
}

bool FakeViewContainer::isAttached() {
    return live() && containerNode->attached();
}

// Writes the module-wide switch, not anything on this node.
void FakeViewContainer::setRedrawAlways(bool on) {
    if (live())
        gRedrawAlways = on;
}

bool FakeViewContainer::redrawAlways() {
    return gRedrawAlways;
}

void FakeViewContainer::resetRedrawAlways() {
    gRedrawAlways = false;
}

int FakeViewContainer::liveCount() {
    return gLiveContainers;
}

// Refuses a non-fake child, one without a node, one from another toolkit, and itself. It also
// refuses a child whose subtree already holds this node, such as adding A to B after B was added
// to A.
bool FakeViewContainer::addViewContainer(KVSViewContainer* child) {
    auto* c = dynamic_cast<FakeViewContainer*>(child);
    if (!live() || !c || !c->containerNode || c->toolkit != toolkit || c == this)
        return false;
    if (c->containerNode->hasNode(containerNode, true))
        return false; // would make a loop
    containerNode->appendNode(c->containerNode);
    return true;
}

// A widget that has a view is re-appended only when that view is a FakeView of this toolkit and
// the kind is 1..13. A widget without a view gets one from makeView, which is null outside 1..13.
// Either way the widget's parent is set and true is returned.
bool FakeViewContainer::addControl(KVSBaseControl* widget) {
    if (!live() || !widget)
        return false;
    const int kind = widget->getKind();
    if (widget->getView()) {
        FakeView* view = viewOf(widget);
        if (view && kind >= 1 && kind <= 13 && &view->toolkit == toolkit)
            containerNode->appendView(view);
    } else if (FakeView* view = toolkit->makeView(widget)) {
        containerNode->appendView(view);
    }
    widget->setParentContainer(this);
    ++containerNode->dirtyCount;
    return true;
}

bool FakeViewContainer::removeViewContainer(KVSViewContainer* child) {
    auto* c = dynamic_cast<FakeViewContainer*>(child);
    if (!live() || !c || !c->containerNode)
        return false;
    return containerNode->removeNode(c->containerNode);
}

// The parent is cleared before the kind check, so a refused widget still loses it. Only kinds
// 2..13 go on, and true is returned whether or not removeView found the view.
bool FakeViewContainer::removeControl(KVSBaseControl* widget) {
    if (!live() || !widget)
        return false;
    const int kind = widget->getKind();
    widget->setParentContainer(nullptr);
    if (kind < 2 || kind > 13)
        return false;
    FakeView* view = viewOf(widget);
    if (!view)
        return false;
    containerNode->removeView(view);
    return true;
}

// Subtracts the node's left/top to get local coordinates before the search; -1 means no control at
// the point.
int FakeViewContainer::getTagAt(const KVSPoint& point, bool deep) {
    if (!live())
        return -1;
    KVSPoint local{point.x - containerNode->viewSize.left, point.y - containerNode->viewSize.top};
    return tagAt(containerNode, local, deep);
}

bool FakeViewContainer::hasViewContainer(KVSViewContainer* child, bool deep) {
    auto* c = dynamic_cast<FakeViewContainer*>(child);
    if (!live() || !c || !c->containerNode)
        return false;
    return containerNode->hasNode(c->containerNode, deep);
}

// Uses the same kind range as removeControl: kind 1, or a view that is not a FakeView, answers
// false.
bool FakeViewContainer::hasControl(KVSBaseControl* widget, bool deep) {
    if (!live() || !widget)
        return false;
    const int kind = widget->getKind();
    FakeView* view = viewOf(widget);
    if (kind < 2 || kind > 13 || !view)
        return false;
    return containerNode->hasView(view, deep);
}

KVSMasterGraphicalEngine* FakeViewContainer::getEngine() {
    return engine;
}

// Lists direct view children only, skipping views without a widget; child containers are not
// searched.
std::vector<KVSBaseControl*> FakeViewContainer::widgets() const {
    std::vector<KVSBaseControl*> out;
    if (!containerNode)
        return out;
    for (const FakeContainerNode::Child& c : containerNode->children)
        if (c.view && c.view->widget())
            out.push_back(c.view->widget());
    return out;
}

std::vector<FakeViewContainer*> FakeViewContainer::childContainers() const {
    return containerNode ? containerNode->childWrappers() : std::vector<FakeViewContainer*>{};
}

void FakeViewContainer::destroyToolkitContainer() {
    if (containerNode && toolkit)
        toolkit->destroyNode(containerNode);
}

int FakeViewContainer::dirtyCount() const {
    return containerNode ? containerNode->dirtyCount : 0;
}

// dynamic_cast yields null for a view of another class.
FakeView* FakeViewContainer::viewOf(KVSBaseControl* widget) {
    return widget ? dynamic_cast<FakeView*>(widget->getView()) : nullptr;
}

FakeControlView* FakeViewContainer::controlViewOf(KVSBaseControl* widget) {
    return widget ? dynamic_cast<FakeControlView*>(widget->getView()) : nullptr;
}

FakeTextEditView* FakeViewContainer::textViewOf(KVSBaseControl* widget) {
    return widget ? dynamic_cast<FakeTextEditView*>(widget->getView()) : nullptr;
}

FakeOptionMenuView* FakeViewContainer::menuViewOf(KVSBaseControl* widget) {
    return widget ? dynamic_cast<FakeOptionMenuView*>(widget->getView()) : nullptr;
}

} // namespace ostrel::test
