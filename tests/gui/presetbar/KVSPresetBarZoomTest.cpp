// The zoom: the stored percent, the zoom button's wheel and reset, the zoom menu, the corner drag,
// and the zoom kept in the settings for the next editor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "PresetBarTestSupport.h"
#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "core/KVSSettingsStore.h"
#include "core/KVSStartupSettings.h"
#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/presetbar/PresetBarScaleCornerControl.h"
#include "gui/presetbar/PresetBarScaleOptionMenuHandler.h"
#include "platform/SettingsStore.h"

using namespace ostrel::test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class PresetBarZoom : public BarFixture {
protected:
    void SetUp() override {
        BarFixture::SetUp();
        bar->idle(); // the build's second application of the stored zoom
        bar->zooms.clear();
    }
    // The zoom the bar applied last, and what it keeps shown and stored.
    void expectApplied(double zoom, const char* label) {
        ASSERT_FALSE(bar->zooms.empty());
        EXPECT_NEAR(bar->zooms.back(), zoom, 1e-9);
        EXPECT_NEAR(bar->shownZoom, zoom, 1e-9);
        EXPECT_EQ(m().zoomPercent, int(zoom * 100.0 + 0.5));
        EXPECT_STREQ(bar->zoomButton->getLabel(), label);
        EXPECT_STREQ(bar->zoomCorner->getLabel(), label);
        EXPECT_FALSE(bar->zoomButton->isUserChange());
    }
    void wheel(float distance, int buttons = 0) {
        FakeViewContainer::viewOf(bar->zoomButton)->toolkitWheel(KVSPoint{30, 13}, distance, buttons);
    }
    // A press on the zoom button with the pointer where the view reports it (below the strip).
    void pressZoomButton(int buttons = kButtonLeft) {
        engine.mousePosition = KVSPoint{30, 13 - 52};
        clickAt(bar->zoomButton, KVSPoint{30, 13}, buttons);
    }
    KVSCustomizableOptionMenu* menu() { return bar->zoomMenuHandler->getMenu(); }
    void chooseItem(int index) {
        ASSERT_NE(menu(), nullptr);
        const KVSRect r = menu()->getItem(index)->rect;
        KVSPoint p{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
        KVSButtonState left = kButtonLeft;
        menu()->onMouseDown(p, left);
    }
    // The pointer over the product editor (its own units) and the buttons, for one idle tick.
    void tick(double x, double y, int buttons) {
        engine.mousePosition = KVSPoint{x, y};
        engine.mouseButtons = buttons;
        bar->idle();
    }
};

} // namespace

TEST_F(PresetBarZoom, TheStoredPercentIsAppliedClamped) {
    struct Case {
        int percent;
        double zoom;
        const char* label;
    };
    const Case cases[] = {{125, 1.25, "125%"}, {0, 1.0, "100%"},   {50, 0.7, "70%"},
                          {1, 1.0, "100%"},    {500, 4.0, "400%"}, {200, 2.0, "200%"}};
    for (const Case& c : cases) {
        m().zoomPercent = c.percent;
        bar->parameterChanged(kSettingZoom, 1.0);
        EXPECT_NEAR(bar->shownZoom, c.zoom, 1e-12) << c.percent;
        EXPECT_STREQ(bar->zoomButton->getLabel(), c.label) << c.percent;
        EXPECT_STREQ(bar->zoomCorner->getLabel(), c.label) << c.percent;
    }
    // The frame height times the zoom is cut to whole pixels.
    m().zoomPercent = 125;
    bar->idle();
    EXPECT_DOUBLE_EQ(bar->effectiveZoom, 632.0 / 506.0);
    // Unchanged: nothing is applied again.
    const size_t applied = bar->zooms.size();
    bar->idle();
    EXPECT_EQ(bar->zooms.size(), applied);
}

// Wheel steps of 5 % (1 % with Shift); a distance within 0.1 moves by that fraction of a step.
TEST_F(PresetBarZoom, WheelSteps) {
    struct Case {
        double start;
        float distance;
        int buttons;
        double zoom;
        const char* label;
    };
    const Case cases[] = {
        {1.0, 1.0f, 0, 1.05, "105%"},       {1.0, -3.0f, 0, 0.95, "95%"},
        {1.0, 0.05f, 0, 1.0025, "100%"},    {1.0, 1.0f, kModShift, 1.01, "101%"},
        {0.7, -1.0f, 0, 0.7, "70%"},        {4.0, 1.0f, 0, 4.0, "400%"},
        {1.5, float(kNaN), 0, 1.5, "150%"}, {2.0, -0.09f, 0, 1.9955, "200%"},
    };
    for (const Case& c : cases) {
        bar->zoomButton->setZoomValue(c.start);
        wheel(c.distance, c.buttons);
        EXPECT_NEAR(bar->zooms.back(), c.zoom, 1e-6) << c.start << " " << c.distance;
        EXPECT_STREQ(bar->zoomButton->getLabel(), c.label) << c.start << " " << c.distance;
    }
}

TEST_F(PresetBarZoom, TheMenuOpensBelowTheBarAndAppliesItsChoice) {
    pressZoomButton();
    ASSERT_TRUE(bar->zoomMenuHandler->isOpen());
    EXPECT_EQ(bar->zoomButton->getValue(), 1.0);
    // Eleven items, just below the strip, from the zoom button's left end.
    EXPECT_EQ(menu()->getItemCount(), 11);
    EXPECT_EQ(bar->zoomMenuHandler->getMenuRect(), (KVSRect{1, 2, 201, 230}));
    EXPECT_TRUE(bar->zooms.empty()) << "opening the menu changes no zoom";

    chooseItem(3); // "125%"
    expectApplied(1.25, "125%");
    EXPECT_FALSE(bar->zoomMenuHandler->isOpen());
    EXPECT_EQ(bar->zoomButton->getValue(), 0.0);
    EXPECT_EQ(menu()->getSelectedItem(), -1);

    pressZoomButton();
    chooseItem(8); // "Increase 5%"
    expectApplied(1.30, "130%");
    EXPECT_TRUE(bar->zoomMenuHandler->isOpen());
    EXPECT_EQ(bar->zoomButton->getValue(), 1.0);
    chooseItem(0); // "70%"
    expectApplied(0.7, "70%");
    pressZoomButton();
    chooseItem(9); // "Decrease 5%" at 70 %
    expectApplied(0.7, "70%");
    EXPECT_TRUE(bar->zoomMenuHandler->isOpen());
    const size_t applied = bar->zooms.size();
    chooseItem(10); // "Close"
    EXPECT_FALSE(bar->zoomMenuHandler->isOpen());
    EXPECT_EQ(bar->zooms.size(), applied);
    EXPECT_EQ(bar->zoomButton->getValue(), 0.0);
}

TEST_F(PresetBarZoom, ResetByDoubleClickOrModifierClosesTheMenu) {
    for (int reset : {kDoubleClick | kButtonLeft, kModControl | kButtonLeft, kModAlt | kButtonLeft}) {
        m().zoomPercent = 150;
        bar->idle();
        pressZoomButton();
        ASSERT_TRUE(bar->zoomMenuHandler->isOpen());
        FakeView* view = FakeViewContainer::viewOf(bar->zoomButton);
        EXPECT_EQ(view->toolkitMouseDown(KVSPoint{30, 13}, reset), kMouseMoveHandledNoMoreEvents);
        expectApplied(1.0, "100%");
        EXPECT_FALSE(bar->zoomMenuHandler->isOpen());
        EXPECT_EQ(bar->zoomButton->getValue(), 0.0);
    }
}

TEST_F(PresetBarZoom, CornerShowsOnHoverAndDragsTheZoom) {
    tick(100, 100, 0);
    EXPECT_FALSE(bar->cornerShown);
    tick(540, 445, 0);
    EXPECT_TRUE(bar->cornerShown);
    EXPECT_EQ(engine.shownOverlays().back(), bar->cornerOverlay);
    // Press on the corner: the drag starts from the pointer in frame pixels.
    tick(540, 445, kButtonLeft);
    EXPECT_TRUE(bar->cornerDragging);
    EXPECT_EQ(bar->dragStart, (KVSPoint{540, 497}));
    // Outward: a little faster than the pointer.
    tick(600, 445, kButtonLeft);
    const double grown = 1.0 - (1.0 - 600.0 / 540.0) * 1.02;
    EXPECT_NEAR(bar->shownZoom, grown, 1e-9);
    EXPECT_EQ(m().zoomPercent, int(grown * 100.0 + 0.5));
    // Inward, far: shrinking is slower, and the zoom stops at 70 %.
    tick(100, 445, kButtonLeft);
    EXPECT_NEAR(bar->shownZoom, 0.7, 1e-9);
    // Released: the drag ends; away from the corner it goes.
    tick(100, 445, 0);
    EXPECT_FALSE(bar->cornerDragging);
    tick(100, 100, 0);
    EXPECT_FALSE(bar->cornerShown);
}

// A drag keeps its zoom in the manager and writes the settings file once, when it ends; a pointer
// held still on the corner changes nothing at all (no resize, no write).
TEST_F(PresetBarZoom, ACornerDragWritesTheSettingsOnceWhenItEnds) {
    // The pointer at a place of the window (pixels), as the view reports it at the current zoom.
    const auto tickAtPixel = [this](double x, double y, int buttons) {
        tick(x / bar->effectiveZoom, y / bar->effectiveZoom - 52, buttons);
    };
    const std::string settings = ostrel::platform::userSettingsPath();
    tickAtPixel(540, 497, 0);
    tickAtPixel(540, 497, kButtonLeft);
    ASSERT_TRUE(bar->cornerDragging);
    tickAtPixel(600, 497, kButtonLeft);
    const double grown = bar->shownZoom;
    ASSERT_GT(grown, 1.05);
    std::remove(settings.c_str());
    const size_t applied = bar->zooms.size();
    for (int i = 0; i < 20; ++i)
        tickAtPixel(600, 497, kButtonLeft);
    EXPECT_EQ(bar->zooms.size(), applied) << "held still: nothing applied again";
    EXPECT_EQ(bar->shownZoom, grown);
    tickAtPixel(620, 497, kButtonLeft);
    EXPECT_GT(bar->shownZoom, grown);
    EXPECT_EQ(m().zoomPercent, int(bar->shownZoom * 100.0 + 0.5));
    EXPECT_FALSE(std::ifstream(settings).good()) << "nothing written while the drag goes on";

    tickAtPixel(620, 497, 0);
    EXPECT_FALSE(bar->cornerDragging);
    double stored = -1.0;
    readRegistrySetting(kSettingZoom, &stored);
    EXPECT_NEAR(stored, m().zoomPercent * 0.001, 1e-7);
    // Settled: later ticks write nothing more.
    std::remove(settings.c_str());
    for (int i = 0; i < 5; ++i)
        tickAtPixel(620, 497, 0);
    EXPECT_FALSE(std::ifstream(settings).good());
    EXPECT_NEAR(bar->shownZoom, m().zoomPercent * 0.01, 1e-12);
}

// An editor closed during a drag ends the drag there: its zoom goes to the settings at once, not
// when the instance goes.
TEST_F(PresetBarZoom, ACornerDragCutShortByClosingTheEditorWritesItsZoom) {
    const std::string settings = ostrel::platform::userSettingsPath();
    tick(540, 445, 0);
    tick(540, 445, kButtonLeft);
    tick(600, 445, kButtonLeft);
    ASSERT_TRUE(bar->cornerDragging);
    const int percent = m().zoomPercent;
    ASSERT_GT(percent, 100);
    std::remove(settings.c_str());
    bar->forgetWidgets();
    EXPECT_FALSE(bar->cornerDragging);
    double stored = -1.0;
    ASSERT_EQ(readRegistrySetting(kSettingZoom, &stored), 0);
    EXPECT_NEAR(stored, percent * 0.001, 1e-7);
}

TEST_F(PresetBarZoom, NoCornerWhileAMenuIsOpen) {
    for (int menuTag : {'.', 'O'}) {
        bar->controlChanged(menuTag, 1.0);
        tick(540, 445, kButtonLeft);
        EXPECT_FALSE(bar->cornerShown) << char(menuTag);
        EXPECT_FALSE(bar->cornerDragging) << char(menuTag);
        bar->controlChanged(menuTag, 1.0);
    }
    // The corner's report is not taken while it is hidden.
    bar->zoomCorner->setZoomValue(2.0);
    bar->controlChanged('L', 0.0);
    EXPECT_TRUE(bar->zooms.empty());
}

// A drag that starts on the frame's edge (a drag start of 0) never divides by it.
TEST(PresetBarZoomCorner, ADragFromZeroStaysFinite) {
    FakeModuleFonts fonts;
    PresetHome home;
    loadStartupSettings(); // the zoom a load from this fresh home starts from
    FakeMasterController host;
    host.createProductObjects(false, true);
    FakeEngine engine(true, KVSRect{0, 52, 20, 72});
    TestPresetBar bar(engine, 20, 20);
    bar.manager = host.manager;
    bar.connect();
    bar.build();
    bar.idle();
    engine.mousePosition = KVSPoint{0, 0};
    engine.mouseButtons = kButtonLeft;
    bar.idle();
    ASSERT_TRUE(bar.cornerDragging);
    EXPECT_EQ(bar.dragStart.x, 0.0);
    engine.mousePosition = KVSPoint{10, 0};
    bar.idle();
    EXPECT_TRUE(std::isfinite(bar.shownZoom));
    EXPECT_TRUE(std::isfinite(bar.effectiveZoom));
    EXPECT_EQ(host.manager->zoomPercent, 100);
    bar.forgetWidgets();
    host.destroyProductObjects();
}

// The zoom chosen in one editor is where the next one starts: kept in the manager, the module
// and the settings (factor x 0.1).
TEST_F(PresetBarZoom, TheChosenZoomIsKeptForTheNextEditor) {
    pressZoomButton();
    chooseItem(3); // "125%"
    double stored = -1.0;
    readRegistrySetting(kSettingZoom, &stored);
    EXPECT_NEAR(stored, 0.125, 1e-7);
    EXPECT_EQ(gZoomPercent, 125);

    gZoomPercent = 100;
    loadStartupSettings(); // a new module load
    EXPECT_EQ(gZoomPercent, 125);
    FakeMasterController next;
    next.createProductObjects(false, true);
    EXPECT_EQ(next.manager->zoomPercent, 125);
    FakeEngine nextEngine;
    TestPresetBar nextBar(nextEngine);
    nextBar.manager = next.manager;
    nextBar.build();
    EXPECT_EQ(nextBar.zooms, (std::vector<double>{1.25}));
    nextBar.forgetWidgets();
    next.destroyProductObjects();
}

// Damaged zoom values (a NaN or infinite factor stored by anyone) read as 100 %.
TEST_F(PresetBarZoom, DamagedFactorsReadAsOneHundredPercent) {
    for (double bad : {kNaN, kInf, -kInf}) {
        writeRegistrySetting(kSettingZoom, bad);
        loadStartupSettings();
        EXPECT_EQ(gZoomPercent, 100) << bad;
        m().storeZoom(bad);
        EXPECT_EQ(m().zoomPercent, 100) << bad;
        bar->zoomButton->setZoomValue(bad);
        EXPECT_STREQ(bar->zoomButton->getLabel(), "100%") << bad;
        EXPECT_EQ(bar->zoomButton->clampZoom(), 1.0) << bad;
    }
}
