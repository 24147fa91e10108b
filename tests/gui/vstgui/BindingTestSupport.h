#pragma once
// Shared pieces of the binding's tests:
//   TestEditor     the editor side a control view reports to (the toolkit listener and editor
//                  interface): records value changes and tag notices, opens a headless frame and
//                  makes containers of the binding
//   TestWidget     a widget of any kind that draws what the test gives it, answers presses as told
//                  and records what reaches it
//   makePng        PNG bytes of a small picture, for bitmaps with a table of the test's own
//   colourNear     colour comparison with a tolerance
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/toolkit/IControlListener.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSModuleResources.h"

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
    CFrame* open(double width, double height, double zoom = 1.0)
    {
        close();
        frame = new CFrame(CRect(0, 0, width, height), this);
        frame->open(nullptr, PlatformType::kHeadless);
        if (zoom != 1.0)
            frame->setZoom(zoom);
        host = HeadlessPlatformFrame::of(frame);
        return frame;
    }
    void close()
    {
        if (frame)
            frame->close();
        frame = nullptr;
        host = nullptr;
    }

    // A container of the binding over rect, reporting to this editor; owned by the caller.
    CKVSViewContainerWrapper* makeContainer(const KVSRect& rect, KVSMasterGraphicalEngine* engine = nullptr)
    {
        auto* container = new CKVSViewContainer(CRect(rect.left, rect.top, rect.right, rect.bottom));
        return new CKVSViewContainerWrapper(container, this, engine);
    }
    // The same, shown on the frame.
    CKVSViewContainerWrapper* makeShownContainer(const KVSRect& rect)
    {
        CKVSViewContainerWrapper* wrapper = makeContainer(rect);
        wrapper->getContainer()->remember();
        frame->addView(wrapper->getContainer());
        return wrapper;
    }

    void valueChanged(CControl* control) override
    {
        changes.push_back({control->getTag(), control->getValue(), control});
    }
    void controlTagWillChange(CControl* control) override { notices.push_back("will " + std::to_string(control->getTag())); }
    void controlTagDidChange(CControl* control) override { notices.push_back("did " + std::to_string(control->getTag())); }

    CFrame* getFrame() const override { return frame; }

    HeadlessPlatformFrame* host = nullptr;
    std::vector<Change> changes;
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
        : KVSBaseControl(rect, tag, nullptr, kind), destroyed_(destroyed)
    {
    }
    ~TestWidget() override
    {
        if (destroyed_)
            *destroyed_ = true;
        if (onDestroy)
            onDestroy(this);
    }

    void draw(KVSDrawContext* context) override
    {
        ++draws;
        if (painter)
            painter(*context);
    }
    KVSMouseResult onMouseDown(KVSPoint& p, KVSButtonState& b) override { return log("down", p, b, downResult); }
    KVSMouseResult onMouseMoved(KVSPoint& p, KVSButtonState& b) override { return log("moved", p, b, kMouseHandled); }
    KVSMouseResult onMouseUp(KVSPoint& p, KVSButtonState& b) override { return log("up", p, b, kMouseHandled); }
    KVSMouseResult onMouseEnter(KVSPoint& p, KVSButtonState& b) override { return log("enter", p, b, kMouseHandled); }
    KVSMouseResult onMouseExit(KVSPoint& p, KVSButtonState& b) override { return log("exit", p, b, kMouseHandled); }
    bool onMouseWheel(KVSPoint& p, float distance, KVSButtonState& b) override
    {
        events.push_back({"wheel", p, b, distance});
        return true;
    }

    // The value without the view hearing of it.
    void setRawValue(double v) { value_ = v; }

    std::vector<std::string> names() const
    {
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
    KVSMouseResult log(const char* name, const KVSPoint& p, int b, KVSMouseResult result)
    {
        events.push_back({name, p, b, 0.f});
        return result;
    }
    bool* destroyed_;
};

// The bytes of a PNG file of w x h pixels, each pixel given by f(x, y).
template <typename F>
std::vector<unsigned char> makePng(int w, int h, F f)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const CColor c = f(x, y);
            const unsigned a = c.alpha;
            const std::uint32_t word =
                (a << 24) | ((c.red * a / 255) << 16) | ((c.green * a / 255) << 8) | (c.blue * a / 255);
            std::memcpy(data + y * stride + x * 4, &word, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* d, unsigned int n) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), d, d + n);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

inline ::testing::AssertionResult colourNear(const CColor& actual, const CColor& expected, int tolerance = 2)
{
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.red, expected.red) && near(actual.green, expected.green) && near(actual.blue, expected.blue) &&
        near(actual.alpha, expected.alpha))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(actual.red) << ", " << int(actual.green) << ", "
                                         << int(actual.blue) << ", " << int(actual.alpha) << ") expected ("
                                         << int(expected.red) << ", " << int(expected.green) << ", "
                                         << int(expected.blue) << ", " << int(expected.alpha) << ")";
}

} // namespace ostrel::test
