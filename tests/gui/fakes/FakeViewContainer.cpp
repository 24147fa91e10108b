#include "FakeViewContainer.h"

#include "FakeControlListener.h"
#include "FakeEngine.h"
#include "FakeToolkit.h"
#include "FakeViews.h"
#include "gui/engine/KVSBaseControl.h"

namespace {
bool gRedrawAlways = false;
int gLiveContainers = 0;

bool inside(const KVSRect& r, const KVSPoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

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

FakeViewContainer::FakeViewContainer(const KVSRect& rect)
    : ownListener_(std::make_unique<FakeControlListener>()),
      ownToolkit_(std::make_unique<FakeToolkit>(*ownListener_, nullptr)) {
    ++gLiveContainers;
    toolkit_ = ownToolkit_.get();
    node_ = toolkit_->makeNode(rect);
    node_->wrapper = this;
    // Stand-alone: shown as if it were the frame's content.
    toolkit_->frame()->viewSize = rect;
    toolkit_->frame()->appendNode(node_);
    toolkit_->registerWrapper(this);
}

FakeViewContainer::FakeViewContainer(FakeToolkit& toolkit, FakeEngine* engine, const KVSRect& rect,
                                     bool overlay)
    : toolkit_(&toolkit), engine_(engine), overlay_(overlay) {
    ++gLiveContainers;
    node_ = toolkit_->makeNode(rect);
    node_->wrapper = this;
    node_->overlay = overlay;
    toolkit_->registerWrapper(this);
}

FakeViewContainer::~FakeViewContainer() {
    --gLiveContainers;
    // As the binding's container: the wrapper holds it, and so does the tree that shows it. One
    // that is in no tree (never shown, or taken out) goes with its wrapper, widgets and all.
    if (node_ && !ownToolkit_ && !node_->parent && toolkit_ && !toolkit_->closing())
        toolkit_->destroyNode(node_);
    if (node_)
        node_->wrapper = nullptr;
    if (toolkit_)
        toolkit_->unregisterWrapper(this);
    // A stand-alone container takes its toolkit side (and so its widgets) with it.
    ownToolkit_.reset();
}

void FakeViewContainer::toolkitDestroyed() {
    node_ = nullptr;
    toolkit_ = nullptr;
}

bool FakeViewContainer::live() {
    if (node_)
        return true;
    ++callsWithoutToolkit_;
    return false;
}

FakeControlListener& FakeViewContainer::listener() {
    if (ownListener_)
        return *ownListener_;
    return engine_->listener;
}

void FakeViewContainer::setViewSize(const KVSRect& rect) {
    if (!live())
        return;
    node_->viewSize = rect;
    node_->mouseableArea = rect;
    ++node_->dirtyCount;
}

void FakeViewContainer::getViewSize(KVSRect* out) {
    if (!out)
        return;
    *out = live() ? node_->viewSize : KVSRect{};
}

void FakeViewContainer::setBackground(KVSBitmap* bitmap) {
    if (live())
        node_->background = bitmap;
}

void FakeViewContainer::setBackgroundImage(KVSImageId id) {
    if (live())
        node_->backgroundImage = id;
}

void FakeViewContainer::setBackgroundColour(KVSColour colour) {
    if (live())
        node_->backgroundColour = colour;
}

void FakeViewContainer::setAlphaValue(float alpha) {
    if (live())
        node_->alpha = alpha;
}

void FakeViewContainer::setMouseEnabled(bool enabled) {
    if (live())
        node_->mouseEnabled = enabled;
}

void FakeViewContainer::setMouseableArea(const KVSRect& rect) {
    if (live())
        node_->mouseableArea = rect;
}

bool FakeViewContainer::isAttached() {
    return live() && node_->attached();
}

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

bool FakeViewContainer::addViewContainer(KVSViewContainer* child) {
    auto* c = dynamic_cast<FakeViewContainer*>(child);
    if (!live() || !c || !c->node_ || c->toolkit_ != toolkit_ || c == this)
        return false;
    if (c->node_->hasNode(node_, true))
        return false; // would make a loop
    node_->appendNode(c->node_);
    return true;
}

bool FakeViewContainer::addControl(KVSBaseControl* widget) {
    if (!live() || !widget)
        return false;
    const int kind = widget->getKind();
    if (widget->getView()) {
        FakeView* view = viewOf(widget);
        if (view && kind >= 1 && kind <= 13 && &view->toolkit == toolkit_)
            node_->appendView(view);
    } else if (FakeView* view = toolkit_->makeView(widget)) {
        node_->appendView(view);
    }
    widget->setParentContainer(this);
    ++node_->dirtyCount;
    return true;
}

bool FakeViewContainer::removeViewContainer(KVSViewContainer* child) {
    auto* c = dynamic_cast<FakeViewContainer*>(child);
    if (!live() || !c || !c->node_)
        return false;
    return node_->removeNode(c->node_);
}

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
    node_->removeView(view);
    return true;
}

int FakeViewContainer::getTagAt(const KVSPoint& point, bool deep) {
    if (!live())
        return -1;
    KVSPoint local{point.x - node_->viewSize.left, point.y - node_->viewSize.top};
    return tagAt(node_, local, deep);
}

bool FakeViewContainer::hasViewContainer(KVSViewContainer* child, bool deep) {
    auto* c = dynamic_cast<FakeViewContainer*>(child);
    if (!live() || !c || !c->node_)
        return false;
    return node_->hasNode(c->node_, deep);
}

bool FakeViewContainer::hasControl(KVSBaseControl* widget, bool deep) {
    if (!live() || !widget)
        return false;
    const int kind = widget->getKind();
    FakeView* view = viewOf(widget);
    if (kind < 2 || kind > 13 || !view)
        return false;
    return node_->hasView(view, deep);
}

KVSMasterGraphicalEngine* FakeViewContainer::getEngine() {
    return engine_;
}

std::vector<KVSBaseControl*> FakeViewContainer::widgets() const {
    std::vector<KVSBaseControl*> out;
    if (!node_)
        return out;
    for (const FakeContainerNode::Child& c : node_->children)
        if (c.view && c.view->widget())
            out.push_back(c.view->widget());
    return out;
}

std::vector<FakeViewContainer*> FakeViewContainer::childContainers() const {
    return node_ ? node_->childWrappers() : std::vector<FakeViewContainer*>{};
}

void FakeViewContainer::destroyToolkitContainer() {
    if (node_ && toolkit_)
        toolkit_->destroyNode(node_);
}

int FakeViewContainer::dirtyCount() const {
    return node_ ? node_->dirtyCount : 0;
}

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
