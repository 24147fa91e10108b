/*
 * Implements the container tree and the toolkit that owns all of its nodes and views. Each entry
 * in a node's children list holds either a view or a node, and append and remove keep the parent
 * pointers in step; appending something that already has a parent moves it. makeView turns a
 * widget into a text, option-menu or control view by its kind, and destroyNode frees a whole
 * subtree. The destructor tells each registered wrapper before freeing every view and then every
 * node.
 */
#include "FakeToolkit.h"

#include <algorithm>

#include "FakeViewContainer.h"
#include "FakeViews.h"
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSTextViewSource.h"

namespace ostrel::test {

// ---- nodes

namespace {

using Child = FakeContainerNode::Child;

// Whether a child of the node (deep: at any depth) matches.
template <class Match>
bool anyChild(const FakeContainerNode& node, bool deep, Match match) {
    // Depth-first: a child is tested before its own children are searched.
    for (const Child& c : node.children) {
        if (match(c))
            return true;
        if (deep && c.node && anyChild(*c.node, true, match))
            return true;
    }
    return false;
}

// Takes out the first child that matches; true when there was one.
template <class Match>
bool eraseChild(std::vector<Child>& children, Match match) {
    auto it = std::find_if(children.begin(), children.end(), match);
    if (it == children.end())
        return false;
    children.erase(it);
    return true;
}

} // namespace

// A node counts as attached only when the top of its parent chain is the frame, so a detached
// subtree answers false.
bool FakeContainerNode::attached() const {
    const FakeContainerNode* n = this;
    while (n->parent)
        n = n->parent;
    return n->isFrame;
}

bool FakeContainerNode::hasView(const FakeView* view, bool deep) const {
    return anyChild(*this, deep, [view](const Child& c) { return c.view == view; });
}

bool FakeContainerNode::hasNode(const FakeContainerNode* node, bool deep) const {
    return anyChild(*this, deep, [node](const Child& c) { return c.node == node; });
}

bool FakeContainerNode::removeView(FakeView* view) {
    if (!eraseChild(children, [view](const Child& c) { return c.view == view; }))
        return false;
    view->parent = nullptr;
    return true;
}

bool FakeContainerNode::removeNode(FakeContainerNode* node) {
    if (!eraseChild(children, [node](const Child& c) { return c.node == node; }))
        return false;
    node->parent = nullptr;
    return true;
}

std::vector<FakeViewContainer*> FakeContainerNode::childWrappers() const {
    std::vector<FakeViewContainer*> out;
    for (const Child& c : children)
        if (c.node && c.node->wrapper)
            out.push_back(c.node->wrapper);
    return out;
}

void FakeContainerNode::appendView(FakeView* view) {
    // The view leaves its old parent first, so it is never listed in two nodes. Appending it again
    // to the same node moves it to the end, which puts it on top for hit-testing.
    if (view->parent)
        view->parent->removeView(view);
    Child c;
    c.view = view;
    children.push_back(c);
    view->parent = this;
}

void FakeContainerNode::appendNode(FakeContainerNode* node) {
    if (node->parent)
        node->parent->removeNode(node);
    Child c;
    c.node = node;
    children.push_back(c);
    node->parent = this;
}

// ---- toolkit

FakeToolkit::FakeToolkit(FakeControlListener& listener, FakeEngine* engine)
    : listener(listener), engine(engine) {
    // The frame is an ordinary node flagged isFrame, with an empty rect until the engine sizes it.
    frameNode = makeNode(KVSRect{});
    frameNode->isFrame = true;
}

FakeToolkit::~FakeToolkit() {
    // Wrappers are told first so they drop their node pointers. Every children list is then
    // emptied, so no view or node is reached through a freed neighbour while the views are freed.
    isClosing = true;
    for (FakeViewContainer* wrapper : wrappers)
        wrapper->toolkitDestroyed();
    wrappers.clear();
    for (auto& node : nodes)
        node->children.clear();
    // Views first (each destroys its widget), in the order they were made.
    for (auto& view : views) {
        view->parent = nullptr;
        view.reset();
    }
    views.clear();
    nodes.clear();
}

FakeContainerNode* FakeToolkit::makeNode(const KVSRect& rect) {
    nodes.push_back(std::make_unique<FakeContainerNode>());
    FakeContainerNode* node = nodes.back().get();
    node->toolkit = this;
    node->viewSize = rect;
    node->mouseableArea = rect;
    return node;
}

FakeView* FakeToolkit::makeView(KVSBaseControl* widget) {
    const int kind = widget->getKind();
    // Kinds outside 1 to 13 get no view, and the caller receives null.
    if (kind < 1 || kind > 13)
        return nullptr;

    KVSRect mouseable;
    widget->getMouseableArea(&mouseable);
    const char* tooltip = widget->getTooltip();

    if (kind == kKindTextLabel || kind == kKindTextEdit) {
        auto view = std::make_unique<FakeTextEditView>(*this, widget, kind == kKindTextLabel);
        FakeTextEditView* v = view.get();
        v->bindWidget(widget);
        v->viewSize = widget->getRect();
        v->mouseableArea = widget->getRect();
        // A label carries tag -1, so only an edit field reports a tag.
        v->tag = kind == kKindTextEdit ? widget->getTag() : -1;
        v->fontColour = KVSColour{0, 0, 0, 255};
        v->setBackColour(widget->getBackgroundColour());
        v->setTooltipText(tooltip);
        if (auto* source = dynamic_cast<KVSTextViewSource*>(widget)) {
            v->text = source->getText() ? source->getText() : "";
            v->setFontColour(source->getFontColour());
            v->setFont(source->getFont());
            const int align = source->getAlignment();
            // An alignment outside 0 to 2 is stored as -1.
            v->alignment = (align >= 0 && align <= 2) ? align : -1;
            if (kind == kKindTextEdit) {
                v->setTextInset(source->getTextInset());
                v->setStyle(source->getStyle());
            }
        }
        v->resetCounters();
        views.push_back(std::move(view));
        return v;
    }
    if (kind == kKindOptionMenu) {
        auto view = std::make_unique<FakeOptionMenuView>(*this, widget);
        FakeOptionMenuView* v = view.get();
        v->bindWidget(widget);
        v->viewSize = widget->getRect();
        v->mouseableArea = widget->getRect();
        v->tag = widget->getTag();
        if (tooltip)
            v->setTooltipText(tooltip);
        v->resetCounters();
        views.push_back(std::move(view));
        return v;
    }
    auto view = std::make_unique<FakeControlView>(*this, widget);
    FakeControlView* v = view.get();
    v->bindWidget(widget);
    v->viewSize = widget->getRect();
    v->tag = widget->getTag();
    // Controls, unlike text and menu views, use the widget's own mouseable area rather than its
    // rect.
    v->setMouseableArea(mouseable);
    if (tooltip)
        v->setTooltipText(tooltip);
    v->resetCounters();
    views.push_back(std::move(view));
    return v;
}

void FakeToolkit::destroyView(FakeView* view) {
    if (view->parent)
        view->parent->removeView(view);
    auto it = std::find_if(views.begin(), views.end(),
                           [view](const std::unique_ptr<FakeView>& v) { return v.get() == view; });
    if (it != views.end())
        views.erase(it); // destroys the widget
}

void FakeToolkit::destroyNode(FakeContainerNode* node) {
    if (!node || node == frameNode)
        return;
    // The children are copied and the list cleared first, because destroyView and destroyNode
    // would otherwise call remove on this node while its list is being walked. Nulling each parent
    // skips that call.
    std::vector<FakeContainerNode::Child> children = node->children;
    node->children.clear();
    for (const FakeContainerNode::Child& c : children) {
        if (c.view) {
            c.view->parent = nullptr;
            destroyView(c.view);
        } else if (c.node) {
            c.node->parent = nullptr;
            destroyNode(c.node);
        }
    }
    if (node->parent)
        node->parent->removeNode(node);
    // The wrapper is told before the node is freed, so it can drop its pointer.
    if (node->wrapper)
        node->wrapper->nodeDestroyed();
    auto it = std::find_if(nodes.begin(), nodes.end(),
                           [node](const std::unique_ptr<FakeContainerNode>& n) { return n.get() == node; });
    if (it != nodes.end())
        nodes.erase(it);
}

namespace {
// Takes the containers a wrapper still holds out of the tree below node.
void takeOutHeldContainers(FakeContainerNode* node) {
    // The held containers are collected first and removed afterwards, so the list is not changed
    // while it is iterated. They are not searched further, since they leave with their whole
    // subtree.
    std::vector<FakeContainerNode*> held;
    for (const FakeContainerNode::Child& c : node->children) {
        if (c.node && c.node->wrapper)
            held.push_back(c.node);
        else if (c.node)
            takeOutHeldContainers(c.node);
    }
    for (FakeContainerNode* child : held)
        node->removeNode(child);
}
} // namespace

void FakeToolkit::releaseNode(FakeContainerNode* node) {
    if (!node || node == frameNode)
        return;
    // Containers still held by a wrapper are detached first, so releasing a parent does not
    // destroy a child container its wrapper still owns. The rest of the subtree is destroyed.
    takeOutHeldContainers(node);
    destroyNode(node);
}

void FakeToolkit::registerWrapper(FakeViewContainer* wrapper) {
    wrappers.push_back(wrapper);
}

void FakeToolkit::unregisterWrapper(FakeViewContainer* wrapper) {
    // Erases every entry equal to the wrapper, so a double registration is fully undone.
    wrappers.erase(std::remove(wrappers.begin(), wrappers.end(), wrapper), wrappers.end());
}

} // namespace ostrel::test
