/*
 * Implements the recording engine. The constructor routes each listener value change to
 * beforeEditor and then to the editor's controlChanged, and openFrame builds a FakeToolkit whose
 * frame holds one plug-in area node. addViewContainer accepts only containers of that toolkit and
 * places them in the plug-in area, or directly on the frame for overlays. Most other engine calls
 * append to public record fields or return settable answers, and setViewRect is held back while a
 * resize batch is open.
 */
#include "FakeEngine.h"

#include <algorithm>

#include "FakeBitmap.h"
#include "FakeToolkit.h"
#include "FakeViewContainer.h"
#include "core/KVSBaseEditor.h"
#include "gui/engine/KVSKnobMode.h"

namespace ostrel::test {

FakeEngine::FakeEngine(bool open, const KVSRect& plugInArea) : plugInAreaRect(plugInArea) {
    // The listener is a member, so this lambda cannot be called after the engine is gone. Both
    // hooks are optional, and beforeEditor always runs before controlChanged.
    listener.onValueChanged = [this](int tag, double value) {
        if (beforeEditor)
            beforeEditor(tag, value);
        if (editor)
            editor->controlChanged(tag, value);
    };
    if (open)
        openFrame();
}

FakeEngine::~FakeEngine() {
    closeFrame();
}

void FakeEngine::openFrame() {
    // Opening twice is a no-op: the existing toolkit and its views stay.
    if (ownedToolkit)
        return;
    ownedToolkit = std::make_unique<FakeToolkit>(listener, this);
    FakeContainerNode* frame = ownedToolkit->frame();
    // The frame spans from the origin to the plug-in area's bottom-right corner, so the default
    // area (0, 52, 549, 506) gives a 549 x 506 frame.
    frame->viewSize = KVSRect{0, 0, plugInAreaRect.right, plugInAreaRect.bottom};
    frame->mouseableArea = frame->viewSize;
    plugInArea = ownedToolkit->makeNode(plugInAreaRect);
    frame->appendNode(plugInArea);
}

void FakeEngine::closeFrame() {
    // plugInArea is cleared first so it never points into the destroyed toolkit's nodes. Resetting
    // the toolkit destroys every view and tells each registered wrapper.
    plugInArea = nullptr;
    ownedToolkit.reset();
}

FakeContainerNode* FakeEngine::frameNode() const {
    return ownedToolkit ? ownedToolkit->frame() : nullptr;
}

FakeViewContainer* FakeEngine::createOverlay(const KVSRect& rect) {
    if (!ownedToolkit)
        return nullptr;
    return new FakeViewContainer(*ownedToolkit, this, rect, true);
}

std::vector<FakeViewContainer*> FakeEngine::shownContainers() const {
    return plugInArea ? plugInArea->childWrappers() : std::vector<FakeViewContainer*>{};
}

std::vector<FakeViewContainer*> FakeEngine::shownOverlays() const {
    std::vector<FakeViewContainer*> out;
    if (!ownedToolkit)
        return out;
    for (const FakeContainerNode::Child& c : ownedToolkit->frame()->children)
        if (c.node && c.node != plugInArea && c.node->wrapper)
            out.push_back(c.node->wrapper);
    return out;
}

void FakeEngine::setBackground(KVSBitmap* bitmap) {
    ++backgroundResets;
    background = bitmap;
    backgroundImage = -1;
}

void FakeEngine::setBackgroundImage(KVSImageId id) {
    ++backgroundResets;
    background = nullptr;
    backgroundImage = id;
}

void FakeEngine::addViewContainer(KVSViewContainer* container) {
    auto* c = dynamic_cast<FakeViewContainer*>(container);
    // A container from another engine's toolkit, or one whose node is gone, is silently ignored.
    if (!ownedToolkit || !c || !c->node() || c->node()->toolkit != ownedToolkit.get())
        return;
    if (c->isOverlay())
        ownedToolkit->frame()->appendNode(c->node());
    else
        plugInArea->appendNode(c->node());
}

void FakeEngine::removeViewContainer(KVSViewContainer* container) {
    auto* c = dynamic_cast<FakeViewContainer*>(container);
    if (!ownedToolkit || !c || !c->node())
        return;
    if (c->isOverlay())
        ownedToolkit->frame()->removeNode(c->node());
    else
        plugInArea->removeNode(c->node());
}

KVSViewContainer* FakeEngine::createViewContainer(const KVSRect& rect) {
    if (!ownedToolkit)
        return nullptr;
    return new FakeViewContainer(*ownedToolkit, this, rect, false);
}

bool FakeEngine::hasViewContainer(KVSViewContainer* container, bool deep) {
    auto* c = dynamic_cast<FakeViewContainer*>(container);
    if (!ownedToolkit || !c || !c->node())
        return false;
    // Only the plug-in area is searched, so an overlay on the frame answers false.
    return plugInArea->hasNode(c->node(), deep);
}

KVSBitmap* FakeEngine::createBitmap(KVSImageId id, int flag) {
    // Only flag 0 makes a bitmap; any other flag gives null.
    if (flag != 0)
        return nullptr;
    KVSRect size = FakeBitmap::imageSize(id);
    return new FakeBitmap(size.right, size.bottom, id);
}

void FakeEngine::getMousePosition(KVSPoint* out) {
    if (out)
        *out = mousePosition;
}

void FakeEngine::getMouseButtons(int* out) {
    if (out)
        *out = mouseButtons & kButtonStateMask;
}

void FakeEngine::setKnobMode(int mode) {
    knobModes.push_back(mode);
    setModuleKnobMode(mode);
}

void FakeEngine::editParameterFromEditor(int tag, double value) {
    editedParameters.emplace_back(tag, value);
    if (onEditParameter)
        onEditParameter(tag, value);
}

void FakeEngine::setViewRect(int width, int height) {
    // Inside a batch only the last size is kept, as a rect from the origin. Width 600 and height
    // 400 give (0, 0, 600, 400).
    if (resizeBatchOpen) {
        recordedViewRect = KVSRect{std::min(0.0, double(width)), std::min(0.0, double(height)),
                                   std::max(0.0, double(width)), std::max(0.0, double(height))};
        return;
    }
    appliedViewRects.emplace_back(width, height);
}

void FakeEngine::setResizeBatch(bool begin) {
    if (begin) {
        resizeBatchOpen = true;
        recordedViewRect = KVSRect{};
        return;
    }
    // The batch flag is cleared first so the replayed setViewRect lands in appliedViewRects
    // instead of the batch. An empty batch, or a last size with a zero side, applies nothing.
    resizeBatchOpen = false;
    const double w = recordedViewRect.width();
    const double h = recordedViewRect.height();
    if (w > 0 && h > 0)
        setViewRect(static_cast<int>(w), static_cast<int>(h));
}

bool FakeEngine::controlMouseDown(int tag, int*) {
    controlMouseDownTags.push_back(tag);
    return false;
}

} // namespace ostrel::test
