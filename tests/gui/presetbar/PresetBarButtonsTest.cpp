// The bar's own-drawn buttons on their own: presses by button, the hold countdown, their figures
// and what they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "GuiFakes.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/presetbar/ABCompPresetBarControl.h"
#include "gui/presetbar/ABCopyPresetBarControl.h"
#include "gui/presetbar/KVSConfigMenu2waySwitch.h"
#include "gui/presetbar/PresetBarConfigMenuButton.h"
#include "gui/presetbar/PresetBarLabelButton.h"
#include "gui/presetbar/PresetBarNameControl.h"
#include "gui/presetbar/PresetBarNudgeControl.h"
#include "gui/presetbar/PresetBarScaleCornerControl.h"
#include "gui/presetbar/PresetBarScaleOptionMenu.h"
#include "gui/presetbar/PresetBarUndoRedoControl.h"

using namespace ostrel::test;

namespace {

// show adds a widget to the container and returns it with its own type; press sends a mouse-down
// straight to the widget's FakeView and returns that handler's result; middle is the centre of the
// rectangle; reports counts the listener's changes.
class PresetBarButtons : public ::testing::Test {
protected:
    // Shows the widget in the stand-alone container and answers it.
    template <class W>
    W* show(W* widget) {
        container.addControl(widget);
        return widget;
    }
    FakeView* view(KVSBaseControl* widget) { return FakeViewContainer::viewOf(widget); }
    // No release follows, so a pressed state lasts until the next press or the hold countdown
    // clears it.
    int press(KVSBaseControl* widget, KVSPoint point, int buttons) {
        return view(widget)->toolkitMouseDown(point, buttons);
    }
    KVSPoint middle(KVSBaseControl* widget) {
        const KVSRect& r = widget->getRect();
        return KVSPoint{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
    }
    int reports() { return container.listener().changeCount(); }

    FakeModuleFonts fonts;
    FakeViewContainer container{KVSRect{0, 0, 600, 60}};
};

// A tolerance of 1e-9 is used because figure points such as 82.2 are fractions.
void expectPoint(const KVSPoint& a, const KVSPoint& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}

} // namespace

// A right press: the name field and the A/B widgets leave it to others (2), a text button takes
// it (1); none changes its value or reports.
TEST_F(PresetBarButtons, RightClicksChangeNothing) {
    struct Case {
        KVSBaseControl* widget;
        int result;
    };
    const Case cases[] = {
        {show(new PresetBarNameControl(KVSRect{128, 3, 366, 23}, '.')), kMouseNotHandled},
        {show(new ABCompPresetBarControl(KVSRect{186, 25, 246, 53}, 'b')), kMouseNotHandled},
        {show(new ABCopyPresetBarControl(KVSRect{248, 25, 308, 53}, 'c')), kMouseNotHandled},
        {show(new PresetBarLabelButton(KVSRect{0, 25, 60, 53}, '4', "Save", gFontBarArial14)), kMouseHandled},
    };
    // Each widget's value is compared before and after the right press, and isPressed must stay
    // false; the cast needs every widget in the list to derive from PresetBarBasicControl.
    for (const Case& c : cases) {
        const double value = c.widget->getValue();
        EXPECT_EQ(press(c.widget, middle(c.widget), kButtonRight), c.result) << c.widget->getTag();
        EXPECT_EQ(c.widget->getValue(), value);
        EXPECT_FALSE(static_cast<PresetBarBasicControl*>(c.widget)->isPressed());
    }
    EXPECT_EQ(reports(), 0);
}

// Each left press flips the value, 0 to 1 and back to 0, and reports the new value; the first
// press also starts the hold countdown at 30.
TEST_F(PresetBarButtons, TextButtonsToggleAndReportEveryPress) {
    auto* save = show(new PresetBarLabelButton(KVSRect{0, 25, 60, 53}, '4', "Save", gFontBarArial14));
    EXPECT_EQ(press(save, middle(save), kButtonLeft), kMouseHandled);
    EXPECT_EQ(save->getValue(), 1.0);
    EXPECT_TRUE(save->isPressed());
    EXPECT_EQ(save->getHoldCountdown(), 30);
    press(save, middle(save), kButtonLeft);
    EXPECT_EQ(save->getValue(), 0.0);
    const std::vector<ListenerEvent> changes = container.listener().changes();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].tag, '4');
    EXPECT_EQ(changes[0].value, 1.0);
    EXPECT_EQ(changes[1].value, 0.0);
}

// A press or an exit highlight goes after 30 idle ticks even when no further event comes.
TEST_F(PresetBarButtons, HoldCountdown) {
    // Enter followed by a press sets both hovered and pressed; 29 ticks keep both, the 30th clears
    // both and leaves the countdown at 0, and further ticks keep it at 0.
    auto* copy = show(new PresetBarLabelButton(KVSRect{62, 25, 122, 53}, 'A', "Copy", gFontBarArial14));
    view(copy)->toolkitMouseEnter(middle(copy), 0);
    press(copy, middle(copy), kButtonLeft);
    EXPECT_TRUE(copy->isPressed() && copy->isHovered());
    for (int tick = 1; tick < 30; ++tick)
        copy->serveHoldCountdown();
    EXPECT_TRUE(copy->isPressed() && copy->isHovered());
    copy->serveHoldCountdown();
    EXPECT_FALSE(copy->isPressed() || copy->isHovered());
    EXPECT_EQ(copy->getHoldCountdown(), 0);
    copy->serveHoldCountdown();
    EXPECT_EQ(copy->getHoldCountdown(), 0);
    // Enter stops the countdown that an exit started.
    view(copy)->toolkitMouseExit(middle(copy), 0);
    // An exit starts the countdown again at 30, and a later enter sets it to 0.
    EXPECT_EQ(copy->getHoldCountdown(), 30);
    view(copy)->toolkitMouseEnter(middle(copy), 0);
    EXPECT_EQ(copy->getHoldCountdown(), 0);
}

// With a 60 x 28 control the highlight is 52 x 20, drawn only while hovered.
TEST_F(PresetBarButtons, HighlightOnlyWhileHovered) {
    auto* paste = show(new PresetBarLabelButton(KVSRect{124, 25, 184, 53}, 'C', "Paste", gFontBarArial14));
    // The background is inset four units on every side: 124 + 4 = 128, 184 - 4 = 180, 25 + 4 = 29,
    // 53 - 4 = 49. The text rectangle is the control moved up one unit (24 to 52).
    EXPECT_EQ(paste->getBackgroundRect(), (KVSRect{128, 29, 180, 49}));
    RecordingDrawContext dc;
    paste->draw(&dc);
    EXPECT_EQ(dc.count(DrawOp::drawPolygon), 0);
    EXPECT_EQ(dc.last(DrawOp::drawString).text, "Paste");
    EXPECT_EQ(dc.last(DrawOp::drawString).fontColour, (KVSColour{184, 184, 184, 255}));
    EXPECT_EQ(dc.last(DrawOp::drawString).rect, (KVSRect{124, 24, 184, 52}));
    // Hovered, two polygons are drawn: an opaque fill, then a translucent one; the first point
    // lies four units right of the background's left edge. The text gets lighter when hovered and
    // lighter still when pressed.
    view(paste)->toolkitMouseEnter(middle(paste), 0);
    dc.clear();
    paste->draw(&dc);
    const std::vector<DrawCall> polygons = dc.callsOf(DrawOp::drawPolygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].fillColour, (KVSColour{44, 44, 47, 255}));
    EXPECT_EQ(polygons[1].fillColour, (KVSColour{101, 101, 107, 100}));
    expectPoint(polygons[0].points.front(), KVSPoint{132, 29}, "starts at the top-left arc");
    EXPECT_EQ(dc.last(DrawOp::drawString).fontColour, (KVSColour{219, 219, 219, 255}));
    press(paste, middle(paste), kButtonLeft);
    dc.clear();
    paste->draw(&dc);
    EXPECT_EQ(dc.last(DrawOp::drawString).fontColour, (KVSColour{250, 250, 250, 255}));
}

TEST_F(PresetBarButtons, NudgeArrowsAndHotRectangles) {
    auto* nudge = show(new PresetBarNudgeControl(KVSRect{62, -1, 122, 27}, '0'));
    // The hot rectangles are 20 x 20 and meet at the middle, 92; together they run from 72 to 112,
    // with y from 3 to 23.
    EXPECT_EQ(nudge->getLeftHotRect(), (KVSRect{72, 3, 92, 23}));
    EXPECT_EQ(nudge->getRightHotRect(), (KVSRect{92, 3, 112, 23}));
    // The outline has eight points and closes on itself, the last point repeating the first.
    const KVSPoint left[8] = {{75, 13},     {82.2, 6.6},  {82.2, 9.8},  {85.8, 9.8},
                              {85.8, 16.2}, {82.2, 16.2}, {82.2, 19.4}, {75, 13}};
    for (int i = 0; i < 8; ++i) {
        expectPoint(nudge->getLeftArrow()[i], left[i], "left arrow");
        // The right arrow mirrors it around the middle (92), one unit further out each side.
        expectPoint(nudge->getRightArrow()[i], KVSPoint{184 - left[i].x, left[i].y}, "right arrow");
    }
    // Presses: left 0, right 1, elsewhere the previous value again; each reported.
    press(nudge, KVSPoint{100, 10}, kButtonLeft);
    // A press at x 100 falls in the right hot rectangle: value 1 and right pressed.
    EXPECT_EQ(nudge->getValue(), 1.0);
    EXPECT_TRUE(nudge->isRightPressed());
    // A double click in the left hot rectangle is taken as a press: value 0, and only left is
    // pressed.
    press(nudge, KVSPoint{80, 10}, kDoubleClick);
    EXPECT_EQ(nudge->getValue(), 0.0);
    EXPECT_TRUE(nudge->isLeftPressed() && !nudge->isRightPressed());
    // A press outside both hot rectangles keeps the previous value and clears both pressed flags,
    // yet still reports, which makes three reports.
    press(nudge, KVSPoint{63, 0}, kButtonLeft);
    EXPECT_EQ(nudge->getValue(), 0.0);
    EXPECT_FALSE(nudge->isLeftPressed() || nudge->isRightPressed());
    EXPECT_EQ(reports(), 3);
    press(nudge, KVSPoint{100, 10}, kButtonRight);
    EXPECT_EQ(reports(), 3);
    // Hover follows the arrow under the pointer.
    view(nudge)->toolkitMouseMoved(KVSPoint{100, 10}, 0);
    // Moving over the right hot rectangle sets only the right hover flag.
    EXPECT_TRUE(nudge->isRightHovered() && !nudge->isLeftHovered());
    RecordingDrawContext dc;
    nudge->draw(&dc);
    const std::vector<DrawCall> polygons = dc.callsOf(DrawOp::drawPolygon);
    // The last arrow drawn uses the full colour and has the eight outline points; the one before
    // it is drawn in the dimmer, translucent colour.
    ASSERT_EQ(polygons.size(), 4u); // the hover highlight (twice), then the two arrows
    EXPECT_EQ(polygons[2].fillColour, (KVSColour{127, 127, 124, 200}));
    EXPECT_EQ(polygons[3].fillColour, (KVSColour{187, 187, 184, 255}));
    EXPECT_EQ(polygons[3].points.size(), 8u);
    view(nudge)->toolkitMouseExit(KVSPoint{200, 10}, 0);
    EXPECT_FALSE(nudge->isRightHovered() || nudge->isHovered());
}

TEST_F(PresetBarButtons, UndoRedoFigures) {
    auto* undo = show(new PresetBarUndoRedoControl(KVSRect{310, 25, 370, 53}, 'a'));
    // Each hot rectangle is 30 wide and reaches one unit past the control's edges (309 and 371),
    // with a two-unit gap from 339 to 341; each glyph rectangle is 52 x 20.
    EXPECT_EQ(undo->getLeftHotRect(), (KVSRect{309, 25, 339, 53}));
    EXPECT_EQ(undo->getRightHotRect(), (KVSRect{341, 25, 371, 53}));
    EXPECT_EQ(undo->getUndoGlyphRect(), (KVSRect{303, 29, 355, 49}));
    EXPECT_EQ(undo->getRedoGlyphRect(), (KVSRect{325, 29, 377, 49}));
    RecordingDrawContext dc;
    undo->draw(&dc);
    // Each glyph: the circle three times through clips, then its arrowhead.
    const std::vector<DrawCall> circles = dc.callsOf(DrawOp::drawEllipse);
    // Each glyph draws its circle three times, each through a different clip, so two glyphs give
    // six ellipses. The first is 12 x 12 at 323 to 335, centred at x 329, where the clip of the
    // second one begins.
    ASSERT_EQ(circles.size(), 6u);
    EXPECT_EQ(circles[0].rect, (KVSRect{323, 33, 335, 45}));
    EXPECT_EQ(circles[1].clip.left, 329.0) << "undo's gap is on the left";
    EXPECT_EQ(circles[4].clip.right, 351.0) << "redo's gap is on the right";
    const std::vector<DrawCall> heads = dc.callsOf(DrawOp::drawPolygon);
    // One arrowhead per glyph: undo's begins at x 322, one unit left of its circle, and redo's at
    // x 358.
    ASSERT_EQ(heads.size(), 2u);
    expectPoint(heads[0].points[0], KVSPoint{322, 39}, "undo head");
    expectPoint(heads[1].points[0], KVSPoint{358, 39}, "redo head");
    // The clip is given back.
    EXPECT_EQ(dc.last(DrawOp::setClipRect).rect, (KVSRect{-10000, -10000, 10000, 10000}));
}

// A repaint of only part of the widget (here a strip above the glyphs' middle): the circle's clips
// stay inside the repainted part, those that miss it are empty, and the clip is given back.
TEST_F(PresetBarButtons, UndoRedoCirclesStayInsideAPartialRepaint) {
    auto* undo = show(new PresetBarUndoRedoControl(KVSRect{310, 25, 370, 53}, 'a'));
    const KVSRect strip{300, 25, 380, 30};
    // The context starts with the strip as its clip, so the widget has to intersect its own clips
    // with that strip.
    RecordingDrawContext dc(strip);
    undo->draw(&dc);
    const std::vector<DrawCall> circles = dc.callsOf(DrawOp::drawEllipse);
    ASSERT_EQ(circles.size(), 6u);
    for (const DrawCall& circle : circles) {
        const KVSRect& c = circle.clip;
        // A clip with zero width or height counts as empty and may lie anywhere.
        const bool empty = c.width() == 0.0 || c.height() == 0.0;
        EXPECT_TRUE(empty || (c.left >= strip.left && c.top >= strip.top && c.right <= strip.right &&
                              c.bottom <= strip.bottom))
            << c.left << " " << c.top << " " << c.right << " " << c.bottom;
    }
    // After drawing, the clip is the strip again, not the large default seen in the previous test.
    EXPECT_EQ(dc.last(DrawOp::setClipRect).rect, strip);
}

TEST_F(PresetBarButtons, NameFieldShortensAndMarks) {
    auto* name = show(new PresetBarNameControl(KVSRect{128, 3, 366, 23}, '.'));
    EXPECT_STREQ(name->getText(), "Default");
    // The text rectangle is inset 15 units on the left and right (143 to 351).
    EXPECT_EQ(name->getTextRect(), (KVSRect{143, 3, 351, 23}));
    RecordingDrawContext dc;
    name->draw(&dc);
    EXPECT_EQ(dc.first(DrawOp::drawString).text, "Default");
    EXPECT_EQ(dc.first(DrawOp::drawString).fontColour, (KVSColour{0, 0, 0, 255}));
    // Down triangle while the menu is closed.
    expectPoint(dc.last(DrawOp::drawPolygon).points[2], KVSPoint{357, 17}, "down");

    // Thirty wide letters plus " *" do not fit in the 208-wide text rectangle; the modified mark,
    // value 1 (menu open) and hover are all set before drawing.
    name->setText("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM *");
    name->setModifiedMark(true);
    name->setValue(1.0);
    view(name)->toolkitMouseEnter(middle(name), 0);
    dc.clear();
    name->draw(&dc);
    const std::string shown = dc.first(DrawOp::drawString).text;
    EXPECT_NE(shown.find("..."), std::string::npos) << shown;
    // draw also writes the shortened text back, so getText afterwards returns what was shown.
    EXPECT_EQ(std::string(name->getText()), shown) << "shortened in place";
    EXPECT_EQ(dc.first(DrawOp::drawString).fontColour, (KVSColour{100, 60, 60, 255}));
    // Up triangle while open, drawn again white under the pointer.
    const std::vector<DrawCall> triangles = dc.callsOf(DrawOp::drawPolygon);
    ASSERT_EQ(triangles.size(), 3u); // the field, the triangle, the hovered triangle
    // The open menu's triangle has its third point at y 9, against 17 while closed.
    expectPoint(triangles[1].points[2], KVSPoint{357, 9}, "up");
    EXPECT_EQ(triangles[2].fillColour, (KVSColour{255, 255, 255, 255}));
}

TEST_F(PresetBarButtons, ABWidgets) {
    auto* ab = show(new ABCompPresetBarControl(KVSRect{186, 25, 246, 53}, 'b'));
    // The frame rectangle is inset four units on the left and right and five at top and bottom.
    EXPECT_EQ(ab->getFrameRect(), (KVSRect{190, 30, 242, 48}));
    RecordingDrawContext dc;
    ab->draw(&dc);
    std::vector<DrawCall> texts = dc.callsOf(DrawOp::drawString);
    // Of the four strings the last is "A", drawn bright while the value is 0; after a press the
    // value is 1 and the last string drawn is "B".
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3].text, "A");
    EXPECT_EQ(texts[3].fontColour, (KVSColour{250, 250, 250, 255}));
    press(ab, middle(ab), kButtonLeft);
    EXPECT_EQ(ab->getValue(), 1.0);
    dc.clear();
    ab->draw(&dc);
    EXPECT_EQ(dc.last(DrawOp::drawString).text, "B");

    // The copy widget draws two letters, "AB", with the arrow's point 0 to the right of point 1;
    // setCopiesFromA(false) swaps them to "BA".
    auto* copy = show(new ABCopyPresetBarControl(KVSRect{248, 25, 308, 53}, 'c'));
    dc.clear();
    copy->draw(&dc);
    texts = dc.callsOf(DrawOp::drawString);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text + texts[1].text, "AB");
    EXPECT_GT(copy->getArrow()[0].x, copy->getArrow()[1].x) << "the tip points right";
    copy->setCopiesFromA(false);
    dc.clear();
    copy->draw(&dc);
    texts = dc.callsOf(DrawOp::drawString);
    EXPECT_EQ(texts[0].text + texts[1].text, "BA");
}

TEST_F(PresetBarButtons, ConfigButtonLinesLightWhileOpen) {
    auto* config = show(new PresetBarConfigMenuButton(KVSRect{520, -1, 550, 27}, 'O'));
    RecordingDrawContext dc;
    config->draw(&dc);
    const std::vector<DrawCall> lines = dc.callsOf(DrawOp::drawLine);
    // Three horizontal lines, 14 long, from x 528 to 542: the middle one at y 13 is drawn first,
    // then 9 and 17; value 1 draws them in the lighter colour.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from, (KVSPoint{528, 13}));
    EXPECT_EQ(lines[0].to, (KVSPoint{542, 13}));
    EXPECT_EQ(lines[1].from.y, 9.0);
    EXPECT_EQ(lines[2].from.y, 17.0);
    EXPECT_EQ(lines[0].frameColour, (KVSColour{184, 184, 184, 255}));
    config->setValue(1.0);
    dc.clear();
    config->draw(&dc);
    EXPECT_EQ(dc.first(DrawOp::drawLine).frameColour, (KVSColour{250, 250, 250, 255}));
}

TEST_F(PresetBarButtons, ZoomButtonHaloWhileItsMenuIsOpen) {
    auto* zoom = show(new PresetBarScaleMenuButton(KVSRect{0, -1, 60, 27}, 'L', "100%"));
    RecordingDrawContext dc;
    zoom->draw(&dc);
    EXPECT_EQ(dc.count(DrawOp::drawString), 1);
    zoom->setValue(1.0);
    dc.clear();
    zoom->draw(&dc);
    const std::vector<DrawCall> texts = dc.callsOf(DrawOp::drawString);
    // Closed, the button draws its text once; open, it draws 17 strings: first halo copies in a
    // faint colour, the first one two units to the right, and last the text itself in its own
    // rectangle in the light colour.
    ASSERT_EQ(texts.size(), 17u);
    EXPECT_EQ(texts[0].rect, (KVSRect{2, -1, 62, 27}));
    EXPECT_EQ(texts[0].fontColour, (KVSColour{208, 224, 238, 30}));
    EXPECT_EQ(texts[16].rect, (KVSRect{0, -1, 60, 27}));
    EXPECT_EQ(texts[16].fontColour, (KVSColour{250, 250, 250, 255}));
}

TEST_F(PresetBarButtons, CornerDrawsAndIgnoresTheMouse) {
    auto* corner = show(new PresetBarScaleCornerControl(KVSRect{529, 34, 549, 54}, 'L', "100%"));
    // A left press is handled but reports nothing; the drawing is one polygon and six lines, from
    // the bottom-left corner (529, 54) to the bottom-right one (549, 54).
    EXPECT_EQ(press(corner, middle(corner), kButtonLeft), kMouseHandled);
    EXPECT_EQ(reports(), 0);
    RecordingDrawContext dc;
    corner->draw(&dc);
    EXPECT_EQ(dc.count(DrawOp::drawPolygon), 1);
    const std::vector<DrawCall> strokes = dc.callsOf(DrawOp::drawLine);
    ASSERT_EQ(strokes.size(), 6u);
    EXPECT_EQ(strokes[0].from, (KVSPoint{529, 54}));
    EXPECT_EQ(strokes[5].to, (KVSPoint{549, 54}));
}

TEST_F(PresetBarButtons, ZoomMenuSeparators) {
    PresetBarScaleOptionMenu menu(KVSRect{0, 0, 200, 340}, 'L');
    for (const char* title : {"70%", "85%", "100%", "125%", "150%", "175%", "200%", "250%", "Increase 5%",
                              "Decrease 5%", "Close"})
        menu.addItem(title, false, 0);
    RecordingDrawContext dc;
    menu.draw(&dc);
    const std::vector<DrawCall> lines = dc.callsOf(DrawOp::drawLine);
    // Eleven items in a 340-tall menu give two separators, each spanning the full width from 0 to
    // 200, at y 164 and 204.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (KVSPoint{0, 164}));
    EXPECT_EQ(lines[1].from, (KVSPoint{0, 204}));
    EXPECT_EQ(lines[1].to, (KVSPoint{200, 204}));
}

TEST_F(PresetBarButtons, TwoWaySwitchShowsTheSelectedOption) {
    auto* hints =
        show(new KVSConfigMenu2waySwitch(KVSRect{74.5, 9, 474.5, 37}, 'I', "Hints:", "Hide", "Show"));
    // With value 1 the last string drawn is "Show", in the light colour; no part is hovered until
    // the pointer moves, and at x 300 the hovered part is kHoverLeft.
    hints->setValue(1.0);
    RecordingDrawContext dc;
    hints->draw(&dc);
    const DrawCall last = dc.last(DrawOp::drawString);
    EXPECT_EQ(last.text, "Show");
    EXPECT_EQ(last.fontColour, (KVSColour{245, 246, 249, 255}));
    EXPECT_EQ(hints->getHoveredPart(), -1);
    view(hints)->toolkitMouseMoved(KVSPoint{300, 20}, 0);
    EXPECT_EQ(hints->getHoveredPart(), KVSConfigMenu2waySwitch::kHoverLeft);
}
