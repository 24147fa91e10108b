// What the editor's images and widgets cost through the binding: decoding every embedded image
// (the price of the first editor opened in a module; later editors share the decoded skin) and a
// full repaint of the product panel's widgets drawn by the engine over the real artwork.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/engine/KVSHorizontalSlider.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/engine/KVSMovieMeter.h"
#include "gui/engine/KVSOnOffButton.h"
#include "gui/engine/KVSVerticalSwitch.h"
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSModuleResources.h"

namespace {

using namespace VSTGUI;

// The images measured: every iteration builds one wrapper per id, so every id is decoded afresh
// each time rather than shared.
const KVSImageId kTableIds[] = {12100, 12101, 12104, 12105, 12106, 12108, 12110, 12111, 12112, 12113,
                                12120, 12132, 12133, 12171, 12172, 12177, 90001, 90005, 90035, 99990};

void BM_DecodeEveryEmbeddedImage(benchmark::State& state) {
    for (auto _ : state) {
        double units = 0.0;
        for (KVSImageId id : kTableIds) {
            Korvalis::CKVSBitmapWrapper bitmap(id);
            // Summing the widths gives the loop a result that depends on every decoded image.
            units += bitmap.getWidth();
        }
        // Keeps that sum, and so the wrappers' construction, from being optimised away.
        benchmark::DoNotOptimize(units);
    }
}
BENCHMARK(BM_DecodeEveryEmbeddedImage)->Unit(benchmark::kMillisecond);

void BM_PanelRepaint(benchmark::State& state) {
    Korvalis::installModuleResources();
    // The argument is a percentage: 100 gives a zoom of 1.0 and 200 gives 2.0, so the same panel
    // is painted at twice the pixel size.
    const double zoom = state.range(0) / 100.0;
    auto* frame = new CFrame(CRect(0, 0, 549, 454), nullptr);
    // A headless platform frame, so paintAll below can draw without a real window.
    frame->open(nullptr, PlatformType::kHeadless);
    frame->setZoom(zoom);
    auto* toolkitPanel = new Korvalis::CKVSViewContainer(CRect(0, 0, 549, 454));
    // An extra reference is taken before addView hands the container to the frame, so the wrapper
    // can hold it too.
    toolkitPanel->remember();
    frame->addView(toolkitPanel);
    auto panel = std::make_unique<Korvalis::CKVSViewContainerWrapper>(toolkitPanel, nullptr, nullptr);
    panel->setBackground(getSkinBitmap(12101));
    // The eight small knobs, each 55 by 55 (33 to 88 across, 241 to 296 down); the three below are
    // 70 by 70.
    const KVSRect small[] = {{33, 241, 88, 296},   {116, 241, 171, 296}, {205, 241, 260, 296},
                             {288, 241, 343, 296}, {378, 241, 433, 296}, {460.5, 241, 515.5, 296},
                             {153, 360, 208, 415}, {341, 360, 396, 415}};
    for (const KVSRect& r : small)
        panel->addControl(new KVSAnimKnob(r, 5, getSkinBitmap(12177), 301, 17));
    for (const KVSRect& r :
         {KVSRect{35, 67, 105, 137}, KVSRect{441, 67, 511, 137}, KVSRect{238, 352, 308, 422}})
        panel->addControl(new KVSAnimKnob(r, 3, getSkinBitmap(12171), 301, 17));
    panel->addControl(new KVSOnOffButton(KVSRect{40, 328, 104, 444}, 0, getSkinBitmap(12132)));
    panel->addControl(new KVSMovieMeter(KVSRect{463, 356.5, 491, 423.5}, 37, getSkinBitmap(12133), 19));
    panel->addControl(
        new KVSHorizontalSlider(KVSRect{98.5, 163, 450.5, 214}, 2, getSkinBitmap(99990), nullptr));
    panel->addControl(new KVSVerticalSwitch(KVSRect{153, 73, 214, 112}, 11, getSkinBitmap(12105), 3));
    panel->addControl(new KVSVerticalSwitch(KVSRect{337, 73, 396, 112}, 13, getSkinBitmap(12106), 3));
    for (const KVSRect& r : {KVSRect{148, 126, 183, 156}, KVSRect{332, 126, 367, 156}})
        panel->addControl(new KVSKickButton(r, 31, getSkinBitmap(12110)));
    for (const KVSRect& r : {KVSRect{183, 126, 218, 156}, KVSRect{367, 126, 402, 156}})
        panel->addControl(new KVSKickButton(r, 32, getSkinBitmap(12111)));
    HeadlessPlatformFrame* host = HeadlessPlatformFrame::of(frame);
    host->paintAll(); // decodes the images once, outside the measurement
    // Only repaints of the already decoded panel fall inside the timed loop.
    for (auto _ : state)
        host->paintAll();
    frame->close();
    // Releasing the wrapper explicitly puts it after the frame's close rather than at scope end in
    // declaration order.
    panel.reset();
}
// Two runs: the panel at its own size and at double zoom.
BENCHMARK(BM_PanelRepaint)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
