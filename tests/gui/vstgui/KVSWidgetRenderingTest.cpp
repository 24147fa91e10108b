// The engine's widgets drawn through the binding into a headless frame with the real artwork:
// each shows exactly the frame of its image that its value or state selects, at its place.
#include <gtest/gtest.h>

#include "WidgetStage.h"
#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/engine/KVSHorizontalSlider.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSMovieMeter.h"
#include "gui/engine/KVSOnOffButton.h"
#include "gui/engine/KVSTextLabelKick.h"
#include "gui/engine/KVSVendorSiteLinkButton.h"
#include "gui/engine/KVSVerticalSwitch.h"

namespace ostrel::test {
namespace {

TEST(WidgetRendering, KnobsShowTheFrameOfTheirValue) {
    struct Case {
        KVSImageId strip;
        double size;
    };
    for (const Case& c : {Case{12177, 55}, Case{12171, 70}}) {
        SCOPED_TRACE(c.strip);
        WidgetStage stage(200, 100);
        KVSBitmap* strip = getSkinBitmap(c.strip);
        const KVSRect rect{20, 10, 20 + c.size, 10 + c.size};
        auto* knob = new KVSAnimKnob(rect, 5, strip, 301, 17);
        stage.container->addControl(knob);
        std::vector<KVSPoint> offsets;
        for (double value : {0.0, 0.37, 1.0}) {
            knob->setValue(value);
            stage.paint();
            offsets.push_back(knob->getFrameOffset());
            EXPECT_EQ(stage.mismatches(rect, strip, knob->getFrameOffset()), 0) << value;
        }
        // The frames differ: showing another one would have been seen.
        EXPECT_GT(stage.mismatches(rect, strip, offsets[0]), 100);
        EXPECT_GT(stage.mismatches(rect, strip, offsets[1]), 100);
        // Nothing beyond the knob.
        EXPECT_TRUE(colourNear(stage.pixel(20 + c.size + 1, 30), CColor(30, 30, 30)));
    }
}

TEST(WidgetRendering, MeterSwitchAndButtonsShowTheirFrames) {
    WidgetStage stage(300, 200);
    KVSBitmap* meterStrip = getSkinBitmap(12133);
    KVSBitmap* switchStrip = getSkinBitmap(12105);
    KVSBitmap* power = getSkinBitmap(12132);
    const KVSRect meterRect{10, 10, 38, 77};
    const KVSRect switchRect{50, 10, 111, 49};
    const KVSRect powerRect{130, 10, 194, 126};
    auto* meter = new KVSMovieMeter(meterRect, 37, meterStrip, 19);
    auto* sizeSwitch = new KVSVerticalSwitch(switchRect, 11, switchStrip, 3);
    auto* onOff = new KVSOnOffButton(powerRect, 0, power);
    for (KVSBaseControl* widget :
         {static_cast<KVSBaseControl*>(meter), static_cast<KVSBaseControl*>(sizeSwitch),
          static_cast<KVSBaseControl*>(onOff)})
        stage.container->addControl(widget);

    for (double value : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(value);
        meter->setValue(value);
        sizeSwitch->setValue(value);
        onOff->setValue(value);
        stage.paint();
        EXPECT_EQ(stage.mismatches(meterRect, meterStrip, KVSPoint{0, 67.0 * meter->getFrame()}), 0);
        EXPECT_EQ(stage.mismatches(switchRect, switchStrip, KVSPoint{0, 39.0 * sizeSwitch->getFrame()}), 0);
        EXPECT_EQ(stage.mismatches(powerRect, power, KVSPoint{0, value >= 0.5 ? 116.0 : 0.0}), 0);
    }
    EXPECT_EQ(meter->getFrame(), 18);
    EXPECT_EQ(sizeSwitch->getFrame(), 2);
    EXPECT_GT(stage.mismatches(powerRect, power, KVSPoint{0, 0}), 100);
}

TEST(WidgetRendering, KickButtonFollowsThePointer) {
    WidgetStage stage(100, 60);
    KVSBitmap* up = getSkinBitmap(12110);
    const KVSRect rect{20, 10, 55, 40};
    auto* kick = new KVSKickButton(rect, 31, up);
    stage.container->addControl(kick);
    stage.paint();
    EXPECT_EQ(stage.mismatches(rect, up, KVSPoint{0, 0}), 0);

    // Window pixels at zoom 2.
    stage.editor.host->mouseMove(CPoint(70, 50));
    stage.paint();
    ASSERT_TRUE(kick->isKickHovered());
    EXPECT_EQ(stage.mismatches(rect, up, KVSPoint{0, 30}), 0);

    stage.editor.host->mouseDown(CPoint(70, 50), kLButton);
    stage.paint();
    ASSERT_TRUE(kick->isPressed());
    EXPECT_EQ(stage.mismatches(rect, up, KVSPoint{0, 60}), 0);
    EXPECT_GT(stage.mismatches(rect, up, KVSPoint{0, 0}), 50);
    stage.editor.host->mouseUp(CPoint(70, 50), kLButton);
}

TEST(WidgetRendering, SliderHandleRidesItsTrack) {
    WidgetStage stage(400, 80);
    KVSBitmap* handle = getSkinBitmap(99990);
    auto* slider = new KVSHorizontalSlider(KVSRect{20, 10, 372, 62}, 2, handle, nullptr);
    stage.container->addControl(slider);
    std::vector<double> lefts;
    for (double value : {0.0, 0.5, 1.0}) {
        slider->setValue(value);
        stage.paint();
        KVSRect h = slider->getHandleRect();
        h.bottom = 62; // the handle's last row lies outside the slider
        EXPECT_EQ(stage.mismatches(h, handle, KVSPoint{0, 0}), 0) << value;
        lefts.push_back(h.left);
        // Only one handle: the track beside it shows the background.
        const double beside = value < 0.5 ? h.right + 5 : h.left - 5;
        EXPECT_TRUE(colourNear(stage.pixel(beside, 30), CColor(30, 30, 30))) << value;
    }
    EXPECT_EQ(lefts[0], 20.0);
    EXPECT_EQ(lefts[2], 372.0 - 29.0);
}

TEST(WidgetRendering, SiteLinkTextAndUnderlineInItsColour) {
    WidgetStage stage(300, 60);
    const KVSRect rect{50, 10, 250, 34};
    auto* link = new KVSVendorSiteLinkButton(rect, 42);
    link->setNormalColour(KVSColour{240, 240, 240, 255});
    stage.container->addControl(link);
    stage.paint();
    // The underline: row bottom - 3, from left + 20 to right - 20, one unit thick.
    for (double x : {rect.left + 21, 150.0, rect.right - 21})
        EXPECT_TRUE(colourNear(stage.pixel(x, rect.bottom - 3 + 0.25), CColor(240, 240, 240))) << x;
    EXPECT_TRUE(colourNear(stage.pixel(rect.left + 10, rect.bottom - 3 + 0.25), CColor(30, 30, 30)));
    // Text ink above it, in the same colour, inside the rectangle only.
    int ink = 0;
    for (double y = rect.top; y < rect.bottom - 4; y += 0.5)
        for (double x = rect.left; x < rect.right; x += 0.5)
            ink += colourNear(stage.pixel(x, y), CColor(240, 240, 240), 8);
    EXPECT_GT(ink, 100);
    // The whole address fits: the outer 10 units on either side, where a cut text runs, stay bare.
    int edgeInk = 0;
    for (double y = rect.top; y < rect.bottom - 4; y += 0.5)
        for (double x = 0; x < 10; x += 0.5)
            edgeInk += !colourNear(stage.pixel(rect.left + x, y), CColor(30, 30, 30)) +
                       !colourNear(stage.pixel(rect.right - 0.5 - x, y), CColor(30, 30, 30));
    EXPECT_EQ(edgeInk, 0);

    // Hovered: the hover colour.
    stage.editor.host->mouseMove(CPoint(300, 30));
    stage.paint();
    ASSERT_TRUE(link->isLinkHovered());
    EXPECT_TRUE(colourNear(stage.pixel(150, rect.bottom - 3 + 0.25), CColor(54, 151, 207)));
}

TEST(WidgetRendering, OwnDrawnMenuShowsPanelAndSelection) {
    WidgetStage stage(200, 200);
    auto* menu = new KVSCustomizableOptionMenu(KVSRect{20, 20, 140, 100}, 90);
    for (const char* title : {"Zoom", "100 %", "150 %", "200 %"})
        menu->addItem(title, title[0] == 'Z', 0);
    stage.container->addControl(menu);
    menu->setValue(2.0 / 3.0); // item 2: "150 %"
    stage.paint();
    ASSERT_EQ(menu->getSelectedItem(), 2);
    const KVSRect selected = menu->getItem(2)->rect;
    // The selected item's fill, seen beside its text (its right end).
    EXPECT_TRUE(colourNear(stage.pixel(selected.right - 6, (selected.top + selected.bottom) / 2),
                           CColor(50, 88, 141)));
    // The panel's fill (22, 23, 26 at alpha 200) over the background, beside an unselected item.
    const KVSRect other = menu->getItem(3)->rect;
    EXPECT_TRUE(
        colourNear(stage.pixel(other.right - 6, (other.top + other.bottom) / 2), CColor(23, 24, 27), 3));
}

TEST(WidgetRendering, TextLabelInItsFontAndColour) {
    WidgetStage stage(300, 60);
    auto* label = new KVSTextLabelKick(KVSRect{0, 10, 300, 40}, 41, nullptr, 1);
    label->setColour(KVSColour{240, 240, 240, 255});
    label->setText("KVS Ostrel");
    label->setFont(gFontComicSans32);
    stage.container->addControl(label);
    stage.paint();
    // Centred: as much ink left of the middle as right of it, roughly; rows inside the label.
    int left = 0, right = 0, outside = 0;
    for (double y = 0; y < 60; y += 0.5)
        for (double x = 0; x < 300; x += 0.5) {
            if (!colourNear(stage.pixel(x, y), CColor(240, 240, 240), 8))
                continue;
            if (y < 10 || y >= 40)
                ++outside;
            else
                (x < 150 ? left : right) += 1;
        }
    EXPECT_GT(left, 200);
    EXPECT_NEAR(double(left) / right, 1.0, 0.35);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace ostrel::test
