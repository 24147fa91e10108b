// The VST 3 plug-in's editor view with the product editor, opened headless on the plug-in's edit
// controller and driven by pointer events the way a user drives it, kept as pictures of what the
// user sees (<build>/artifacts/): the bar over the panel at 100 and 200 % (bar-100.png,
// bar-200.png), the configuration menu on both pages (config-menu-settings.png,
// config-menu-information.png), the zoom menu (zoom-menu.png) and the preset menu on each of its
// three lists (preset-menu-factory.png, -designer.png, -user.png), and back on the user's list after
// browsing away, its loaded file highlighted again (preset-menu-user-again.png).
#include "ArtifactPath.h"
#include "EditorViewFixture.h"
#include "PresetTestSupport.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "gui/editor/KVSOstrelEditor.h"
#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/presetbar/KVSCategoryColumn.h"
#include "gui/presetbar/KVSPresetColumns.h"
#include "gui/presetbar/KVSPresetMenuGroupSwitch.h"
#include "gui/presetbar/PresetBarConfigMenu.h"
#include "gui/presetbar/PresetBarPresetMenu.h"
#include "gui/presetbar/PresetBarScaleMenuButton.h"
#include "gui/presetbar/PresetBarScaleOptionMenuHandler.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "tests/gui/toolkit/PixelTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

using namespace Steinberg;
using Korvalis::KVSVST3EditorWrapper;
using ostrel::test::colourNear;
using ostrel::vst::HandlerEvent;
using VSTGUI::CColor;
using VSTGUI::CPoint;

namespace {

constexpr double kStrip = KVSPresetBarEditor::kBarHeight;
const CColor kStripColour(30, 30, 30);

class VST3EditorRender : public ostrel::test::EditorViewFixture<> {
protected:
    void SetUp() override {
        EditorViewFixture::SetUp();
        ::mkdir(documents().c_str(), 0755);
        view = new KVSVST3EditorWrapper(
            controller, [](KVSMasterGraphicalEngine* e) -> KVSBaseEditor* { return createProductEditor(e); });
        views.push_back(view);
        view->setFrame(&plugFrame);
        ASSERT_EQ(view->attached(nullptr, VSTGUI::kPlatformTypeHeadless), kResultOk);
        headless = VSTGUI::HeadlessPlatformFrame::of(view->getFrame());
        ASSERT_NE(headless, nullptr);
        // At 100 % whatever an earlier test chose (the zoom is the module's setting); settled: the
        // bar took the zoom, the value boxes had their first refresh.
        controller->getPresetManager()->storeZoom(1.0);
        for (int i = 0; i < 3; ++i)
            view->idle();
        headless->paintAll();
    }

    std::string documents() const { return home.documents(); }
    std::string userFolder() const { return documents() + "/KorvalisAudio/User Presets/KVS Ostrel"; }

    // The user's hand at a point of the window in units (window pixels at 100 %): the pointer comes
    // there, rests for an idle tick, and presses.
    void moveTo(double x, double y) {
        const double z = view->effectiveZoom;
        headless->mouseMove(CPoint(x * z, y * z));
        view->idle();
    }
    void clickAt(double x, double y) {
        moveTo(x, y);
        const double z = view->effectiveZoom;
        headless->click(CPoint(x * z, y * z));
        view->idle();
    }
    void save(const char* name) {
        headless->paintAll();
        const std::string path = ostrel::test::artifactPath(name);
        ASSERT_TRUE(headless->savePNG(path.c_str()));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_GT(info.st_size, 10000);
    }
    CColor pixel(double x, double y) const {
        const double z = view->effectiveZoom;
        return headless->pixel(int(x * z), int(y * z));
    }
    // Light pixels (text) in a rectangle of units.
    int lightIn(double left, double top, double right, double bottom) const {
        int ink = 0;
        for (double y = top; y < bottom; ++y)
            for (double x = left; x < right; ++x) {
                const CColor c = pixel(x, y);
                ink += c.red + c.green + c.blue > 3 * 180;
            }
        return ink;
    }

    KVSVST3EditorWrapper* view = nullptr;
    VSTGUI::HeadlessPlatformFrame* headless = nullptr;
};

TEST_F(VST3EditorRender, TheBarOverThePanelAt100And200) {
    for (double zoom : {1.0, 2.0}) {
        controller->getPresetManager()->storeZoom(zoom);
        view->idle();
        save(zoom == 1.0 ? "bar-100.png" : "bar-200.png");
        SCOPED_TRACE(zoom);
        // The strip's own colour between the widgets, the light name field with the program's name
        // in it, the panel right below the strip.
        EXPECT_TRUE(colourNear(pixel(450, 40), kStripColour));
        EXPECT_TRUE(colourNear(pixel(132, 13), CColor(223, 223, 223)));
        int ink = 0;
        for (double x = 200; x < 300; ++x)
            ink += colourNear(pixel(x, 13), CColor(0, 0, 0), 60);
        EXPECT_GT(ink, 5);
        EXPECT_FALSE(colourNear(pixel(10, kStrip + 440), kStripColour, 6));
        // The bar is as wide as the panel: the configuration button sits at the panel's right end.
        EXPECT_GT(lightIn(525, 5, 545, 22), 10);
    }
}

TEST_F(VST3EditorRender, TheConfigurationMenuOnBothPages) {
    const CColor panel = pixel(10, kStrip + 440);
    clickAt(535, 13); // the configuration button
    ASSERT_TRUE(view->configMenuOpen);
    save("config-menu-settings.png");
    // The overlay darkens the panel; its rows' texts are light on it.
    EXPECT_LT(pixel(10, kStrip + 440).red, panel.red);
    EXPECT_GT(lightIn(90, kStrip + 25, 500, kStrip + 160), 100);

    clickAt(410, kStrip + 15); // "Plugin information"
    ASSERT_EQ(view->configMenu->page, 1);
    ASSERT_TRUE(view->configMenuOpen);
    save("config-menu-information.png");
    // The product's About box in front of the panel (the controller handed the notice back to the
    // view), the bar's strip above it untouched.
    EXPECT_FALSE(colourNear(pixel(10, kStrip + 440), panel, 3));
    EXPECT_TRUE(colourNear(pixel(450, 40), kStripColour));
    EXPECT_GT(lightIn(150, 60 + kStrip, 400, 90 + kStrip), 100) << "the About box's title";
}

TEST_F(VST3EditorRender, TheZoomMenuChosenByThePointer) {
    clickAt(30, 13); // the zoom button
    ASSERT_TRUE(view->zoomMenuHandler->isOpen());
    KVSCustomizableOptionMenu* menu = view->zoomMenuHandler->getMenu();
    const KVSRect placed = view->zoomMenuHandler->getMenuRect();
    // The menu lies below the strip from the zoom button's left end.
    EXPECT_EQ(placed.left, 1.0);
    EXPECT_EQ(placed.top, 2.0);
    const KVSRect item = menu->getItem(3)->rect; // "125%"
    const double x = placed.left + (item.left + item.right) / 2;
    const double y = kStrip + placed.top + (item.top + item.bottom) / 2;
    moveTo(x, y);
    save("zoom-menu.png");
    int frame = 0;
    for (double row = kStrip + 10; row < kStrip + 200; ++row)
        frame += colourNear(pixel(1.5, row), CColor(208, 224, 238), 60);
    EXPECT_GT(frame, 50);
    EXPECT_GT(lightIn(placed.left, kStrip + placed.top, placed.left + 190, kStrip + placed.top + 220), 200)
        << "the menu's entries";

    // Choosing "125%" closes it, zooms the window and asks the host for the size.
    plugFrame.resizeRequests.clear();
    clickAt(x, y);
    EXPECT_FALSE(view->zoomMenuHandler->isOpen());
    EXPECT_EQ(view->shownZoom, 1.25);
    ASSERT_FALSE(plugFrame.resizeRequests.empty());
    EXPECT_EQ(plugFrame.resizeRequests.back().getWidth(), 686);
    EXPECT_EQ(plugFrame.resizeRequests.back().getHeight(), 632);
    EXPECT_EQ(view->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 686, 632));
}

TEST_F(VST3EditorRender, ThePresetMenuOnTheThreeLists) {
    // The user's files, listed when the menu switches to them (the switch rescans the folder).
    float values[16];
    for (float& v : values)
        v = 0.5f;
    const std::vector<uint8_t> file = ostrel::test::ChunkBytes().programChunk("file", values).bytes;
    for (const char* name :
         {"Warm Hall.kvs", "Tight Room.kvs", "Drums/Snare Plate.kvs", "Drums/Kick Room.kvs",
          "Drums/Overheads Wide.kvs", "Vocals/Lead Vocal Shine.kvs", "Vocals/Backing Air.kvs"})
        ostrel::test::PresetHome::writeBytes(userFolder() + "/" + name, file);
    ostrel::test::PresetHome::writeBytes(userFolder() + "/Guitars/.keep", {});
    KVSPresetManager* manager = controller->getPresetManager();

    clickAt(250, 13); // the name field
    ASSERT_TRUE(view->presetMenuOpen);
    PresetBarPresetMenu* menu = view->presetMenu;
    // Presses where the user sees the menu's widgets (the overlay lies below the strip).
    auto clickCell = [&](const KVSPresetCustomMenu* column, int cell) {
        const KVSRect& r = column->getCell(cell).rect;
        clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2 + column->getOffsetY() + kStrip);
    };
    auto chooseListMode = [&](int mode) {
        const KVSRect& s = menu->listModeSwitch->getSegment(mode);
        clickAt((s.left + s.right) / 2, (s.top + s.bottom) / 2 + kStrip);
    };
    // The list's colour under the selected segment of the switch and in the selected preset's cell.
    auto keep = [&](const char* name, int mode) {
        save(name);
        const CColor colour = mode == 2 ? CColor(49, 139, 119) : CColor(50, 88, 141);
        const KVSRect& s = menu->listModeSwitch->getSegment(mode);
        EXPECT_TRUE(colourNear(pixel(s.left + 20, s.bottom + kStrip - 1.5), colour, 6)) << name;
        const int selected = menu->presetColumns->getSelectedIndex();
        ASSERT_GE(selected, 0) << name;
        const KVSRect& cell = menu->presetColumns->getCell(selected).rect;
        EXPECT_TRUE(colourNear(pixel(cell.right - 6, (cell.top + cell.bottom) / 2 + kStrip), colour, 6))
            << name;
    };

    // By category: "Vocals", its third preset. The host hears the program's values as edits.
    handler.clear();
    clickCell(menu->folderColumn, 5);
    clickCell(menu->presetColumns, 2);
    EXPECT_STREQ(manager->currentProgram->name, "Warm Vocal Ostrel");
    EXPECT_FALSE(handler.eventsOf(HandlerEvent::kPerformEdit).empty());
    keep("preset-menu-factory.png", 0);

    // By designer: the second guest designer, with the photo.
    chooseListMode(1);
    clickCell(menu->folderColumn, 2);
    clickCell(menu->presetColumns, 1);
    EXPECT_EQ(manager->selection.listMode, 1);
    keep("preset-menu-designer.png", 1);

    // The user's files: "All", a file from a subfolder.
    chooseListMode(2);
    clickCell(menu->presetColumns, 3);
    EXPECT_EQ(manager->selection.preset, 3);
    EXPECT_STREQ(manager->currentProgram->name, "Overheads Wide");
    keep("preset-menu-user.png", 2);
    EXPECT_TRUE(view->presetMenuOpen);
    // The bar's name field shows the chosen file.
    int ink = 0;
    for (double x = 200; x < 300; ++x)
        ink += colourNear(pixel(x, 13), CColor(0, 0, 0), 60);
    EXPECT_GT(ink, 5);

    // Away to the factory list and back: the loaded file is highlighted again.
    chooseListMode(0);
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), -1);
    chooseListMode(2);
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 3);
    keep("preset-menu-user-again.png", 2);
}

} // namespace
