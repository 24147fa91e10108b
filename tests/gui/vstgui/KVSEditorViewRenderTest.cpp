// The product's editor in the editor view, rendered headless as a host would show it with the first
// factory program's values, kept as pictures for people to look at: <build>/artifacts/
// editor-zoom-070.png ... editor-zoom-400.png (zoom 70 % to 400 %) and editor-about.png (the About
// box). The pictures are checked beyond a few pixels: the window's size at each zoom, the panel
// scaled whole, a knob showing exactly the strip frame of its value, every value box showing a text
// that follows its parameter, the panel's names and scale numbers tall enough to read at 100 %.
#include "ArtifactPath.h"
#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "gui/editor/KVSOstrelEditor.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/toolkit/CBitmapPixelAccess.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSTextEditWrapper.h"
#include "gui/vstgui/KVSFrame.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"
#include "tests/core/presets/PresetTestSupport.h"
#include "tests/gui/toolkit/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

class EditorRender : public ::testing::Test {
protected:
    void SetUp() override {
        owner.createProductObjects();
        view = new KVSVSTGUIEditorWrapperV4_PresetBar(nullptr, makeProductEditor);
        view->setHostData(owner.manager);
        ASSERT_EQ(view->attached(nullptr, kPlatformTypeHeadless), Steinberg::kResultOk);
        headless = HeadlessPlatformFrame::of(view->getFrame());
        // The values an adapter gives an opened view: here the first factory program's.
        double values[kNumProgramParameters] = {};
        getFactoryPreset(0, values, nullptr, nullptr);
        for (int id = 0; id < kNumProgramParameters; ++id)
            view->parameterChanged(id, values[id]);
        view->idle();
    }
    void TearDown() override {
        view->removed();
        view->release();
        owner.destroyProductObjects();
    }
    // A zoom as the bar applies it: stored in the preset manager, taken at the next idle tick.
    void zoom(double factor) {
        owner.manager->storeZoom(factor);
        view->idle();
    }
    // The knob widget under a point of the product editor.
    KVSAnimKnob* knobAt(double x, double y) {
        CPoint where(x * view->effectiveZoom, (y + 52) * view->effectiveZoom);
        auto* control = dynamic_cast<Korvalis::CKVSBaseControlWrapper*>(
            view->getFrame()->getViewAt(where, GetViewOptions(GetViewOptions::kDeep)));
        return control ? dynamic_cast<KVSAnimKnob*>(control->getWidget()) : nullptr;
    }

    PresetHome home;
    FakeMasterController owner;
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
        zoom(c.zoom);
        headless->paint();
        EXPECT_EQ(view->getFrame()->getViewSize(), CRect(0, 0, c.width, c.height)) << c.zoom;
        char name[64];
        std::snprintf(name, sizeof name, "editor-zoom-%03d.png", int(c.zoom * 100 + 0.5));
        EXPECT_TRUE(headless->savePNG(artifactPath(name).c_str()));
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
    zoom(2.0);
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

// The value boxes (tags 19 to 30) in the frame's tree with their rectangles in window pixels.
void collectValueBoxes(CViewContainer* container, std::vector<std::pair<int, CRect>>& out) {
    for (std::size_t i = 0; i < container->getNbViews(); ++i) {
        CView* v = container->getView(i);
        if (auto* inner = dynamic_cast<CViewContainer*>(v)) {
            collectValueBoxes(inner, out);
        } else if (auto* box = dynamic_cast<Korvalis::CKVSTextEditWrapper*>(v)) {
            CRect r = v->getTransformToFrame().transform(v->getViewSize());
            out.emplace_back(box->getTag(), r.normalize());
        }
    }
}

// Light pixels (text) in a rectangle of the window.
int inkIn(HeadlessPlatformFrame* headless, const CRect& r) {
    int ink = 0;
    for (int y = int(r.top); y < int(r.bottom); ++y)
        for (int x = int(r.left); x < int(r.right); ++x) {
            const CColor c = headless->pixel(x, y);
            ink += c.red + c.green + c.blue > 3 * 150;
        }
    return ink;
}

TEST_F(EditorRender, EveryValueBoxShowsTheTextOfItsValue) {
    zoom(1.0);
    headless->paintAll();
    std::vector<std::pair<int, CRect>> boxes;
    collectValueBoxes(view->getFrame(), boxes);
    ASSERT_EQ(boxes.size(), 12u);
    std::vector<int> before;
    for (const auto& [tag, rect] : boxes) {
        before.push_back(inkIn(headless, rect));
        EXPECT_GT(before.back(), 15) << "value box " << tag << " shows no text";
    }
    // Each parameter moved to its other end: every box's text changes with it.
    const int parameterOfBox[] = {2, 3, 4, 5, 6, 14, 15, 7, 8, 12, 9, 10}; // boxes 19 to 30
    for (int id : parameterOfBox)
        view->parameterChanged(id, 0.97);
    view->idle();
    headless->paint();
    std::vector<std::vector<CColor>> shownAt97;
    for (const auto& [tag, rect] : boxes) {
        std::vector<CColor> pixels;
        for (int y = int(rect.top); y < int(rect.bottom); ++y)
            for (int x = int(rect.left); x < int(rect.right); ++x)
                pixels.push_back(headless->pixel(x, y));
        shownAt97.push_back(pixels);
    }
    for (int id : parameterOfBox)
        view->parameterChanged(id, 0.03);
    view->idle();
    headless->paint();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const CRect& rect = boxes[i].second;
        int differing = 0, n = 0;
        for (int y = int(rect.top); y < int(rect.bottom); ++y)
            for (int x = int(rect.left); x < int(rect.right); ++x)
                differing += !colourNear(headless->pixel(x, y), shownAt97[i][n++], 8);
        EXPECT_GT(differing, 5) << "value box " << boxes[i].first << " does not follow its value";
    }
}

// The height of the text in a rectangle of the window (panel units at 100 %): from the first to the
// last row holding a pixel brighter than the threshold (half way between text and panel).
int textHeightIn(HeadlessPlatformFrame* headless, const CRect& r, int threshold) {
    const CRect ink = inkBounds(int(r.getWidth()), int(r.getHeight()), threshold, [&](int x, int y) {
        const CColor c = headless->pixel(int(r.left) + x, int(r.top) + y);
        return (c.red + c.green + c.blue) / 3;
    });
    return int(ink.getHeight());
}

TEST_F(EditorRender, NamesAndScaleNumbersAreTallEnoughToReadAt100) {
    zoom(1.0);
    // PreDelay at 0: its handle at the left end, right under the scale's "0".
    view->parameterChanged(kParamPreDelay, 0.0);
    view->idle();
    headless->paintAll();
    struct Case {
        const char* text;
        CRect rect; // in the window at 100 % (the panel starts below the bar's strip)
        int threshold;
        int atLeast;
    };
    const double bar = 52;
    const Case cases[] = {
        {"DECAY", CRect(45, 46 + bar, 95, 64 + bar), 130, 8},
        {"VARIATION", CRect(330, 46 + bar, 404, 64 + bar), 130, 8},
        {"LOW SHELF", CRect(70, 210 + bar, 135, 227 + bar), 110, 8},
        {"GAIN of the mid peak", CRect(300, 226 + bar, 332, 240 + bar), 130, 8},
        {"OUTPUT", CRect(342, 337 + bar, 396, 355 + bar), 130, 8},
        {"100 of Decay", CRect(97, 124 + bar, 117, 138 + bar), 90, 7},
        {"+18 of the mid gain", CRect(337, 283 + bar, 360, 298 + bar), 90, 7},
        {"0 of PreDelay above its handle", CRect(108, 163 + bar, 119, 175 + bar), 90, 7},
        {"1000 of PreDelay", CRect(424, 163 + bar, 449, 175 + bar), 90, 7},
    };
    for (const Case& c : cases)
        EXPECT_GE(textHeightIn(headless, c.rect, c.threshold), c.atLeast) << c.text;
}

TEST_F(EditorRender, TheAboutBoxCoversThePanel) {
    zoom(1.0);
    headless->paintAll();
    const CColor panelPixel = headless->pixel(70, 154);
    view->parameterChanged(109, 1.0);
    headless->paint();
    EXPECT_TRUE(headless->savePNG(artifactPath("editor-about.png").c_str()));
    // The configuration menu's information page: the panel darkened behind the About box, the
    // bar's strip above it untouched.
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
