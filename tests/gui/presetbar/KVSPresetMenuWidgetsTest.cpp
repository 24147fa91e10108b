// The preset menu's own widgets on their own: the list-mode switch, the information line and the
// designer photo panel. No image factory is installed in this test program, so designers are shown
// by their initials.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GuiFakes.h"
#include "PresetBarTestSupport.h"
#include "core/KVSVendor.h"
#include "core/presets/KVSPresetLists.h"
#include "gui/presetbar/KVSDesignerLogo.h"
#include "gui/presetbar/KVSPresetMenuBottomTextInfo.h"
#include "gui/presetbar/KVSPresetMenuGroupSwitch.h"
#include "platform/Messages.h"
#include "platform/ShellOpen.h"

using namespace ostrel::test;

using ostrel::platform::OpenResult;

namespace {

// Records what the widgets ask the desktop to open, answering as told.
class OpenRecorder {
public:
    // Installs a hook with ostrel::platform::setOpenHook that appends every requested target to
    // targets and answers with the given result, so a test can see what a widget asked the desktop
    // to open and how it reacts when the answer is a refusal.
    explicit OpenRecorder(OpenResult answer = OpenResult::opened) {
        ostrel::platform::setOpenHook([this, answer](const std::string& target) {
            targets.push_back(target);
            return answer;
        });
    }
    // Hands an empty function to setOpenHook on destruction, so the recording lasts only for the
    // recorder's scope.
    ~OpenRecorder() { ostrel::platform::setOpenHook({}); }
    std::vector<std::string> targets;
};

// Walks the string one sequence at a time: the lead byte gives the length (below 0x80 one byte,
// 110xxxxx two, 1110xxxx three, 11110xxx four), and each following byte must be a continuation
// byte; a tooltip cut in the middle of a character therefore fails.
bool validUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Each test shifts away the low bits and compares the top ones; for example 0xC3 >> 5 is
        // 6, binary 110, so the lead byte of é gives a length of 2.
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        // A byte that starts no sequence gives length 0, and a sequence that would run past the
        // end of the text also fails; this is how a cut in the middle of a two-byte character at
        // the end is caught.
        if (length == 0 || i + length > text.size())
            return false;
        // Masking with 0xC0 keeps the top two bits, which must be 10 for a continuation byte.
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// Fixture: the fonts exist for the widget drawing, and the 549 x 460 panel at the origin holds
// every widget rectangle used below.
class MenuWidgetTest : public ::testing::Test {
protected:
    FakeModuleFonts fonts;
    FakeViewContainer panel{KVSRect{0, 0, 549, 460}};
};

} // namespace

// Three segments across a 600-wide switch: each is 197 wide, four units in from the ends (4 to
// 597) and from top and bottom (5 to 25), with one-unit gaps at 201 to 202 and 399 to 400.
TEST_F(MenuWidgetTest, ListModeSwitchSelectsTheSegmentUnderAPress) {
    auto* sw = new KVSPresetMenuGroupSwitch(KVSRect{0, 1, 600, 29}, '[');
    panel.addControl(sw);
    EXPECT_EQ(sw->getKind(), kKindHorizontalSwitch);
    EXPECT_EQ(sw->getSegment(0), (KVSRect{4, 5, 201, 25}));
    EXPECT_EQ(sw->getSegment(1), (KVSRect{202, 5, 399, 25}));
    EXPECT_EQ(sw->getSegment(2), (KVSRect{400, 5, 597, 25}));

    FakeMouse mouse(panel);
    // changes counts the reports since the start of the test, so a case that reports nothing
    // repeats the previous count.
    struct Case {
        KVSPoint point;
        int buttons;
        int result;
        int changes; // reported so far
        double value;
    };
    // The value is the segment index divided by two: segment 1 gives 0.5, segment 2 gives 1.0. A
    // press in the gap at 201.5 is still handled but changes neither value nor count, and a right
    // press is not handled at all.
    const Case cases[] = {
        {KVSPoint{300, 15}, kButtonLeft, kMouseHandled, 1, 0.5},
        {KVSPoint{500, 15}, kButtonLeft, kMouseHandled, 2, 1.0},
        {KVSPoint{201.5, 15}, kButtonLeft, kMouseHandled, 2, 1.0}, // between two segments
        {KVSPoint{100, 15}, kButtonRight, kMouseNotHandled, 2, 1.0},
        {KVSPoint{100, 15}, kButtonLeft, kMouseHandled, 3, 0.0},
    };
    // Each press is followed by a release with no buttons, so the next case starts from a released
    // mouse.
    for (const Case& c : cases) {
        EXPECT_EQ(mouse.down(c.point, c.buttons), c.result) << c.point.x;
        mouse.up(c.point, 0);
        EXPECT_EQ(panel.listener().changeCount(), c.changes) << c.point.x;
        EXPECT_EQ(sw->getValue(), c.value) << c.point.x;
    }
    // The tag given at construction, '[', is the one that reaches the listener.
    EXPECT_EQ(panel.listener().lastChange().tag, '[');

    // setRect lays the segments out again from the new rectangle: at width 300 the third segment
    // runs from 200 to 297, still three units inside the right edge.
    sw->setRect(KVSRect{0, 1, 300, 29});
    EXPECT_EQ(sw->getSegment(2), (KVSRect{200, 5, 297, 25}));
}

// Hover is -1 both at y 2, inside the switch (top 1) but above the segments (top 5), and off the
// switch altogether.
TEST_F(MenuWidgetTest, ListModeSwitchHoverFollowsThePointer) {
    auto* sw = new KVSPresetMenuGroupSwitch(KVSRect{0, 1, 600, 29}, '[');
    panel.addControl(sw);
    FakeMouse mouse(panel);
    mouse.move(KVSPoint{500, 15}, 0);
    EXPECT_EQ(sw->getHoveredPosition(), 2);
    mouse.move(KVSPoint{300, 15}, 0);
    EXPECT_EQ(sw->getHoveredPosition(), 1);
    mouse.move(KVSPoint{300, 2}, 0); // on the switch, above the segments
    EXPECT_EQ(sw->getHoveredPosition(), -1);
    mouse.move(KVSPoint{300, 15}, 0);
    mouse.move(KVSPoint{300, 200}, 0); // off the switch
    EXPECT_EQ(sw->getHoveredPosition(), -1);
}

TEST_F(MenuWidgetTest, ListModeSwitchDrawsTheSelectionInItsListColourAndOneSeparator) {
    struct Case {
        double value;
        int hovered;
        double separatorX; // -1: none
        KVSColour stripe;
    };
    const KVSColour blue{50, 88, 141, 255}, green{49, 139, 119, 255};
    // The separator is drawn only in the gap between the two unselected segments: value 0 puts it
    // at 399, value 1 at 201, value 0.5 (middle selected) leaves none. Hovering the selected
    // segment 0 keeps it; hovering segment 2 removes it. The stripe is blue for values 0 and 0.5
    // and green for 1.0.
    const Case cases[] = {
        {0.0, -1, 399, blue}, {1.0, -1, 201, green}, {0.5, -1, -1, blue},
        {0.0, 0, 399, blue},  {0.0, 2, -1, blue},
    };
    for (const Case& c : cases) {
        KVSPresetMenuGroupSwitch sw(KVSRect{0, 1, 600, 29}, '[');
        sw.setValue(c.value);
        // The pointer is moved straight through onMouseMoved to the middle of the segment, without
        // a panel, so the hover is set before drawing.
        if (c.hovered >= 0) {
            const KVSRect& s = sw.getSegment(c.hovered);
            KVSPoint p{(s.left + s.right) / 2, 15};
            KVSButtonState b = 0;
            sw.onMouseMoved(p, b);
        }
        RecordingDrawContext dc;
        sw.draw(&dc);

        const auto lines = dc.callsOf(DrawOp::drawLine);
        if (c.separatorX < 0) {
            EXPECT_TRUE(lines.empty()) << c.value << "/" << c.hovered;
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.value << "/" << c.hovered;
            EXPECT_EQ(lines[0].from, (KVSPoint{c.separatorX, 4}));
            EXPECT_EQ(lines[0].to, (KVSPoint{c.separatorX, 26}));
        }
        // The selected segment: filled, then its lowest 3 units again in the list's colour.
        const int selected = static_cast<int>(2 * c.value + 0.5);
        const KVSRect& s = sw.getSegment(selected);
        const auto polygons = dc.callsOf(DrawOp::drawPolygon);
        ASSERT_GE(polygons.size(), 3u);
        // The last polygon drawn is the stripe and the one before it the segment fill, as the
        // expectations below require.
        const DrawCall& stripe = polygons.back();
        EXPECT_EQ(stripe.fillColour, c.stripe);
        EXPECT_EQ(stripe.clip, (KVSRect{s.left, s.bottom - 3, s.right, s.bottom}));
        EXPECT_EQ(polygons[polygons.size() - 2].fillColour, (KVSColour{101, 101, 107, 255}));
        EXPECT_EQ(dc.last(DrawOp::drawString).fontColour, (KVSColour{245, 246, 249, 255}));
    }
}

// In the default list mode the line shows the factory-preset texts and its button covers the whole
// rectangle.
TEST_F(MenuWidgetTest, InformationLineTextsAndButtonFollowTheListMode) {
    UserFolderPath path("/home/u/Documents/KorvalisAudio/User Presets/KVS Ostrel");
    auto* info = new KVSPresetMenuBottomTextInfo(KVSRect{0, 427, 549, 455}, '^');
    panel.addControl(info);
    EXPECT_STREQ(info->getButtonText(), "Factory presets are integral part of the plugin");
    EXPECT_STREQ(info->getTooltip(),
                 "Factory presets are integral part of the plugin and they are NOT stored as files");
    EXPECT_EQ(info->getButtonRect(), (KVSRect{0, 427, 549, 455}));

    // List mode 2 switches to the user-folder texts, and the tooltip becomes the folder path.
    info->setListMode(2);
    EXPECT_STREQ(info->getButtonText(), "Show folder in file manager");
    EXPECT_STREQ(info->getTooltip(), userPresetFolder);
    // The place of the switch's middle segment.
    EXPECT_EQ(info->getButtonRect(), (KVSRect{185, 431, 365, 451}));
    // The button is placed again from the new rectangle: at width 400 it runs from 135 to 265,
    // four units inside top and bottom (277 to 297).
    info->setRect(KVSRect{0, 273, 400, 301});
    EXPECT_EQ(info->getButtonRect(), (KVSRect{135, 277, 265, 297}));

    // With an empty folder path, updateText puts the error text in the tooltip instead of a path.
    UserFolderPath none("");
    info->updateText();
    EXPECT_STREQ(info->getTooltip(), "Error while locating the preset file");
}

TEST_F(MenuWidgetTest, InformationLineCutsALongPathOnACharacterBoundary) {
    // One slash plus 511 two-byte characters gives 1 + 1022 = 1023 bytes.
    std::string longPath = "/";
    for (int i = 0; i < 511; ++i)
        longPath += "\xC3\xA9"; // é: 1023 bytes in all, the most the path holds
    UserFolderPath path(longPath);
    KVSPresetMenuBottomTextInfo info(KVSRect{0, 427, 549, 455}, '^');
    info.setListMode(2);
    EXPECT_EQ(std::string(info.getInfoText()), longPath);
    // The tooltip holds 511 bytes: the slash and 255 whole characters.
    const std::string tooltip = info.getTooltip();
    // 511 bytes is the slash plus 255 whole two-byte characters (1 + 510), while the info text
    // keeps all 1023 bytes.
    EXPECT_EQ(tooltip.size(), 511u);
    EXPECT_TRUE(validUtf8(tooltip));
}

// A right press returns kMouseHandledNoMoreEvents and reports nothing; a left press in the factory
// list mode reports with tag '^' but opens nothing.
TEST_F(MenuWidgetTest, InformationLinePressOpensTheUserFolderOnlyInTheUserList) {
    UserFolderPath path("/home/u/Documents/KorvalisAudio/User Presets/KVS Ostrel");
    auto* info = new KVSPresetMenuBottomTextInfo(KVSRect{0, 427, 549, 455}, '^');
    panel.addControl(info);
    std::vector<std::pair<std::string, std::string>> boxes; // text, title
    ostrel::platform::setMessageBoxHook(
        [&](const std::string& text, const std::string& title) { boxes.emplace_back(text, title); });
    FakeMouse mouse(panel);

    OpenRecorder opened;
    EXPECT_EQ(mouse.down(KVSPoint{100, 440}, kButtonRight), kMouseHandledNoMoreEvents);
    EXPECT_EQ(panel.listener().changeCount(), 0);
    EXPECT_EQ(mouse.down(KVSPoint{100, 440}, kButtonLeft), kMouseHandled);
    mouse.up(KVSPoint{100, 440}, 0);
    EXPECT_EQ(panel.listener().changeCount(), 1);
    EXPECT_EQ(panel.listener().lastChange().tag, '^');
    EXPECT_TRUE(opened.targets.empty());

    // Without an action of the bar: the folder opens, a failure in a platform message box.
    info->setListMode(2);
    // In the user list mode a left press both opens userPresetFolder through the hook and reports,
    // which raises the count to 2.
    mouse.down(KVSPoint{100, 440}, kButtonLeft);
    mouse.up(KVSPoint{100, 440}, 0);
    EXPECT_EQ(opened.targets, (std::vector<std::string>{userPresetFolder}));
    EXPECT_EQ(panel.listener().changeCount(), 2);
    EXPECT_TRUE(boxes.empty());
    {
        // For this block the recorder answers noApplication; the failure shows one message box
        // with the error as text and the folder as title.
        OpenRecorder refused(OpenResult::noApplication);
        mouse.down(KVSPoint{100, 440}, kButtonLeft);
        mouse.up(KVSPoint{100, 440}, 0);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Could not open user's preset folder");
    EXPECT_EQ(boxes[0].second, userPresetFolder);
    // Clearing the hook keeps it from writing into boxes, a local captured by reference, after the
    // test ends.
    ostrel::platform::setMessageBoxHook({});

    // With the bar's action: that instead.
    int actions = 0;
    // Once an open-folder action is set, a press calls it instead of the desktop hook; actions
    // counts the calls.
    info->setOpenFolderAction([&] { ++actions; });
    mouse.down(KVSPoint{100, 440}, kButtonLeft);
    mouse.up(KVSPoint{100, 440}, 0);
    EXPECT_EQ(actions, 1);
}

TEST_F(MenuWidgetTest, InformationLineButtonLightsWhileHovered) {
    UserFolderPath path("/p");
    auto* info = new KVSPresetMenuBottomTextInfo(KVSRect{0, 427, 549, 455}, '^');
    panel.addControl(info);
    info->setListMode(2);
    const KVSRect b = info->getButtonRect();

    RecordingDrawContext idle;
    info->draw(&idle);
    const auto lines = idle.callsOf(DrawOp::drawLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (KVSPoint{b.right, b.top + 3}));
    EXPECT_EQ(lines[1].from, (KVSPoint{b.left - 1, b.top + 3}));
    EXPECT_EQ(idle.count(DrawOp::drawString), 1);

    FakeMouse mouse(panel);
    // x 10 lies left of the button (185 to 365) but on the line, so the hover flag belongs to the
    // whole line.
    mouse.move(KVSPoint{10, 440}, 0);
    EXPECT_TRUE(info->isLineHovered());
    RecordingDrawContext lit;
    info->draw(&lit);
    EXPECT_EQ(lit.count(DrawOp::drawLine), 0);
    EXPECT_EQ(lit.last(DrawOp::drawString).fontColour, (KVSColour{245, 246, 249, 255}));
    EXPECT_EQ(lit.last(DrawOp::drawString).rect, b);
    mouse.move(KVSPoint{10, 10}, 0);
    EXPECT_FALSE(info->isLineHovered());
}

// makeInitials takes the first character of each of up to three words, each followed by a dot;
// runs of spaces are skipped, multi-byte UTF-8 characters are copied whole, and a lead byte whose
// continuation is missing is taken alone. The output buffer is kInitialsSize long.
TEST(KVSDesignerLogo, InitialsAreTheFirstCharactersOfUpToThreeWords) {
    struct Case {
        const char* name;
        const char* initials;
    };
    const Case cases[] = {
        {"Guest Designer One", "G.D.O."},
        {"Single", "S."},
        {"", ""},
        {"  two   words ", "t.w."},
        {"A B C D", "A.B.C."},
        {"\xC3\x89mile Zola", "\xC3\x89.Z."},
        {"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB5", "\xE6\x97\xA5.\xF0\x9F\x8E\xB5."},
        {"\xC3 broken", "\xC3.b."}, // a lead byte without its continuation counts alone
    };
    for (const Case& c : cases) {
        char out[KVSDesignerLogo::kInitialsSize];
        KVSDesignerLogo::makeInitials(c.name, out);
        EXPECT_STREQ(out, c.initials) << c.name;
    }
}

// The fake engine makes the panel and records each address it is asked to open in openedAddresses.
TEST_F(MenuWidgetTest, PhotoPanelShowsTheDesignerAndOpensTheLinkFromThePhoto) {
    // The menu's menuPanel, made by the editor's engine, which is asked to open the link.
    FakeEngine engine;
    std::unique_ptr<KVSViewContainer> shown(engine.createViewContainer(KVSRect{0, 0, 549, 460}));
    auto& menuPanel = static_cast<FakeViewContainer&>(*shown);
    engine.addViewContainer(&menuPanel);
    auto* logo = new KVSDesignerLogo(KVSRect{0, 285, 200, 425}, 'h');
    menuPanel.addControl(logo);
    // The photo is 120 x 120, centred across the 200-wide widget (40 to 160) and ten units inside
    // its top and bottom (295 to 415).
    EXPECT_EQ(logo->getPhotoRect(), (KVSRect{40, 295, 160, 415}));
    EXPECT_STREQ(logo->getTooltip(), "Click on the photo to get more info about preset's designer");

    // No designer: the menuPanel only.
    RecordingDrawContext empty;
    logo->draw(&empty);
    EXPECT_EQ(empty.count(DrawOp::drawString), 0);
    // With no designer, no initials are drawn and the link is empty.
    EXPECT_EQ(empty.count(DrawOp::drawLine), 3); // left, bottom, right: the top stays open
    EXPECT_STREQ(logo->getLink(), "");

    // setDesigner(0) takes designer 0's entry, the same one getPresetDesignerInfo fills in, so
    // both links match.
    logo->setDesigner(0);
    KVSDesignerInfo info = {};
    getPresetDesignerInfo(0, &info);
    EXPECT_STREQ(logo->getLink(), info.link);
    RecordingDrawContext named;
    logo->draw(&named);
    ASSERT_EQ(named.count(DrawOp::drawString), 1);
    // With no image factory, the initials made from the designer's name are drawn over the photo
    // rectangle.
    const DrawCall initials = named.first(DrawOp::drawString);
    char expected[KVSDesignerLogo::kInitialsSize];
    KVSDesignerLogo::makeInitials(info.name, expected);
    EXPECT_EQ(initials.text, expected);
    EXPECT_EQ(initials.rect, logo->getPhotoRect());
    EXPECT_EQ(initials.fontName, "Comic Sans MS");
    EXPECT_EQ(initials.fontSize, 32.0);
    EXPECT_EQ(initials.fontColour, (KVSColour{245, 242, 219, 255}));

    FakeMouse mouse(menuPanel);
    // While the photo is hovered, a translucent rectangle is drawn over it as the last rectangle.
    mouse.move(KVSPoint{100, 350}, 0);
    EXPECT_TRUE(logo->isPhotoHovered());
    RecordingDrawContext veiled;
    logo->draw(&veiled);
    EXPECT_EQ(veiled.last(DrawOp::drawRect).rect, logo->getPhotoRect());
    EXPECT_EQ(veiled.last(DrawOp::drawRect).fillColour, (KVSColour{156, 203, 255, 50}));

    // A press and release on the photo opens info.link through the engine, reports nothing and
    // leaves the outside flag false.
    mouse.down(KVSPoint{100, 350}, kButtonLeft);
    mouse.up(KVSPoint{100, 350}, 0);
    EXPECT_EQ(engine.openedAddresses, (std::vector<std::string>{info.link}));
    EXPECT_EQ(menuPanel.listener().changeCount(), 0);
    EXPECT_FALSE(logo->getClickedOutside());

    // Beside the photo: the menu is asked to close.
    mouse.down(KVSPoint{10, 300}, kButtonLeft);
    // The outside flag and the report both come from the press itself, before any release.
    EXPECT_TRUE(logo->getClickedOutside());
    EXPECT_EQ(menuPanel.listener().changeCount(), 1);
    EXPECT_EQ(menuPanel.listener().lastChange().tag, 'h');
    mouse.up(KVSPoint{10, 300}, 0);

    // With designer -1 a press on the photo opens nothing, so only the earlier address is
    // recorded.
    logo->setDesigner(-1);
    mouse.down(KVSPoint{100, 350}, kButtonLeft);
    mouse.up(KVSPoint{100, 350}, 0);
    EXPECT_EQ(engine.openedAddresses.size(), 1u);
}
