// The product's editor in the editor view, rendered headless as a host would show it, kept as
// pictures for people to look at: <build>/artifacts/editor-zoom-070.png ... editor-zoom-400.png
// (zoom 70 % to 400 %) and editor-about.png (the About box). The pictures are checked beyond a few
// pixels: the window's size at each zoom, the panel scaled whole, a knob showing exactly the strip
// frame of its value.
#include "gui/editor/KVSOstrelEditor.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/toolkit/CBitmapPixelAccess.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/KVSFrame.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"
#include "tests/gui/toolkit/PixelTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace ostrel::test {
namespace {

using namespace VSTGUI;
using Korvalis::KVSVSTGUIEditorWrapperV4_PresetBar;

// The Decay knob's graphic in the product editor (a frame of the large strip).
constexpr double kDecayLeft = 35;
constexpr double kDecayTop = 67;
constexpr double kDecaySize = 70;

KVSBaseEditor* makeProductEditor(KVSMasterGraphicalEngine* engine) {
    return createProductEditor(engine);
}

std::string artifact(const char* name) {
    ::mkdir(OSTREL_ARTIFACTS_DIR, 0755);
    return std::string(OSTREL_ARTIFACTS_DIR) + "/" + name;
}

class EditorRender : public ::testing::Test {
protected:
    void SetUp() override {
        view = new KVSVSTGUIEditorWrapperV4_PresetBar(nullptr, makeProductEditor);
        ASSERT_EQ(view->attached(nullptr, kPlatformTypeHeadless), Steinberg::kResultOk);
        headless = HeadlessPlatformFrame::of(view->getFrame());
    }
    void TearDown() override {
        view->removed();
        view->release();
    }
    // The knob widget under a point of the product editor.
    KVSAnimKnob* knobAt(double x, double y) {
        CPoint where(x * view->effectiveZoom, (y + 52) * view->effectiveZoom);
        auto* control = dynamic_cast<Korvalis::CKVSBaseControlWrapper*>(
            view->getFrame()->getViewAt(where, GetViewOptions(GetViewOptions::kDeep)));
        return control ? dynamic_cast<KVSAnimKnob*>(control->getWidget()) : nullptr;
    }

    KVSVSTGUIEditorWrapperV4_PresetBar* view = nullptr;
    HeadlessPlatformFrame* headless = nullptr;
};

TEST_F(EditorRender, EveryZoomShowsTheWholePanelScaled) {
    struct Case {
        double zoom;
        int width;
        int height;
    };
    const Case cases[] = {
        {0.7, 384, 354}, {1.0, 549, 506}, {1.25, 686, 632}, {2.0, 1098, 1012}, {4.0, 2196, 2024}};
    view->parameterChanged(3, 0.5);
    headless->paintAll();
    // The panel at 100 %: a few places to find again at every zoom.
    const CPoint places[] = {CPoint(70, 154), CPoint(274, 32 + 52), CPoint(477, 390 + 52), CPoint(520, 480)};
    CColor at100[4];
    for (int i = 0; i < 4; ++i)
        at100[i] = headless->pixel(int(places[i].x), int(places[i].y));
    for (const Case& c : cases) {
        view->setZoom(c.zoom);
        headless->paint();
        EXPECT_EQ(view->getFrame()->getViewSize(), CRect(0, 0, c.width, c.height)) << c.zoom;
        char name[64];
        std::snprintf(name, sizeof name, "editor-zoom-%03d.png", int(c.zoom * 100 + 0.5));
        EXPECT_TRUE(headless->savePNG(artifact(name).c_str()));
        const double z = view->effectiveZoom;
        for (int i = 0; i < 4; ++i) {
            const CColor seen = headless->pixel(int(places[i].x * z), int(places[i].y * z));
            EXPECT_TRUE(colourNear(seen, at100[i], 60)) << "place " << i << " at " << c.zoom;
        }
        // Nothing drawn beyond the panel's scaled edge: the window ends where the panel does.
        EXPECT_NEAR(c.width / z, 549, 1.0);
    }
}

TEST_F(EditorRender, AKnobShowsTheStripFrameOfItsValue) {
    // At 200 % the strip (decoded at scale 2) lands on the window pixel for pixel.
    view->setZoom(2.0);
    for (double value : {0.0, 0.37, 1.0}) {
        view->parameterChanged(3, value);
        headless->paintAll();
        KVSAnimKnob* knob = knobAt(kDecayLeft + kDecaySize / 2, kDecayTop + kDecaySize / 2);
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->getFrameIndex(), int(300 * value + 0.5));
        const KVSPoint offset = knob->getFrameOffset();
        auto strip = owned(CBitmapPixelAccess::create(Korvalis::toolkitBitmapOf(knob->getBitmap()), false));
        ASSERT_NE(strip, nullptr);
        int compared = 0, differing = 0;
        for (int y = 0; y < kDecaySize * 2; ++y) {
            for (int x = 0; x < kDecaySize * 2; ++x) {
                ASSERT_TRUE(
                    strip->setPosition(std::uint32_t(offset.x * 2 + x), std::uint32_t(offset.y * 2 + y)));
                CColor expected;
                strip->getColor(expected);
                if (expected.alpha != 255)
                    continue; // blended with the panel below
                ++compared;
                const CColor seen = headless->pixel(int(kDecayLeft * 2) + x, int((kDecayTop + 52) * 2) + y);
                differing += !colourNear(seen, expected, 2);
            }
        }
        EXPECT_GT(compared, 2000) << value;
        EXPECT_EQ(differing, 0) << value;
    }
}

TEST_F(EditorRender, TheAboutBoxCoversThePanel) {
    headless->paintAll();
    const CColor panelPixel = headless->pixel(70, 154);
    view->parameterChanged(109, 1.0);
    headless->paint();
    EXPECT_TRUE(headless->savePNG(artifact("editor-about.png").c_str()));
    // Darkened behind the box, the strip above it untouched.
    EXPECT_FALSE(colourNear(headless->pixel(70, 154), panelPixel, 10));
    EXPECT_TRUE(colourNear(headless->pixel(450, 40), CColor(30, 30, 30), 2));
    // Its title is drawn: light ink across the title line.
    int ink = 0;
    for (int x = 150; x < 400; ++x)
        for (int y = 60 + 52; y < 90 + 52; ++y)
            ink += headless->pixel(x, y).red > 200;
    EXPECT_GT(ink, 100);
}

} // namespace
} // namespace ostrel::test
