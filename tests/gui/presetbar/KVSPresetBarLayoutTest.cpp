// The bar's build, layout and resize, and what it leaves behind when the editor closes.
#include <gtest/gtest.h>

#include "PresetBarTestSupport.h"
#include "core/KVSPresetManager.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/presetbar/ABCompPresetBarControl.h"
#include "gui/presetbar/ABCopyPresetBarControl.h"
#include "gui/presetbar/PresetBarConfigMenu.h"
#include "gui/presetbar/PresetBarConfigMenuButton.h"
#include "gui/presetbar/PresetBarLabelButton.h"
#include "gui/presetbar/PresetBarNameControl.h"
#include "gui/presetbar/PresetBarNudgeControl.h"
#include "gui/presetbar/PresetBarPresetMenu.h"
#include "gui/presetbar/PresetBarScaleCornerControl.h"
#include "gui/presetbar/PresetBarScaleOptionMenuHandler.h"
#include "gui/presetbar/PresetBarUndoRedoControl.h"

using namespace ostrel::test;

namespace {

// One editor size and the rectangles the bar must produce for it. In every row the configuration
// button runs from width-29 to width+1, the upper catcher from 367 to its left edge minus 1, and
// the lower catcher from 371 to its right edge. The overlay is {0, 52, width, 52+height}, and the
// corner is the 20 x 20 square ending at width, height. When an end passes the other, the
// rectangle is stored swapped: width 300 gives an upper catcher of 367..270, stored as {270, -1,
// 367, 27}.
struct LayoutCase {
    int width, height;
    KVSRect config, upperCatcher, lowerCatcher, overlay, corner;
};

// Wide, just wide enough, and so narrow that the configuration button lies over the name field
// (the catchers are normalised) or left of the strip.
const LayoutCase kLayouts[] = {
    {549,
     454,
     {520, -1, 550, 27},
     {367, -1, 519, 27},
     {371, 25, 550, 53},
     {0, 52, 549, 506},
     {529, 434, 549, 454}},
    {396,
     200,
     {367, -1, 397, 27},
     {366, -1, 367, 27},
     {371, 25, 397, 53},
     {0, 52, 396, 252},
     {376, 180, 396, 200}},
    {300,
     100,
     {271, -1, 301, 27},
     {270, -1, 367, 27},
     {301, 25, 371, 53},
     {0, 52, 300, 152},
     {280, 80, 300, 100}},
    {10, 0, {-19, -1, 11, 27}, {-20, -1, 367, 27}, {11, 25, 371, 53}, {0, 52, 10, 52}, {-10, -20, 10, 0}},
};

} // namespace

// Each row makes a fresh bar of that size on one shared engine and calls layoutBar directly, so
// only the rectangle fields that layoutBar leaves on the bar are compared.
TEST(PresetBarLayout, RectanglesForWideAndNarrowEditors) {
    FakeEngine engine;
    for (const LayoutCase& c : kLayouts) {
        TestPresetBar bar(engine, c.width, c.height);
        bar.layoutBar(c.width, c.height);
        EXPECT_EQ(bar.configButtonRect, c.config) << c.width;
        EXPECT_EQ(bar.upperCatcherRect, c.upperCatcher) << c.width;
        EXPECT_EQ(bar.lowerCatcherRect, c.lowerCatcher) << c.width;
        // The preset menu, the configuration menu and the corner overlay all share one rectangle,
        // starting below the 52-pixel strip.
        for (const KVSRect& overlay : {bar.presetMenuRect, bar.configMenuRect, bar.cornerOverlayRect})
            EXPECT_EQ(overlay, c.overlay) << c.width;
        EXPECT_EQ(bar.zoomCornerRect, c.corner) << c.width;
        // The fixed widgets.
        EXPECT_EQ(bar.zoomButtonRect, (KVSRect{0, -1, 60, 27}));
        // These left-hand rectangles stay fixed at every width, even 10. At width 396 the
        // configuration button starts at 367, one past the name field's right edge of 366; any
        // narrower and the two meet or overlap.
        EXPECT_EQ(bar.nudgeRect, (KVSRect{62, -1, 122, 27}));
        EXPECT_EQ(bar.nameRect, (KVSRect{128, 3, 366, 23}));
        EXPECT_EQ(bar.saveRect, (KVSRect{0, 25, 60, 53}));
        EXPECT_EQ(bar.copyRect, (KVSRect{62, 25, 122, 53}));
        EXPECT_EQ(bar.pasteRect, (KVSRect{124, 25, 184, 53}));
        EXPECT_EQ(bar.abSwitchRect, (KVSRect{186, 25, 246, 53}));
        EXPECT_EQ(bar.abCopyRect, (KVSRect{248, 25, 308, 53}));
        // The undo/redo control ends at 370, and in every row the lower catcher starts one past
        // it, at 371.
        EXPECT_EQ(bar.undoRedoRect, (KVSRect{310, 25, 370, 53}));
    }
}

// The fixture's bar matches the first kLayouts row (549 x 454), as the strip and overlay sizes
// checked below show.
class PresetBarBuild : public BarFixture {};

// After build only the strip is shown. Its widgets are compared in the order strip->widgets()
// returns them, so reordering them fails here even if every rectangle is right.
TEST_F(PresetBarBuild, StripWidgetsTagsAndTooltips) {
    ASSERT_NE(bar->barContainer, nullptr);
    auto* strip = static_cast<FakeViewContainer*>(bar->barContainer);
    EXPECT_EQ(engine.shownOverlays(), (std::vector<FakeViewContainer*>{strip}));
    EXPECT_EQ(strip->node()->backgroundColour, (KVSColour{30, 30, 30, 255}));
    EXPECT_EQ(strip->node()->viewSize, (KVSRect{0, 0, 549, 52}));

    struct Expected {
        KVSBaseControl* widget;
        int tag;
        KVSRect rect;
        const char* tooltipStart; // null: no tooltip
    };
    // The zoom menu handler shares the zoom button's tag 'L' and fills the 1-pixel gap at 61
    // between the zoom button and the nudge control; both catchers share 'g'.
    const Expected expected[] = {
        {bar->zoomButton, 'L', {0, -1, 60, 27}, "Scroll this percentage"},
        {bar->zoomMenuHandler, 'L', {61, -1, 62, 27}, nullptr},
        {bar->saveButton, '4', {0, 25, 60, 53}, "Click to save current setup"},
        {bar->nameField, '.', {128, 3, 366, 23}, "Click to see the pop-up menu"},
        {bar->nudgeControl, '0', {62, -1, 122, 27}, "Click the left/right arrow to switch"},
        {bar->undoRedoControl, 'a', {310, 25, 370, 53}, "Click the left/right arrow to undo"},
        {bar->copyButton, 'A', {62, 25, 122, 53}, "Click to copy the current preset"},
        {bar->pasteButton, 'C', {124, 25, 184, 53}, "Click to paste"},
        {bar->abSwitch, 'b', {186, 25, 246, 53}, "Click to switch between A and B"},
        {bar->abCopy, 'c', {248, 25, 308, 53}, "Click to copy settings between A and B"},
        {bar->configButton, 'O', {520, -1, 550, 27}, "Click to open configuration menu"},
        {bar->upperCatcher, 'g', {367, -1, 519, 27}, nullptr},
        {bar->lowerCatcher, 'g', {371, 25, 550, 53}, nullptr},
    };
    const std::vector<KVSBaseControl*> shown = strip->widgets();
    ASSERT_EQ(shown.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < shown.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(shown[i], e.widget) << i;
        EXPECT_EQ(e.widget->getTag(), e.tag) << i;
        EXPECT_EQ(e.widget->getRect(), e.rect) << i;
        // rfind with a start position of 0 can only match at the beginning, so this is a prefix
        // test; the full tooltips go on past these words.
        if (e.tooltipStart)
            EXPECT_EQ(std::string(e.widget->getTooltip()).rfind(e.tooltipStart, 0), 0u) << i;
        else
            EXPECT_EQ(e.widget->getTooltip(), nullptr) << i;
    }
    EXPECT_EQ(bar->upperCatcher->getKind(), kKindKickButton);
    EXPECT_STREQ(bar->saveButton->getLabel(), "Save");
    EXPECT_STREQ(bar->copyButton->getLabel(), "Copy");
    EXPECT_STREQ(bar->pasteButton->getLabel(), "Paste");
    EXPECT_STREQ(bar->zoomButton->getLabel(), "100%");
    EXPECT_EQ(bar->zoomMenuHandler->getPlacement(), 8);
    EXPECT_EQ(bar->zoomMenuHandler->getExtraOffset(), (KVSPoint{-60, 26}));
    // The handler and the zoom button point at each other; a missing link in either direction
    // fails here.
    EXPECT_EQ(bar->zoomMenuHandler->getZoomButton(), bar->zoomButton);
    EXPECT_EQ(bar->zoomButton->getMenuHandler(), bar->zoomMenuHandler);
    // The name field shows the manager's program.
    EXPECT_STREQ(bar->nameField->getText(), "Default");
}

// Right after build each overlay exists but is not attached. All take the first row's overlay
// rectangle and accept the mouse; they differ only in background colour, and the corner's alpha of
// 1 leaves it nearly transparent.
TEST_F(PresetBarBuild, OverlaysAreMadeButNotShown) {
    struct Expected {
        KVSViewContainer* overlay;
        KVSColour colour;
    };
    const Expected expected[] = {
        {bar->presetMenuOverlay, {30, 30, 30, 200}},
        {bar->configMenuOverlay, {25, 25, 25, 230}},
        {bar->cornerOverlay, {25, 25, 25, 1}},
    };
    for (const Expected& e : expected) {
        auto* overlay = static_cast<FakeViewContainer*>(e.overlay);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->isOverlay());
        EXPECT_FALSE(overlay->isAttached());
        EXPECT_EQ(overlay->node()->viewSize, (KVSRect{0, 52, 549, 506}));
        EXPECT_EQ(overlay->node()->backgroundColour, e.colour);
        EXPECT_TRUE(overlay->node()->mouseEnabled);
    }
    EXPECT_FALSE(bar->presetMenuOpen || bar->configMenuOpen || bar->cornerShown);
    auto* corner = static_cast<FakeViewContainer*>(bar->cornerOverlay);
    // The corner overlay holds just the zoom corner, the 20 x 20 square at the editor's
    // bottom-right.
    EXPECT_EQ(corner->widgets(), (std::vector<KVSBaseControl*>{bar->zoomCorner}));
    EXPECT_EQ(bar->zoomCorner->getRect(), (KVSRect{529, 434, 549, 454}));
    EXPECT_EQ(std::string(bar->zoomCorner->getTooltip()), "Drag to change the GUIs zoom factor");
    // The configuration menu's five widgets wait in their overlay.
    EXPECT_EQ(static_cast<FakeViewContainer*>(bar->configMenuOverlay)->widgets().size(), 5u);
    // The first idle tick applies the stored zoom again, even though it is the one shown.
    EXPECT_EQ(bar->shownZoom, -1.0);
    // shownZoom starts at -1, which equals no real zoom, so the first idle applies the stored 1.0.
    // The second idle finds that zoom already shown and records nothing more.
    EXPECT_TRUE(bar->zooms.empty());
    bar->idle();
    EXPECT_EQ(bar->zooms, (std::vector<double>{1.0}));
    bar->idle();
    EXPECT_EQ(bar->zooms.size(), 1u);
}

// Resizing to 300 x 100 must give the live widgets the third kLayouts row's rectangles. The zoom
// menu handler and the name field stay where they were, and the strip stays attached.
TEST_F(PresetBarBuild, ResizeMovesTheRightHandWidgetsAndTheOverlays) {
    KVSRect handler = bar->zoomMenuHandler->getRect();
    bar->resizeBar(300, 100);
    EXPECT_EQ(bar->configButton->getRect(), (KVSRect{271, -1, 301, 27}));
    EXPECT_EQ(bar->upperCatcher->getRect(), (KVSRect{270, -1, 367, 27}));
    EXPECT_EQ(bar->lowerCatcher->getRect(), (KVSRect{301, 25, 371, 53}));
    EXPECT_EQ(bar->zoomCorner->getRect(), (KVSRect{280, 80, 300, 100}));
    EXPECT_EQ(bar->zoomMenuHandler->getRect(), handler);
    EXPECT_EQ(bar->nameField->getRect(), (KVSRect{128, 3, 366, 23}));
    for (KVSViewContainer* overlay : {bar->presetMenuOverlay, bar->configMenuOverlay, bar->cornerOverlay})
        EXPECT_EQ(static_cast<FakeViewContainer*>(overlay)->node()->viewSize, (KVSRect{0, 52, 300, 152}));
    auto* strip = static_cast<FakeViewContainer*>(bar->barContainer);
    EXPECT_EQ(strip->node()->viewSize, (KVSRect{0, 0, 300, 52}));
    EXPECT_TRUE(strip->isAttached());
    // The configuration menu's fullRect follows the shared overlay rectangle as well.
    EXPECT_EQ(bar->configMenu->fullRect, (KVSRect{0, 52, 300, 152}));
}

// Before a build there is nothing to move: resizeBar must neither create the strip nor show an
// overlay.
TEST(PresetBarLifecycle, ResizeBeforeBuildDoesNothing) {
    FakeEngine engine;
    TestPresetBar bar(engine);
    bar.resizeBar(300, 100);
    EXPECT_EQ(bar.barContainer, nullptr);
    EXPECT_TRUE(engine.shownOverlays().empty());
}

// Closing the editor: the view empties its frame, then the bar forgets; nothing is left behind,
// the overlays that were not shown included. A second opening builds afresh.
TEST(PresetBarLifecycle, OpenCloseOpenLeavesNothingBehind) {
    FakeModuleFonts fonts;
    PresetHome home;
    FakeMasterController host;
    host.createProductObjects(false, true);
    FakeEngine engine;
    // The baseline is taken before the bar exists, so only the containers the bar creates are
    // measured against it.
    const int containers = FakeViewContainer::liveCount();
    TestPresetBar bar(engine);
    for (int round = 0; round < 3; ++round) {
        // forgetWidgets clears the manager (checked below), so each round hands it back before
        // connect and build.
        bar.manager = host.manager;
        bar.connect();
        bar.build();
        EXPECT_TRUE(bar.barBuilt);
        bar.togglePresetMenu(); // one overlay shown, two hidden
        // The frame is emptied before the bar forgets its widgets; the round then checks that the
        // bar's pointers are null and the menu flag is cleared.
        engine.closeFrame();
        bar.forgetWidgets();
        EXPECT_EQ(bar.manager, nullptr);
        EXPECT_EQ(bar.nameField, nullptr);
        EXPECT_EQ(bar.presetMenu, nullptr);
        EXPECT_FALSE(bar.presetMenuOpen);
        // A count back at the baseline means the two hidden overlays were freed along with the
        // shown preset menu and the strip.
        EXPECT_EQ(FakeViewContainer::liveCount(), containers) << round;
        engine.openFrame();
    }
    // Built twice without a close in between: the first build's objects go.
    bar.manager = host.manager;
    // A second build follows without a close, while the preset menu opened by togglePresetMenu is
    // still showing.
    bar.build();
    bar.togglePresetMenu();
    bar.build();
    // Four containers are live: the strip and the three overlays of the last build. The earlier
    // build's four are gone, and its open preset menu is no longer among the shown overlays.
    EXPECT_EQ(FakeViewContainer::liveCount(), containers + 4);
    EXPECT_EQ(engine.shownOverlays(),
              (std::vector<FakeViewContainer*>{static_cast<FakeViewContainer*>(bar.barContainer)}));
    // Releases what createProductObjects made at the start.
    host.destroyProductObjects();
}
