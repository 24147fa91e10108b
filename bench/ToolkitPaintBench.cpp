// What a full repaint of the editor costs in the toolkit: a 2x background image, 30 film-strip
// frames and 30 short texts in a 549 x 506 frame, at the zooms users pick.
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/CTextLabel.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <vector>

namespace {

using namespace VSTGUI;

// Builds a 2x-scale ARGB image of opaque pseudo-random pixels so the paint has no uniform areas;
// the fixed seed gives the same image each run. A 1098 x 908 image covers 549 x 454 points,
// exactly the panel below its 52-point top.
SharedPointer<CBitmap> noiseBitmap(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    std::uint32_t seed = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Linear congruential step; the top 24 bits of the state become the colour and the
            // alpha byte is forced to 0xff.
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t word = 0xff000000u | (seed >> 8);
            std::memcpy(data + y * cairo_image_surface_get_stride(s) + x * 4, &word, 4);
        }
    // Tells cairo the pixels were written directly, before the surface is adopted.
    cairo_surface_mark_dirty(s);
    auto pb = IPlatformBitmap::adoptSurface(s);
    pb->setScaleFactor(2.0);
    return makeOwned<CBitmap>(pb);
}

class FilmStripView : public CView {
public:
    FilmStripView(const CRect& r, CBitmap* strip, int frame) : CView(r), strip(strip), frame(frame) {}
    void draw(CDrawContext* c) override {
        const CCoord w = getWidth(), h = getHeight();
        // Frames are laid out in columns of 18: frame 250 is column 13, row 16, so in a 55 x 55
        // view the source offset is (715, 880).
        strip->draw(c, getViewSize(), CPoint(w * (frame / 18), h * (frame % 18)));
    }
    CBitmap* strip;
    int frame;
};

void BM_EditorRepaint(benchmark::State& state) {
    const double zoom = state.range(0) / 100.0;
    auto* frame = new CFrame(CRect(0, 0, 549, 506), nullptr);
    frame->open(nullptr, PlatformType::kHeadless);
    frame->setZoom(zoom);
    auto background = noiseBitmap(1098, 908);
    auto knobs = noiseBitmap(1870, 1980);
    auto* panel = new CViewContainer(CRect(0, 52, 549, 506));
    panel->setBackground(background);
    frame->addView(panel);
    for (int i = 0; i < 30; ++i) {
        // Six columns by five rows at an 85-point pitch; the last knob starts at (435, 360) and
        // its label ends at y 440, inside the panel.
        const CCoord x = 10 + (i % 6) * 85, y = 20 + (i / 6) * 85;
        panel->addView(new FilmStripView(CRect(x, y, x + 55, y + 55), knobs, i * 10));
        auto* label = new CTextLabel(CRect(x, y + 60, x + 55, y + 70), "12.5 ms");
        label->setBackColor(kTransparentCColor);
        label->setFont(makeOwned<CFontDesc>("Arial", 11.0));
        panel->addView(label);
    }
    auto* host = HeadlessPlatformFrame::of(frame);
    // A non-zero second argument invalidates and paints only the first knob, as while one knob is
    // turned; zero repaints the whole frame each iteration.
    const bool oneKnob = state.range(1) != 0;
    CView* knob = panel->getView(0);
    for (auto _ : state) {
        if (oneKnob) {
            knob->invalid();
            host->paint();
        } else {
            host->paintAll();
        }
        // Keeps the paint's memory writes from being treated as dead.
        benchmark::ClobberMemory();
    }
    frame->close();
}
// Arguments: zoom in percent; 0 = the whole frame, 1 = one knob's area (a knob being turned).
BENCHMARK(BM_EditorRepaint)->ArgsProduct({{100, 125, 150, 200}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
