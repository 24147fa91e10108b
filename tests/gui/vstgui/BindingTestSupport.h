#pragma once
// Shared pieces of the binding's tests:
//   TestEditor     the editor side a control view reports to (the toolkit listener and editor
//                  interface): records value changes, edit gestures and tag notices, opens a
//                  headless frame and makes containers of the binding
//   TestWidget     a widget of any kind that draws what the test gives it, answers presses as told
//                  and records what reaches it
//   ShownWidget    a TestWidget in a container shown on a headless frame, with its control view
//   moduleReferences  the toolkit references on the module's bitmaps and fonts
//   and the picture and pixel helpers of the toolkit's tests (makePng, colourNear, inkBounds)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSBitmapAutoReleaseHandler.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/toolkit/IControlListener.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSModuleResources.h"
#include "tests/gui/toolkit/PixelTestSupport.h"

namespace ostrel::test {

// Probe colours: far from anything the artwork or the backgrounds use.
inline const KVSColour kRed{220, 30, 10, 255};
inline const KVSColour kBlue{10, 40, 230, 255};

using namespace VSTGUI;
using Korvalis::CKVSViewContainer;
using Korvalis::CKVSViewContainerWrapper;

class TestEditor : public IControlListener, public VSTGUIEditorInterface {
public:
    struct Change {
        int tag;
        float value;
        CControl* control;
    };

    TestEditor() { Korvalis::installModuleResources(); }
    ~TestEditor() override { close(); }
    TestEditor(const TestEditor&) = delete;
    TestEditor& operator=(const TestEditor&) = delete;

    // A headless frame of width x height units at the zoom (window pixels = units x zoom).
    CFrame* open(double width, double height, double zoom = 1.0) {
        close();
        frame = new CFrame(CRect(0, 0, width, height), this);
        frame->open(nullptr, PlatformType::kHeadless);
        if (zoom != 1.0)
            frame->setZoom(zoom);
        host = HeadlessPlatformFrame::of(frame);
        return frame;
    }
    void close() {
        if (frame)
            frame->close();
        frame = nullptr;
        host = nullptr;
    }

    // A container of the binding over rect, reporting to this editor; owned by the caller.
    CKVSViewContainerWrapper* makeContainer(const KVSRect& rect, KVSMasterGraphicalEngine* engine = nullptr) {
        auto* container = new CKVSViewContainer(CRect(rect.left, rect.top, rect.right, rect.bottom));
        return new CKVSViewContainerWrapper(container, this, engine);
    }
    // The same, shown on the frame.
    CKVSViewContainerWrapper* makeShownContainer(const KVSRect& rect) {
        CKVSViewContainerWrapper* wrapper = makeContainer(rect);
        wrapper->getContainer()->remember();
        frame->addView(wrapper->getContainer());
        return wrapper;
    }

    void valueChanged(CControl* control) override {
        changes.push_back({control->getTag(), control->getValue(), control});
        edits.push_back("change " + std::to_string(control->getTag()));
    }
    void controlBeginEdit(CControl* control) override {
        edits.push_back("begin " + std::to_string(control->getTag()));
    }
    void controlEndEdit(CControl* control) override {
        edits.push_back("end " + std::to_string(control->getTag()));
    }
    void controlTagWillChange(CControl* control) override {
        notices.push_back("will " + std::to_string(control->getTag()));
    }
    void controlTagDidChange(CControl* control) override {
        notices.push_back("did " + std::to_string(control->getTag()));
    }

    CFrame* getFrame() const override { return frame; }

    HeadlessPlatformFrame* host = nullptr;
    std::vector<Change> changes;
    // Edit gestures and value changes in order: "begin <tag>", "change <tag>", "end <tag>".
    std::vector<std::string> edits;
    std::vector<std::string> notices;
};

// A widget that draws through a function of the test and records what reaches it.
class TestWidget : public KVSBaseControl {
public:
    struct Event {
        std::string name;
        KVSPoint point;
        int buttons;
        float distance;
    };

    TestWidget(const KVSRect& rect, int tag, int kind = kKindCustom, bool* destroyed = nullptr)
        : KVSBaseControl(rect, tag, nullptr, kind), destroyed(destroyed) {}
    ~TestWidget() override {
        if (destroyed)
            *destroyed = true;
        if (onDestroy)
            onDestroy(this);
    }

    void draw(KVSDrawContext* context) override {
        ++draws;
        if (painter)
            painter(*context);
    }
    KVSMouseResult onMouseDown(KVSPoint& p, KVSButtonState& b) override {
        return log("down", p, b, downResult);
    }
    KVSMouseResult onMouseMoved(KVSPoint& p, KVSButtonState& b) override {
        return log("moved", p, b, kMouseHandled);
    }
    KVSMouseResult onMouseUp(KVSPoint& p, KVSButtonState& b) override {
        return log("up", p, b, kMouseHandled);
    }
    KVSMouseResult onMouseEnter(KVSPoint& p, KVSButtonState& b) override {
        return log("enter", p, b, kMouseHandled);
    }
    KVSMouseResult onMouseExit(KVSPoint& p, KVSButtonState& b) override {
        return log("exit", p, b, kMouseHandled);
    }
    bool onMouseWheel(KVSPoint& p, float distance, KVSButtonState& b) override {
        events.push_back({"wheel", p, b, distance});
        return true;
    }

    // The value without the view hearing of it.
    void setRawValue(double v) { value = v; }

    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const Event& e : events)
            n.push_back(e.name);
        return n;
    }

    std::function<void(KVSDrawContext&)> painter;
    std::function<void(TestWidget*)> onDestroy;
    KVSMouseResult downResult = kMouseHandled;
    std::vector<Event> events;
    int draws = 0;

private:
    KVSMouseResult log(const char* name, const KVSPoint& p, int b, KVSMouseResult result) {
        events.push_back({name, p, b, 0.f});
        return result;
    }
    bool* destroyed;
};

// A TestWidget shown on a headless frame of width x height units at a zoom: a container of the
// binding over containerRect on the frame, the widget at widgetRect in it, and its control view.
// Fixtures derive from it and hide in their TearDown.
struct ShownWidget {
    // Whether the container took the widget.
    bool show(double width, double height, double zoom, const KVSRect& containerRect,
              const KVSRect& widgetRect, int tag) {
        editor.open(width, height, zoom);
        container.reset(editor.makeShownContainer(containerRect));
        widget = new TestWidget(widgetRect, tag);
        const bool added = container->addControl(widget);
        view = dynamic_cast<Korvalis::CKVSBaseControlWrapper*>(widget->getView());
        return added;
    }
    // Closes the frame, then drops the container.
    void hide() {
        editor.close();
        container.reset();
    }

    TestEditor editor;
    std::unique_ptr<CKVSViewContainerWrapper> container;
    TestWidget* widget = nullptr;
    Korvalis::CKVSBaseControlWrapper* view = nullptr;
};

// Toolkit references held on the module's bitmaps and fonts: what an editor left behind shows here.
inline std::vector<int> moduleReferences() {
    std::vector<int> counts;
    for (int i = 0; i < KVSSkinBitmaps::kCount; ++i)
        counts.push_back(
            Korvalis::toolkitBitmapOf(getModuleSkinBitmaps().handle(i)->getBitmap())->getNbReference());
    for (KVSFont* font : {gFontArial9, gFontArial10, gFontArial11, gFontArial12, gFontComicSans32})
        counts.push_back(Korvalis::toolkitFontOf(font)->getNbReference());
    return counts;
}

} // namespace ostrel::test
