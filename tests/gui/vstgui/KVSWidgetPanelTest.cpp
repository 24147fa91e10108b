// Every kind of widget on the real artwork, as a person sees it: the product panel with all its
// controls where the editor puts them, the About box over the panel, and a column of widget states
// (the own-drawn menu open, kick buttons normal, hovered and pressed, both power states). Kept as
// <build>/artifacts/widget-panel.png. Then the same editor opened and closed a hundred times, which
// must leave nothing behind (LeakSanitizer checks the sanitizer build).
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>

#include <cstring>

#include <string>

#include "ArtifactPath.h"
#include "BindingTestSupport.h"
#include "core/KVSParameterTable.h"
#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSAnimKnobEditBox.h"
#include "gui/engine/KVSBitmapAutoReleaseHandler.h"
#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/engine/KVSFont.h"
#include "gui/engine/KVSHorizontalSliderEditBox.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSMovieMeter.h"
#include "gui/engine/KVSOnOffButton.h"
#include "gui/engine/KVSTextLabelKick.h"
#include "gui/engine/KVSVendorSiteLinkButton.h"
#include "gui/engine/KVSVerticalSwitch.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"

namespace ostrel::test {
namespace {

constexpr double kPanelWidth = 549;
constexpr double kPanelHeight = 454;
constexpr double kGap = 12;
constexpr double kColumnWidth = 272;

// The product panel's controls (tags, rectangles, images as the product editor lays them out).
void buildPanel(CKVSViewContainerWrapper* panel) {
    panel->setBackground(getSkinBitmap(12101));
    auto knob = [&](const KVSRect& r, int tag, int boxTag, bool large) {
        auto* k = new KVSAnimKnobEditBox(panel, r, tag, boxTag, getSkinBitmap(large ? 12171 : 12177), 301, 17,
                                         large ? 78 : 0, 10, 1, true);
        k->setDefaultValue(getParameterDefault(tag));
        k->setWheelStep(0.05);
        k->setTextColour(KVSColour{200, 200, 200, 255});
        if (!large)
            k->layout(KVSPoint{1, 61});
        return k;
    };
    auto* power = new KVSOnOffButton(KVSRect{40, 328, 104, 444}, 0, getSkinBitmap(12132));
    panel->addControl(power);
    auto* meter = new KVSMovieMeter(KVSRect{463, 356.5, 491, 423.5}, 37, getSkinBitmap(12133), 19);
    panel->addControl(meter);
    meter->setValue(0.62);
    auto* slider = new KVSHorizontalSliderEditBox(panel, KVSRect{98.5, 163, 450.5, 214}, 2, 19,
                                                  getSkinBitmap(99990), nullptr, 14, 10, 1, true);
    slider->layout(KVSPoint{135, 14});
    slider->setOffset(220);
    knob(KVSRect{33, 241, 88, 296}, 5, 22, false);
    knob(KVSRect{116, 241, 171, 296}, 6, 23, false);
    knob(KVSRect{205, 241, 260, 296}, 14, 24, false);
    knob(KVSRect{288, 241, 343, 296}, 15, 25, false);
    knob(KVSRect{378, 241, 433, 296}, 7, 26, false);
    knob(KVSRect{460.5, 241, 515.5, 296}, 8, 27, false);
    knob(KVSRect{153, 360, 208, 415}, 12, 28, false)->setDragRange(200);
    knob(KVSRect{341, 360, 396, 415}, 10, 30, false);
    panel->addControl(new KVSVerticalSwitch(KVSRect{153, 73, 214, 112}, 11, getSkinBitmap(12105), 3));
    panel->addControl(new KVSVerticalSwitch(KVSRect{337, 73, 396, 112}, 13, getSkinBitmap(12106), 3));
    panel->addControl(new KVSKickButton(KVSRect{148, 126, 183, 156}, 31, getSkinBitmap(12110)));
    panel->addControl(new KVSKickButton(KVSRect{332, 126, 367, 156}, 35, getSkinBitmap(12110)));
    panel->addControl(new KVSKickButton(KVSRect{183, 126, 218, 156}, 32, getSkinBitmap(12111)));
    panel->addControl(new KVSKickButton(KVSRect{367, 126, 402, 156}, 36, getSkinBitmap(12111)));
    knob(KVSRect{35, 67, 105, 137}, 3, 20, true);
    knob(KVSRect{441, 67, 511, 137}, 4, 21, true);
    knob(KVSRect{238, 352, 308, 422}, 9, 29, true);
    panel->addControl(new KVSKickButton(KVSRect{145, 12, 403, 33}, 40, nullptr));
}

// The About box, over a copy of the panel's background.
void buildAbout(CKVSViewContainerWrapper* about, KVSFont* large, KVSFont* small) {
    about->setBackgroundColour(KVSColour{25, 25, 25, 230});
    about->addControl(new KVSKickButton(KVSRect{0, 0, 549, 454}, 41, nullptr));
    auto label = [&](const KVSRect& r, int align, const char* text, KVSFont* font) {
        auto* l = new KVSTextLabelKick(r, 41, nullptr, align);
        l->setColour(KVSColour{240, 240, 240, 255});
        l->setText(text);
        l->setFont(font);
        about->addControl(l);
    };
    label(KVSRect{0, 60, 549, 90}, 1, "KVS Ostrel", large);
    label(KVSRect{238, 90, 358, 104}, 2, "v.1.0.1", small);
    label(KVSRect{0, 148, 549, 162}, 1, "by:", gFontArial12);
    auto* link = new KVSVendorSiteLinkButton(KVSRect{174.5, 164, 374.5, 188}, 42);
    link->setNormalColour(KVSColour{240, 240, 240, 255});
    about->addControl(link);
    link->setValue(0.0);
    label(KVSRect{0, 290, 549, 306}, 1, "VST PlugIn Technology by Steinberg", gFontArial12);
}

// The column of states: the own-drawn menu open on an item, hovered and pressed kick buttons,
// the power button off and on, the meter at three levels, the second switch in each position.
struct Column {
    KVSCustomizableOptionMenu* menu = nullptr;
    KVSKickButton* hovered = nullptr;
    KVSKickButton* pressed = nullptr;
};

Column buildColumn(CKVSViewContainerWrapper* column) {
    Column c;
    column->setBackgroundColour(KVSColour{38, 40, 44, 255});
    c.menu = new KVSCustomizableOptionMenu(KVSRect{14, 14, 258, 178}, 90);
    for (const char* title : {"Zoom", "70 %", "100 %", "125 %", "150 %", "200 %", "400 %"})
        c.menu->addItem(title, title[0] == 'Z', 0);
    column->addControl(c.menu);
    c.menu->setValue(2.0 / 6.0); // "100 %"
    c.menu->setHoveredItem(4);   // "150 %" under the pointer
    column->addControl(new KVSKickButton(KVSRect{40, 200, 75, 230}, 31, getSkinBitmap(12110)));
    c.hovered = new KVSKickButton(KVSRect{118, 200, 153, 230}, 31, getSkinBitmap(12110));
    column->addControl(c.hovered);
    c.pressed = new KVSKickButton(KVSRect{196, 200, 231, 230}, 32, getSkinBitmap(12111));
    column->addControl(c.pressed);
    auto* off = new KVSOnOffButton(KVSRect{20, 246, 84, 362}, 0, getSkinBitmap(12132));
    column->addControl(off);
    off->setValue(0.0);
    auto* on = new KVSOnOffButton(KVSRect{96, 246, 160, 362}, 0, getSkinBitmap(12132));
    column->addControl(on);
    on->setValue(1.0);
    for (int i = 0; i < 3; ++i) {
        auto* m = new KVSMovieMeter(KVSRect{176.0 + 32.0 * i, 264, 204.0 + 32.0 * i, 331}, 37,
                                    getSkinBitmap(12133), 19);
        column->addControl(m);
        m->setValue(0.25 + 0.35 * i);
    }
    for (int i = 0; i < 3; ++i) {
        auto* s = new KVSVerticalSwitch(KVSRect{20.0 + 80.0 * i, 380, 79.0 + 80.0 * i, 419}, 13,
                                        getSkinBitmap(12106), 3);
        column->addControl(s);
        s->setValue(i / 2.0);
    }
    return c;
}

TEST(WidgetPanel, EveryWidgetOnTheRealArtwork) {
    TestEditor editor;
    const double width = 2 * kPanelWidth + kColumnWidth + 2 * kGap;
    editor.open(width, kPanelHeight);
    editor.getFrame()->setBackgroundColor(CColor(30, 30, 30));
    KVSFont* large = createFont("Arial", 26, 0);
    KVSFont* small = createFont("Arial", 10, 0);

    std::unique_ptr<CKVSViewContainerWrapper> panel(
        editor.makeShownContainer(KVSRect{0, 0, kPanelWidth, kPanelHeight}));
    buildPanel(panel.get());
    const double aboutLeft = kPanelWidth + kGap;
    std::unique_ptr<CKVSViewContainerWrapper> aboutPanel(
        editor.makeShownContainer(KVSRect{aboutLeft, 0, aboutLeft + kPanelWidth, kPanelHeight}));
    aboutPanel->setBackground(getSkinBitmap(12101));
    std::unique_ptr<CKVSViewContainerWrapper> about(
        editor.makeContainer(KVSRect{0, 0, kPanelWidth, kPanelHeight}));
    buildAbout(about.get(), large, small);
    aboutPanel->addViewContainer(about.get());
    const double columnLeft = 2 * (kPanelWidth + kGap);
    std::unique_ptr<CKVSViewContainerWrapper> column(
        editor.makeShownContainer(KVSRect{columnLeft, 0, columnLeft + kColumnWidth, kPanelHeight}));
    Column states = buildColumn(column.get());

    // A press held on one button; the other shown as if the pointer rested on it.
    editor.host->mouseDown(CPoint(columnLeft + 210, 215), kLButton);
    EXPECT_TRUE(states.pressed->isPressed());
    KVSPoint over{130, 215};
    KVSButtonState none = 0;
    states.hovered->onMouseEnter(over, none);
    EXPECT_TRUE(states.hovered->isKickHovered());
    editor.host->paintAll();

    const std::string path = artifactPath("widget-panel.png");
    ASSERT_TRUE(editor.host->savePNG(path.c_str()));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 100000);

    // The picture as saved: the window's size, opaque, and the states where they were drawn.
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), int(width));
    EXPECT_EQ(cairo_image_surface_get_height(png), int(kPanelHeight));
    auto pngPixel = [&](double x, double y) {
        cairo_surface_flush(png);
        std::uint32_t word;
        std::memcpy(
            &word,
            cairo_image_surface_get_data(png) + int(y) * cairo_image_surface_get_stride(png) + int(x) * 4, 4);
        return CColor((word >> 16) & 0xff, (word >> 8) & 0xff, word & 0xff, word >> 24);
    };
    // The menu's selected item ("100 %") in its fill colour, beside its text.
    const KVSRect selected = states.menu->getItem(2)->rect;
    EXPECT_TRUE(colourNear(pngPixel(columnLeft + selected.right - 6, (selected.top + selected.bottom) / 2),
                           CColor(50, 88, 141)));
    // The panel's background where no widget is; the About box darkens the same place of the second.
    const CColor panelPixel = pngPixel(10, 440);
    const CColor aboutPixel = pngPixel(aboutLeft + 10, 440);
    EXPECT_EQ(panelPixel.alpha, 255);
    EXPECT_GT(panelPixel.red, aboutPixel.red + 5);
    // The About title in its colour, on the row through the middle of its rectangle.
    int titleInk = 0;
    for (double x = aboutLeft + 150; x < aboutLeft + 400; ++x)
        titleInk += colourNear(pngPixel(x, 75), CColor(240, 240, 240), 12);
    EXPECT_GT(titleInk, 10);
    cairo_surface_destroy(png);
    editor.host->mouseUp(CPoint(columnLeft + 210, 215), kLButton);
    large->forget();
    small->forget();
}

} // namespace
} // namespace ostrel::test

namespace ostrel::test {
namespace {

TEST(WidgetPanel, OpeningAndClosingAHundredTimesLeavesNothingBehind) {
    Korvalis::installModuleResources();
    const std::vector<int> before = moduleReferences();
    for (int round = 0; round < 100; ++round) {
        TestEditor editor;
        editor.open(kPanelWidth, kPanelHeight);
        KVSFont* large = createFont("Arial", 26, 0);
        KVSFont* small = createFont("Arial", 10, 0);
        std::unique_ptr<CKVSViewContainerWrapper> panel(
            editor.makeShownContainer(KVSRect{0, 0, kPanelWidth, kPanelHeight}));
        buildPanel(panel.get());
        // Made and filled but never shown, like the About box of an editor closed without it.
        std::unique_ptr<CKVSViewContainerWrapper> about(
            editor.makeContainer(KVSRect{0, 0, kPanelWidth, kPanelHeight}));
        buildAbout(about.get(), large, small);
        if (round % 2)
            panel->addViewContainer(about.get());
        editor.host->paintAll();
        editor.host->mouseMove(CPoint(70, 100));
        editor.host->mouseDown(CPoint(70, 100), kLButton);
        editor.host->mouseMove(CPoint(70, 80), kLButton);
        editor.host->mouseUp(CPoint(70, 80), kLButton);
        editor.host->paint();
        large->forget();
        small->forget();
        // The editor closes its frame, then drops the containers it made (in either order).
        if (round % 3) {
            editor.close();
            panel.reset();
            about.reset();
        } else {
            about.reset();
            panel.reset();
            editor.close();
        }
        ASSERT_EQ(moduleReferences(), before) << "round " << round;
    }
}

} // namespace
} // namespace ostrel::test
