// The own-drawn menu on its own: item layout, the selection a value stands for, presses on
// items, headers and outside, the hovered item, and its drawing.
#include "ZoomMenuTitles.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GuiFakes.h"
#include "gui/engine/KVSCustomizableOptionMenu.h"

using namespace ostrel::test;

namespace {

class ZoomItems : public ::testing::Test {
protected:
    ZoomItems() {
        menu = new KVSCustomizableOptionMenu(KVSRect{0, 0, 200, 340}, 'L');
        for (int i = 0; i < 11; ++i)
            menu->addItem(kZoomTitles[i], false, i);
        container.addControl(menu);
        // As the handler lays it out at its first open.
        menu->setRect(KVSRect{0, 0, 200, 228});
        // 228 is the last item's bottom, 4 + 11 × 20 = 224, plus the same 4 inset below it; the
        // visible rect matches, so every item counts as shown.
        menu->setVisibleRect(KVSRect{0, 0, 200, 228});
        // Clearing here means each test counts only the changes its own presses and values cause.
        container.listener().clear();
    }

    // Sends one press at p with the given button bits (left by default) and returns the menu's
    // handled code.
    int press(KVSPoint p, int buttons = kButtonLeft) {
        KVSButtonState b = buttons;
        return menu->onMouseDown(p, b);
    }

    FakeModuleFonts fonts;
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
    KVSCustomizableOptionMenu* menu = nullptr;
};

} // namespace

// An empty menu has no selection or hover. Its item width of 192 is the 200 width less a 4 inset
// on each side. The next item rect sits one 20-high slot above the top inset, so the first added
// item lands at 4..24 and item 10 at 4 + 10 × 20 = 204..224.
TEST(KVSCustomizableOptionMenu, ItemsAreLaidOutOneBelowTheOther) {
    KVSCustomizableOptionMenu menu(KVSRect{0, 0, 200, 340}, 'L');
    EXPECT_EQ(menu.getKind(), kKindCustom);
    EXPECT_EQ(menu.getDefaultValue(), 0.5);
    EXPECT_EQ(menu.getItemWidth(), 192.0);
    EXPECT_EQ(menu.getNextItemRect(), (KVSRect{4, -16, 196, 4}));
    EXPECT_EQ(menu.getSelectedItem(), -1);
    EXPECT_EQ(menu.getHoveredItem(), -1);
    // Cleared first, so the check after the loop proves that adding items asks for a new layout.
    menu.setNeedsLayout(false);
    for (int i = 0; i < 11; ++i)
        menu.addItem(kZoomTitles[i], false, i);
    EXPECT_TRUE(menu.needsLayout());
    ASSERT_EQ(menu.getItemCount(), 11);
    EXPECT_EQ(menu.getItem(0)->rect, (KVSRect{4, 4, 196, 24}));
    EXPECT_EQ(menu.getItem(10)->rect, (KVSRect{4, 204, 196, 224}));
    EXPECT_STREQ(menu.getItem(8)->title, "Increase 5%");
    EXPECT_EQ(menu.getItem(8)->code, 8);
    // Indexes past either end give no item rather than a neighbour.
    EXPECT_EQ(menu.getItem(11), nullptr);
    EXPECT_EQ(menu.getItem(-1), nullptr);

    // Titles are cut to 63 characters; a null title is empty.
    const std::string longTitle(100, 't');
    // The header flag is stored as given, and the 100-character title is cut to 63.
    menu.addItem(longTitle.c_str(), true, 0);
    menu.addItem(nullptr, false, 0);
    EXPECT_EQ(std::string(menu.getItem(11)->title), std::string(63, 't'));
    EXPECT_TRUE(menu.getItem(11)->header);
    EXPECT_STREQ(menu.getItem(12)->title, "");
}

// The index comes from the value limited to 0..1: out-of-range or NaN values select an end.
TEST_F(ZoomItems, ValueSelectsTheItemItStandsFor) {
    struct Case {
        double value;
        int selected;
    };
    // The expected index is the value times 10, rounded to nearest with halves going up: 0.04
    // gives 0.4 and item 0, 0.05 gives 0.5 and item 1, 0.96 gives 9.6 and item 10.
    const Case cases[] = {
        {1.0, 10},
        {0.5, 5},
        {0.0, 0},
        {0.04, 0},
        {0.05, 1},
        {0.96, 10},
        {1.7, 10},
        {-0.3, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 10},
    };
    for (const Case& c : cases) {
        // Set before each value, so the check below shows that setValue clears the hover every
        // time.
        menu->setHoveredItem(3);
        menu->setValue(c.value);
        EXPECT_EQ(menu->getSelectedItem(), c.selected) << c.value;
        EXPECT_EQ(menu->getHoveredItem(), -1);
    }
    // With no items there is nothing to select, so the earlier selection of 2 is dropped and -1
    // stays even for a valid value.
    KVSCustomizableOptionMenu empty(KVSRect{0, 0, 200, 340}, 'L');
    empty.setSelectedItem(2);
    empty.setValue(1.0);
    EXPECT_EQ(empty.getSelectedItem(), -1);
}

TEST_F(ZoomItems, PressOnAnItemSelectsItAndReportsItsValue) {
    struct Case {
        KVSPoint point;
        int selected;
        double value;
    };
    // The reported value is the index over the last index. The point at y 50 falls in item 2's
    // 44..64, so the value is 2 / 10 = 0.2.
    const Case cases[] = {
        {KVSPoint{100, 50}, 2, 0.2},
        {KVSPoint{4, 4}, 0, 0.0}, // borders count
        {KVSPoint{196, 224}, 10, 1.0},
        {KVSPoint{100, 24}, 0, 0.0}, // shared edge: the upper item
    };
    for (const Case& c : cases) {
        // Restarting from item 5 makes each press a real change of selection.
        menu->setValue(0.5);
        container.listener().clear();
        EXPECT_EQ(press(c.point), kMouseHandled);
        EXPECT_EQ(menu->getSelectedItem(), c.selected);
        EXPECT_DOUBLE_EQ(menu->getValue(), c.value);
        // Each press reports exactly one change, carrying the new value and the menu's tag 'L'.
        ASSERT_EQ(container.listener().changeCount(), 1);
        EXPECT_FLOAT_EQ(container.listener().lastChange().value, c.value);
        EXPECT_EQ(container.listener().lastChange().tag, 'L');
    }
}

TEST_F(ZoomItems, PressOnNoItemReportsTheUnchangedValue) {
    // A value of 0.3 selects item 3. A left press that hits no item keeps both the selection and
    // the value, yet the listener still hears one change carrying the current value.
    const KVSPoint misses[] = {
        KVSPoint{100, 226}, // inside the menu, below the last item
        KVSPoint{2, 50},    // inside, left of the items
        KVSPoint{250, 50},  // outside
        KVSPoint{-250, 69},
    };
    for (const KVSPoint& p : misses) {
        menu->setValue(0.3);
        container.listener().clear();
        EXPECT_EQ(press(p), kMouseHandled);
        EXPECT_EQ(menu->getSelectedItem(), 3);
        EXPECT_DOUBLE_EQ(menu->getValue(), 0.3);
        EXPECT_EQ(container.listener().changeCount(), 1);
    }
    // Other buttons do nothing at all.
    container.listener().clear();
    EXPECT_EQ(press(KVSPoint{100, 50}, kButtonRight), kMouseHandled);
    EXPECT_EQ(menu->getSelectedItem(), 3);
    EXPECT_EQ(container.listener().changeCount(), 0);
}

// Item 0 is a header at 4..24 and item 1 the only real choice, so value 1.0 selects item 1. A
// press on the header keeps that selection and value, and neither hover nor itemAt ever names the
// header.
TEST(KVSCustomizableOptionMenu, HeadersAreNeitherSelectedNorHovered) {
    FakeModuleFonts fonts;
    KVSCustomizableOptionMenu menu(KVSRect{0, 0, 200, 340}, 'L');
    menu.addItem("Zoom", true, 0);
    menu.addItem("100%", false, 100);
    menu.setVisibleRect(KVSRect{0, 0, 200, 48});
    menu.setValue(1.0);
    KVSPoint onHeader{100, 10};
    KVSButtonState left = kButtonLeft;
    menu.onMouseDown(onHeader, left);
    EXPECT_EQ(menu.getSelectedItem(), 1);
    EXPECT_EQ(menu.getValue(), 1.0);
    menu.onMouseMoved(onHeader, left);
    EXPECT_EQ(menu.getHoveredItem(), -1);
    EXPECT_EQ(menu.itemAt(onHeader), -1);

    // A one-item menu reports 0 for its item.
    KVSCustomizableOptionMenu single(KVSRect{0, 0, 200, 340}, 'L');
    // With one item the last index is 0, so the value 0.7 maps to item 0 and a press reports 0.0,
    // where index over last index would be 0 / 0.
    single.addItem("Close", false, 0);
    single.setVisibleRect(KVSRect{0, 0, 200, 28});
    single.setValue(0.7);
    KVSPoint onItem{50, 10};
    single.onMouseDown(onItem, left);
    EXPECT_EQ(single.getValue(), 0.0);
    EXPECT_EQ(single.getSelectedItem(), 0);
}

TEST_F(ZoomItems, HoveredItemFollowsThePointer) {
    FakeView* view = FakeViewContainer::viewOf(menu);
    struct Step {
        KVSPoint point;
        int hovered;
        bool redraw;
    };
    // The view redraws only when the hovered index changes. y 60 stays in item 2 (44..64), y 70
    // enters item 3 (64..84), y 226 lies below the last item, and x 300, outside the menu, leaves
    // -1 unchanged.
    const Step steps[] = {
        {KVSPoint{100, 50}, 2, true},   {KVSPoint{150, 60}, 2, false},  {KVSPoint{150, 70}, 3, true},
        {KVSPoint{100, 226}, -1, true}, {KVSPoint{300, 70}, -1, false},
    };
    for (const Step& s : steps) {
        // Counted before each step, so only that step's invalidations are compared.
        const int redraws = view->invalidateCount;
        KVSPoint p = s.point;
        KVSButtonState b = 0;
        EXPECT_EQ(menu->onMouseMoved(p, b), kMouseHandled);
        EXPECT_EQ(menu->getHoveredItem(), s.hovered);
        EXPECT_EQ(view->invalidateCount - redraws, s.redraw ? 1 : 0);
    }
    menu->setHoveredItem(4);
    KVSPoint p{0, 0};
    KVSButtonState b = 0;
    // Leaving the menu clears the hover, and a release is not the menu's to handle.
    EXPECT_EQ(menu->onMouseExit(p, b), kMouseHandled);
    EXPECT_EQ(menu->getHoveredItem(), -1);
    EXPECT_EQ(menu->onMouseUp(p, b), kMouseNotHandled);
}

TEST_F(ZoomItems, DrawsPanelItemsSelectionAndHover) {
    // 0.2 × 10 selects item 2, whose top is 4 + 2 × 20 = 44; item 4's top is 84.
    menu->setValue(0.2); // item 2
    menu->setHoveredItem(4);
    RecordingDrawContext dc;
    menu->draw(&dc);

    // The panel is the first rectangle drawn and covers the whole laid-out menu.
    const DrawCall panel = dc.first(DrawOp::drawRect);
    EXPECT_EQ(panel.rect, (KVSRect{0, 0, 200, 228}));
    EXPECT_EQ(panel.style, kDrawFilledAndStroked);
    EXPECT_EQ(panel.lineWidth, 2.0);
    EXPECT_EQ(panel.frameColour, (KVSColour{208, 224, 238, 200}));
    EXPECT_EQ(panel.fillColour, (KVSColour{22, 23, 26, 200}));

    const auto strings = dc.callsOf(DrawOp::drawString);
    ASSERT_EQ(strings.size(), 12u); // every item, then the selected one again
    // Item 0's rect 4,4,196,24 becomes 9,3,201,23: five across and one up.
    EXPECT_EQ(strings[0].text, "70%");
    EXPECT_EQ(strings[0].rect, (KVSRect{9, 3, 201, 23})); // moved by the text inset and offset
    EXPECT_EQ(strings[0].align, kAlignLeft);
    EXPECT_EQ(strings[0].fontColour, (KVSColour{184, 184, 184, 255}));
    EXPECT_EQ(strings[0].fontName, "Arial");
    EXPECT_EQ(strings[0].fontSize, 12.0);
    // The last string is item 2's title again, in the brighter selected colour.
    EXPECT_EQ(strings[11].text, "100%");
    EXPECT_EQ(strings[11].fontColour, (KVSColour{245, 246, 249, 255}));

    const auto polygons = dc.callsOf(DrawOp::drawPolygon);
    // The filled selection polygon comes before the stroked hover outline.
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].style, kDrawFilled);
    EXPECT_EQ(polygons[0].fillColour, (KVSColour{50, 88, 141, 255}));
    EXPECT_DOUBLE_EQ(polygons[0].points.front().y, 44.0); // item 2's top edge
    EXPECT_EQ(polygons[1].style, kDrawStroked);
    EXPECT_EQ(polygons[1].frameColour, (KVSColour{208, 224, 238, 200}));
    EXPECT_DOUBLE_EQ(polygons[1].points.front().y, 84.0); // item 4's
}

TEST(KVSCustomizableOptionMenu, HeadersAreDrawnCentredAndASelectionOutsideTheMenuIsNot) {
    FakeModuleFonts fonts;
    KVSCustomizableOptionMenu menu(KVSRect{0, 0, 200, 340}, 'L');
    menu.addItem("Zoom", true, 0);
    menu.addItem("100%", false, 100);
    menu.addItem("200%", false, 200);
    menu.setVisibleRect(KVSRect{0, 0, 200, 30}); // shows the header and part of item 1
    menu.setSelectedItem(2);                     // 44..64: outside
    RecordingDrawContext dc;
    menu.draw(&dc);
    const DrawCall header = dc.first(DrawOp::drawString);
    EXPECT_EQ(header.text, "Zoom");
    EXPECT_EQ(header.align, kAlignCentre);
    // The header's text rect only moves up one pixel and keeps its x, unlike item text, which also
    // moves five across.
    EXPECT_EQ(header.rect, (KVSRect{4, 3, 196, 23}));
    EXPECT_EQ(header.fontColour, (KVSColour{210, 210, 210, 255}));
    // There are three strings, one per item, with no second pass for the selection and no polygon,
    // since item 2 lies below the 30-high visible rect.
    EXPECT_EQ(dc.count(DrawOp::drawString), 3);
    EXPECT_EQ(dc.count(DrawOp::drawPolygon), 0);
}
