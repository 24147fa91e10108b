#pragma once
// Shared pieces of the toolkit tests: a headless frame that closes itself, a view that records
// its events and fills itself with a colour, a canvas to draw on, and the picture and pixel
// helpers of PixelTestSupport.h.
#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/CView.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "tests/gui/toolkit/PixelTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ostrel::test {

using namespace VSTGUI;

// A frame of width x height window pixels at a zoom, opened headless.
struct TestFrame {
    explicit TestFrame(CCoord width = 200, CCoord height = 100, double zoom = 1.0) {
        frame = new CFrame(CRect(0, 0, width, height), nullptr);
        frame->open(nullptr, PlatformType::kHeadless);
        if (zoom != 1.0)
            frame->setZoom(zoom);
        host = HeadlessPlatformFrame::of(frame);
    }
    ~TestFrame() {
        if (frame)
            frame->close();
    }
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    CFrame* frame = nullptr;
    HeadlessPlatformFrame* host = nullptr;
};

// Records every event with its point (in the view's parent coordinates) and answers what it is told.
class ProbeView : public CView {
public:
    struct Event {
        std::string name;
        CPoint where;
        std::int32_t buttons;
    };

    explicit ProbeView(const CRect& r, CColor fill = CColor(255, 0, 0)) : CView(r), fill(fill) {}

    CMouseEventResult onMouseDown(CPoint& w, const CButtonState& b) override {
        return log("down", w, b, downResult);
    }
    CMouseEventResult onMouseUp(CPoint& w, const CButtonState& b) override {
        return log("up", w, b, kMouseEventHandled);
    }
    CMouseEventResult onMouseMoved(CPoint& w, const CButtonState& b) override {
        return log("moved", w, b, movedResult);
    }
    CMouseEventResult onMouseEntered(CPoint& w, const CButtonState& b) override {
        return log("entered", w, b, kMouseEventHandled);
    }
    CMouseEventResult onMouseExited(CPoint& w, const CButtonState& b) override {
        return log("exited", w, b, kMouseEventHandled);
    }
    void onMouseCancel() override { events.push_back({"cancel", CPoint(), 0}); }
    bool onWheel(const CPoint& w, const CMouseWheelAxis& axis, const float& d,
                 const CButtonState& b) override {
        log(axis == kMouseWheelAxisX ? "wheelX" : "wheelY", w, b, kMouseEventHandled);
        lastDistance = d;
        return wheelResult;
    }
    std::int32_t onKeyDown(VstKeyCode& k) override {
        events.push_back({"key", CPoint(), k.character});
        return keyResult;
    }
    void takeFocus() override { events.push_back({"takeFocus", CPoint(), 0}); }
    void looseFocus() override { events.push_back({"looseFocus", CPoint(), 0}); }
    void draw(CDrawContext* context) override {
        ++draws;
        context->setFillColor(fill);
        context->drawRect(getViewSize(), kDrawFilled);
        if (invalidateWhileDrawing)
            setDirty(true);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : events)
            n.push_back(e.name);
        return n;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events)
            n += e.name == name;
        return n;
    }

    CColor fill;
    CMouseEventResult downResult = kMouseEventHandled;
    CMouseEventResult movedResult = kMouseEventHandled;
    bool wheelResult = true;
    std::int32_t keyResult = -1;
    bool invalidateWhileDrawing = false;
    float lastDistance = 0.f;
    int draws = 0;
    std::vector<Event> events;

private:
    CMouseEventResult log(const char* name, const CPoint& w, const CButtonState& b, CMouseEventResult r) {
        events.push_back({name, w, static_cast<std::int32_t>(b)});
        return r;
    }
};

} // namespace ostrel::test

namespace ostrel::test {

// A draw context over a fresh transparent image of w x h pixels.
struct Canvas {
    Canvas(int w, int h, double scale = 1.0) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        context = makeOwned<CDrawContext>(surface, scale);
    }
    ~Canvas() {
        context = nullptr;
        cairo_surface_destroy(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CColor pixel(int x, int y) const {
        cairo_surface_flush(surface);
        std::uint32_t word;
        std::memcpy(
            &word,
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
        const unsigned a = word >> 24;
        unsigned r = (word >> 16) & 0xff, g = (word >> 8) & 0xff, b = word & 0xff;
        if (a && a != 255) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        return CColor(r, g, b, a);
    }
    int alpha(int x, int y) const { return pixel(x, y).alpha; }
    // Columns [from, to) of row y whose alpha is above half.
    std::vector<int> inkColumns(int y, int from, int to) const {
        std::vector<int> cols;
        for (int x = from; x < to; ++x)
            if (alpha(x, y) > 127)
                cols.push_back(x);
        return cols;
    }
    // Bounding box of every pixel with alpha above threshold (empty rect when none).
    CRect inkBounds(int threshold = 0) const {
        return ostrel::test::inkBounds(cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface), threshold,
                                       [this](int x, int y) { return alpha(x, y); });
    }

    cairo_surface_t* surface;
    SharedPointer<CDrawContext> context;
};

} // namespace ostrel::test
