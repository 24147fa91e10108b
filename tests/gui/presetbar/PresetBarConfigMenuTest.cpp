// The configuration menu: its layout, the two pages and the notices 107 to 110, hints, the
// manual and the version text.
#include <gtest/gtest.h>

#include <string>

#include "PresetBarTestSupport.h"
#include "core/KVSParameterIds.h"
#include "core/KVSSettingsStore.h"
#include "core/KVSStartupSettings.h"
#include "gui/presetbar/KVSConfigMenu2waySwitch.h"
#include "gui/presetbar/KVSConfigMenuExitButton.h"
#include "gui/presetbar/KVSConfigMenuGroupSwitch.h"
#include "gui/presetbar/KVSConfigMenuKickButton.h"
#include "gui/presetbar/KVSConfigPluginInfoText.h"
#include "gui/presetbar/KVSPluginVersion.h"
#include "gui/presetbar/PresetBarConfigMenu.h"
#include "gui/presetbar/PresetBarConfigMenuButton.h"
#include "platform/SettingsStore.h"
#include "platform/ShellOpen.h"

using namespace ostrel::test;

namespace {

class ConfigMenu : public BarFixture {
protected:
    // Returns the bar's configuration menu by reference, so it needs the fixture's bar to exist,
    // which holds from SetUp to TearDown.
    PresetBarConfigMenu& menu() { return *bar->configMenu; }
    // The overlay is cast to the test engine's FakeViewContainer so tests can read its widgets,
    // its attached state and its node's view size.
    FakeViewContainer* overlay() { return static_cast<FakeViewContainer*>(bar->configMenuOverlay); }
    // Tests compare this size with fullRect or headerRect to see whether the overlay shrank to the
    // header row.
    KVSRect overlaySize() { return overlay()->node()->viewSize; }
    // Presses the centre of a page switch segment; for segment 1, {275, 5, 545, 25}, that is the
    // point (410, 15).
    void choosePage(int page) {
        const KVSRect s = menu().pageSwitch->getSegment(page);
        clickAt(menu().pageSwitch, KVSPoint{(s.left + s.right) / 2.0, (s.top + s.bottom) / 2.0});
    }
};

} // namespace

TEST_F(ConfigMenu, LayoutInTheOverlay) {
    // The header is the 29-unit strip from 52 to 81 that holds the page switch; the full menu runs
    // 454 units, from 52 to 506.
    EXPECT_EQ(menu().fullRect, (KVSRect{0, 52, 549, 506}));
    EXPECT_EQ(menu().headerRect, (KVSRect{0, 52, 549, 81}));
    struct Expected {
        KVSBaseControl* widget;
        int tag;
        KVSRect rect;
    };
    // Listed in the overlay's widget order; the exit area and the version text share tag 'O', and
    // clicks on either close the menu.
    const Expected expected[] = {
        {menu().pageSwitch, 'N', {0, 1, 549, 29}},          {menu().exitArea, 'O', {0, 176, 549, 454}},
        {menu().manualButton, 'G', {74.5, 51, 474.5, 79}},  {menu().hintsSwitch, 'I', {74.5, 99, 474.5, 127}},
        {menu().versionText, 'O', {74.5, 147, 474.5, 175}},
    };
    EXPECT_EQ(overlay()->widgets().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(overlay()->widgets()[i], expected[i].widget) << i;
        EXPECT_EQ(expected[i].widget->getTag(), expected[i].tag) << i;
        EXPECT_EQ(expected[i].widget->getRect(), expected[i].rect) << i;
    }
    EXPECT_EQ(menu().furtherWidget, nullptr);
    EXPECT_EQ(menu().furtherWidgetRect, (KVSRect{0, 30, 549, 50}));
    // Label on the left, button on the right half of a 400-unit row.
    EXPECT_EQ(menu().manualButton->getLabelRect(), (KVSRect{94.5, 51, 273.5, 79}));
    // The button starts 2 units after the label ends at 273.5, and the row spans 74.5 to 474.5.
    EXPECT_EQ(menu().manualButton->getButtonRect(), (KVSRect{275.5, 51, 474.5, 79}));
    // The hints switch splits the button half into two 99.5-unit halves that meet at 375.
    EXPECT_EQ(menu().hintsSwitch->getLeftRect(), (KVSRect{275.5, 99, 375, 127}));
    EXPECT_EQ(menu().hintsSwitch->getRightRect(), (KVSRect{375, 99, 474.5, 127}));
    // Each page segment is 270 units wide, with a one-unit gap between 274 and 275.
    EXPECT_EQ(menu().pageSwitch->getSegment(0), (KVSRect{4, 5, 274, 25}));
    EXPECT_EQ(menu().pageSwitch->getSegment(1), (KVSRect{275, 5, 545, 25}));
    EXPECT_STREQ(menu().manualButton->getLabel(), "Manual:");
    EXPECT_STREQ(menu().manualButton->getButtonText(), "Open");
    EXPECT_STREQ(menu().versionText->getLabel(), "Plugin's version:");
}

TEST_F(ConfigMenu, VersionTextPerBuild) {
    // The default build text ends in the "vst3" kind and ".x64".
    EXPECT_STREQ(menu().versionText->getButtonText(), "v.1.0.1 (sh.7.10.1) build:12221550vst3.x64");
    char text[64];
    setPluginBuildIdentity("12221549", "aax");
    formatPluginVersion(text, sizeof text);
    EXPECT_STREQ(text, "v.1.0.1 (sh.7.10.1) build:12221549aax.x64");
    setPluginBuildIdentity("12221549", "vst");
    formatPluginVersion(text, sizeof text);
    EXPECT_STREQ(text, "v.1.0.1 (sh.7.10.1) build:12221549vst.x64");
    // Restores the identity read at the start of the test before the truncation case.
    setPluginBuildIdentity("12221550", "vst3");
    char small[8];
    // An 8-byte buffer holds 7 characters and the terminator, so only "v.1.0.1" comes out.
    formatPluginVersion(small, sizeof small);
    EXPECT_STREQ(small, "v.1.0.1");
}

TEST_F(ConfigMenu, OpeningAndClosing) {
    // Cleared before opening, so the switch value of 0 shows it takes the module's flag when the
    // menu opens.
    gHintsEnabled = 0;
    click(bar->configButton);
    EXPECT_TRUE(bar->configMenuOpen);
    EXPECT_TRUE(overlay()->isAttached());
    EXPECT_EQ(bar->configButton->getValue(), 1.0);
    EXPECT_EQ(menu().hintsSwitch->getValue(), 0.0) << "the switch shows the module's hints";
    // A resize batch stays open while the menu is shown and is closed again when it closes.
    EXPECT_TRUE(engine.resizeBatchOpen);
    EXPECT_EQ(notices(), (std::vector<int>{kParamConfigMenuOpened}));
    // The exit area below the rows closes it, and so does the version text's right half.
    click(menu().exitArea);
    EXPECT_FALSE(bar->configMenuOpen);
    EXPECT_FALSE(overlay()->isAttached());
    EXPECT_EQ(bar->configButton->getValue(), 0.0);
    EXPECT_FALSE(engine.resizeBatchOpen);
    // Closing from page 0 adds 110 and then 108 after the opening notice.
    EXPECT_EQ(notices(), (std::vector<int>{107, 110, 108}));
    click(bar->configButton);
    // (400, 160) lies inside the version text's rect and right of its midpoint at 274.5.
    clickAt(menu().versionText, KVSPoint{400, 160});
    EXPECT_FALSE(bar->configMenuOpen);
    // Its left half does nothing.
    click(bar->configButton);
    // At x = 100 the press lands left of the midpoint, so the menu stays open.
    clickAt(menu().versionText, KVSPoint{100, 160});
    EXPECT_TRUE(bar->configMenuOpen);
}

TEST_F(ConfigMenu, PagesFollowTheSwitchAndTheNotices) {
    click(bar->configButton);
    choosePage(1); // "Plugin information": 109, the overlay shrinks, the menu stays open
    EXPECT_EQ(menu().page, 1);
    EXPECT_EQ(menu().pageSwitch->getValue(), 1.0);
    // On page 1 only the 29-unit header row is left in the overlay.
    EXPECT_EQ(overlaySize(), menu().headerRect);
    EXPECT_TRUE(bar->configMenuOpen);
    EXPECT_TRUE(overlay()->isAttached());
    EXPECT_FALSE(menu().userPageSwitch);
    choosePage(0); // "Global settings": 110, full size again, still open
    EXPECT_EQ(menu().page, 0);
    EXPECT_EQ(overlaySize(), menu().fullRect);
    EXPECT_TRUE(bar->configMenuOpen);
    // The first 107 comes from the opening, 109 from page 1, and 107 and 110 from the return to
    // page 0.
    EXPECT_EQ(notices(), (std::vector<int>{107, 109, 107, 110}));

    // Closing on the information page: 110 then 108, and the next opening is on page 0 at full size.
    choosePage(1);
    click(bar->configButton);
    EXPECT_FALSE(bar->configMenuOpen);
    // Closing resets the page to 0 and the overlay to full size, so the next opening needs no page
    // choice.
    EXPECT_EQ(menu().page, 0);
    EXPECT_EQ(overlaySize(), menu().fullRect);
    const std::vector<int> sent = notices();
    // Only the last two notices are checked, since the earlier ones come from the first half of
    // the test.
    EXPECT_EQ(std::vector<int>(sent.end() - 2, sent.end()), (std::vector<int>{110, 108}));
    click(bar->configButton);
    EXPECT_EQ(menu().pageSwitch->getValue(), 0.0);
    EXPECT_EQ(overlaySize(), menu().fullRect);
}

// Notice 109 from elsewhere (the About box): the menu opens on the information page; 110 from
// elsewhere closes it.
TEST_F(ConfigMenu, NoticesFromOutsideOpenAndCloseTheMenu) {
    bar->parameterChanged(kParamShowAbout, 1.0);
    EXPECT_TRUE(bar->configMenuOpen);
    EXPECT_EQ(menu().page, 1);
    EXPECT_EQ(overlaySize(), menu().headerRect);
    // Only 107 is sent; the 109 that came in is not echoed back.
    EXPECT_EQ(notices(), (std::vector<int>{107}));
    // Again while open: taken off and shown again, on top.
    bar->parameterChanged(kParamShowAbout, 1.0);
    EXPECT_TRUE(bar->configMenuOpen);
    // The second show takes the overlay off and shows it again, so it ends last in the shown list.
    EXPECT_EQ(engine.shownOverlays().back(), overlay());
    bar->parameterChanged(kParamHideAbout, 1.0);
    EXPECT_FALSE(bar->configMenuOpen);
    EXPECT_EQ(overlaySize(), menu().fullRect);
    // The guard is released after an outside close, so later notices are handled again.
    EXPECT_FALSE(bar->noticeGuard);
}

TEST_F(ConfigMenu, HintsSwitch) {
    click(bar->configButton);
    const KVSRect left = menu().hintsSwitch->getLeftRect();
    const KVSRect right = menu().hintsSwitch->getRightRect();
    // A press 10 units inside the left half sets the module flag to 0 and pushes false to the
    // view's hints.
    clickAt(menu().hintsSwitch, KVSPoint{left.left + 10, left.top + 10});
    EXPECT_EQ(gHintsEnabled, 0);
    EXPECT_EQ(bar->hints, (std::vector<bool>{false}));
    clickAt(menu().hintsSwitch, KVSPoint{right.left + 10, right.top + 10});
    EXPECT_EQ(gHintsEnabled, 1);
    EXPECT_EQ(bar->hints, (std::vector<bool>{false, true}));
    // Outside both halves (the label): nothing.
    clickAt(menu().hintsSwitch, KVSPoint{100, 110});
    EXPECT_EQ(bar->hints.size(), 2u);
    // Notice 73 from the view's idle: the switch follows, the view's hints too.
    bar->parameterChanged(kSettingHints, 0.0);
    EXPECT_EQ(menu().hintsSwitch->getValue(), 0.0);
    EXPECT_EQ(bar->hints.back(), false);
    // The module's flag goes to the settings when the manager goes.
    host.destroyProductObjects();
    double stored = -1;
    readRegistrySetting(kSettingHints, &stored);
    // The stored value is 1, the value the right-half click set, not the 0 from the later notice.
    EXPECT_EQ(stored, 1.0);
    bar->manager = nullptr;
}

// The manual opens through the platform (no shell); each failure is told in front of the editor.
TEST_F(ConfigMenu, ManualOpensTheStoredPath) {
    struct Case {
        std::string stored; // "" leaves the value missing
        ostrel::platform::OpenResult result;
        std::string opened;
        const char* title;
        const char* text;
    };
    const std::string manual = home.home.root() + "/Manual.pdf";
    // This is 12 bytes with a NUL byte inside, so the path cannot be passed on as a C string.
    const std::string withNul = std::string("/tmp/a\0b.pdf", 12);
    // The empty case comes first, because a value written by an earlier case would stay in the
    // settings.
    const Case cases[] = {
        {"", ostrel::platform::OpenResult::notFound, "", "", "Could not open user manual"},
        {manual, ostrel::platform::OpenResult::opened, manual, nullptr, nullptr},
        {manual, ostrel::platform::OpenResult::noApplication, manual, "Could not open manual file",
         "Make sure a PDF viewer is installed"},
        {manual, ostrel::platform::OpenResult::notFound, manual, "", "Could not open user manual"},
        {withNul, ostrel::platform::OpenResult::notFound, "", "", "Could not open user manual"},
        {"/" + std::string(5000, 'm'), ostrel::platform::OpenResult::notFound, "", "",
         "Could not open user manual"},
    };
    // In the missing, NUL and 5001-byte cases the open hook is expected to receive an empty
    // target, and its notFound answer produces "Could not open user manual".
    for (const Case& c : cases) {
        if (!c.stored.empty()) {
            ASSERT_EQ(ostrel::platform::userSettings().writeString(kSettingsManualPathName, c.stored),
                      ostrel::platform::SettingsStatus::ok);
        }
        // This marker tells "never called" apart from a call with an empty target.
        std::string opened = "(not called)";
        ostrel::platform::setOpenHook([&](const std::string& target) {
            opened = target;
            return c.result;
        });
        bar->messages.clear();
        bar->controlChanged('G', 1.0);
        // The hook is reset inside the loop, so no lambda that captures the loop's locals outlives
        // an iteration.
        ostrel::platform::setOpenHook({});
        EXPECT_EQ(opened, c.opened);
        // A null title means no message is expected, while an empty title still expects one.
        if (c.title) {
            ASSERT_EQ(bar->messages.size(), 1u);
            EXPECT_EQ(bar->messages[0].first, c.title);
            EXPECT_EQ(bar->messages[0].second, c.text);
        } else {
            EXPECT_TRUE(bar->messages.empty());
        }
    }
    // Without a manager the button does nothing.
    bar->manager = nullptr;
    bool called = false;
    ostrel::platform::setOpenHook([&](const std::string&) {
        called = true;
        return ostrel::platform::OpenResult::opened;
    });
    // With no manager, tag 'G' must not reach the platform's open.
    bar->controlChanged('G', 1.0);
    ostrel::platform::setOpenHook({});
    EXPECT_FALSE(called);
}

TEST_F(ConfigMenu, ManualButtonReportsOnlyFromItsButton) {
    std::vector<int> tags;
    // Records the tag of every change that reaches the editor, in order.
    engine.beforeEditor = [&](int tag, double) {
        tags.push_back(tag);
    };
    click(bar->configButton);
    const KVSRect button = menu().manualButton->getButtonRect();
    // The button rect starts at 275.5, so the press lands at (280.5, 56).
    clickAt(menu().manualButton, KVSPoint{button.left + 5, button.top + 5});
    clickAt(menu().manualButton, KVSPoint{100, 60}); // the label
    // The 'O' comes from the opening click, and the label press at (100, 60) adds nothing, so 'G'
    // appears once.
    EXPECT_EQ(tags, (std::vector<int>{'O', 'G'}));
}
