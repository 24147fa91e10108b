// The preset bar drawn by the real toolkit through the binding, driven by pointer events on a
// headless frame, kept as pictures for people to look at: the bar over the product panel, the
// configuration menu on both pages and the zoom menu (<build>/artifacts/preset-bar*.png), and the
// preset menu on each of its three lists (<build>/artifacts/preset-menu-*.png).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BindingTestSupport.h"
#include "PresetTestSupport.h"
#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "core/KVSZoom.h"
#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/presetbar/KVSCategoryColumn.h"
#include "gui/presetbar/KVSPresetBarEditor.h"
#include "gui/presetbar/KVSPresetColumns.h"
#include "gui/presetbar/KVSPresetMenuGroupSwitch.h"
#include "gui/presetbar/PresetBarConfigMenu.h"
#include "gui/presetbar/PresetBarPresetMenu.h"
#include "gui/presetbar/PresetBarScaleMenuButton.h"
#include "gui/presetbar/PresetBarScaleOptionMenuHandler.h"

namespace ostrel::test {
namespace {

constexpr double kEditorWidth = 549;
constexpr double kEditorHeight = 454;
constexpr double kStrip = KVSPresetBarEditor::kBarHeight;

class RenderBar;

// The editor view's share the bar needs, on a headless frame: overlays on the frame, other
// containers in the plug-in area below the strip, widget changes to the bar, the notices 109 and
// 110 back to it as the host sends them.
class RenderEditor : public TestEditor, public KVSMasterGraphicalEngine {
public:
    void openEditor() {
        open(kEditorWidth, kEditorHeight + kStrip);
        getFrame()->setBackgroundColor(CColor(30, 30, 30));
        plugInArea.reset(makeShownContainer(KVSRect{0, kStrip, kEditorWidth, kEditorHeight + kStrip}));
        plugInArea->setBackground(getSkinBitmap(12101));
    }
    void closeEditor() {
        close();
        plugInArea.reset();
    }

    void valueChanged(CControl* control) override;

    void setBackground(KVSBitmap*) override {}
    void setBackgroundImage(KVSImageId) override {}
    void addViewContainer(KVSViewContainer* container) override {
        auto* wrapper = dynamic_cast<CKVSViewContainerWrapper*>(container);
        if (!wrapper || !getFrame())
            return;
        if (!overlays.count(container)) {
            plugInArea->addViewContainer(container);
            return;
        }
        wrapper->getContainer()->remember();
        if (!getFrame()->addView(wrapper->getContainer()))
            wrapper->getContainer()->forget();
    }
    void removeViewContainer(KVSViewContainer* container) override {
        auto* wrapper = dynamic_cast<CKVSViewContainerWrapper*>(container);
        if (!wrapper || !getFrame())
            return;
        if (overlays.count(container))
            getFrame()->removeView(wrapper->getContainer(), true);
        else
            plugInArea->removeViewContainer(container);
    }
    KVSViewContainer* createViewContainer(const KVSRect& rect) override { return makeContainer(rect, this); }
    bool hasViewContainer(KVSViewContainer*, bool) override { return false; }
    KVSBitmap* createBitmap(KVSImageId, int) override { return nullptr; }
    void getMousePosition(KVSPoint* out) override { *out = pointer; }
    void getMouseButtons(int* out) override { *out = 0; }
    void setKnobMode(int) override {}
    void editParameterFromEditor(int tag, double value) override;
    void setViewRect(int, int) override {}
    void setResizeBatch(bool) override {}
    void invalidateAll() override {}
    void* getUserData() override { return nullptr; }
    KVSBaseEditor* getEditor() override { return nullptr; }
    bool controlMouseDown(int, int*) override { return false; }

    // A press where the user sees the point (frame units = window pixels at zoom 1); the engine's
    // pointer, as the view reports it, is below the strip.
    void clickAt(double x, double y) {
        pointer = KVSPoint{x, y - kStrip};
        host->click(CPoint(x, y));
    }

    std::unique_ptr<CKVSViewContainerWrapper> plugInArea;
    std::set<KVSViewContainer*> overlays;
    KVSPoint pointer;
    RenderBar* bar = nullptr;
};

class RenderBar : public KVSPresetBarEditor {
public:
    explicit RenderBar(RenderEditor& editor) : KVSPresetBarEditor(&editor), editor(editor) {}

    void setHintsEnabled(bool) override {}
    bool chooseFileToOpen(const char*, const char*, const char*, const char*, char*) override {
        return false;
    }
    bool chooseFileToSave(const char*, const char*, const char*, const char*, const char*, char*) override {
        return false;
    }
    void setZoom(double factor) override { shownZoom = effectiveZoom = clampZoom(factor); }
    KVSViewContainer* createOverlay(const KVSRect& rect) override {
        KVSViewContainer* overlay = editor.makeContainer(rect, &editor);
        editor.overlays.insert(overlay);
        return overlay;
    }

    RenderEditor& editor;
};

void RenderEditor::valueChanged(CControl* control) {
    TestEditor::valueChanged(control);
    if (bar)
        bar->controlChanged(control->getTag(), control->getValue());
}

void RenderEditor::editParameterFromEditor(int tag, double value) {
    if (bar && (tag == kParamShowAbout || tag == kParamHideAbout))
        bar->parameterChanged(tag, value);
}

std::string artifact(const char* name) {
    const std::string dir = OSTREL_ARTIFACTS_DIR;
    ::mkdir(dir.c_str(), 0755);
    return dir + "/" + name;
}

class PresetBarRendering : public ::testing::Test {
protected:
    void SetUp() override {
        host.createProductObjects(false, true);
        editor.openEditor();
        bar = std::make_unique<RenderBar>(editor);
        editor.bar = bar.get();
        bar->manager = host.manager;
        bar->buildBar(int(kEditorWidth), int(kEditorHeight));
        bar->idle();
    }
    void TearDown() override {
        // As the editor view closes: the frame first, then the bar forgets.
        editor.bar = nullptr;
        editor.closeEditor();
        bar->forgetWidgets();
        bar.reset();
        host.destroyProductObjects();
    }
    void save(const char* name) {
        editor.host->paintAll();
        const std::string path = artifact(name);
        ASSERT_TRUE(editor.host->savePNG(path.c_str()));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_GT(info.st_size, 10000);
    }
    CColor pixel(double x, double y) { return editor.host->pixel(int(x), int(y)); }

    PresetHome home;
    FakeMasterController host;
    RenderEditor editor;
    std::unique_ptr<RenderBar> bar;
};

} // namespace

TEST_F(PresetBarRendering, TheBarOverThePanel) {
    save("preset-bar.png");
    // The strip's own colour between the widgets, the light name field, the panel below.
    EXPECT_TRUE(colourNear(pixel(450, 40), CColor(30, 30, 30)));
    EXPECT_TRUE(colourNear(pixel(132, 13), CColor(223, 223, 223)));
    const CColor panel = pixel(10, kStrip + 440);
    EXPECT_FALSE(colourNear(panel, CColor(30, 30, 30)));
    // Some ink of the name in the field's middle row.
    int ink = 0;
    for (double x = 200; x < 300; ++x)
        ink += colourNear(pixel(x, 13), CColor(0, 0, 0), 60);
    EXPECT_GT(ink, 5);
}

TEST_F(PresetBarRendering, TheConfigurationMenuOnBothPages) {
    editor.host->paintAll();
    const CColor panel = pixel(10, kStrip + 440);
    editor.clickAt(535, 13); // the configuration button
    ASSERT_TRUE(bar->configMenuOpen);
    save("preset-bar-config-settings.png");
    // The overlay darkens the panel; the rows' button faces are lighter than the overlay.
    const CColor veiled = pixel(10, kStrip + 440);
    EXPECT_LT(veiled.red, panel.red);

    editor.clickAt(410, kStrip + 15); // "Plugin information"
    ASSERT_EQ(bar->configMenu->page, 1);
    ASSERT_TRUE(bar->configMenuOpen);
    save("preset-bar-config-information.png");
    // Only the header strip is left: the panel shows again below it.
    EXPECT_TRUE(colourNear(pixel(10, kStrip + 440), panel, 3));
}

TEST_F(PresetBarRendering, TheZoomMenu) {
    editor.clickAt(30, 13); // the zoom button
    ASSERT_TRUE(bar->zoomMenuHandler->isOpen());
    KVSCustomizableOptionMenu* menu = bar->zoomMenuHandler->getMenu();
    menu->setHoveredItem(3); // "125%" under the pointer
    menu->redraw(true);
    save("preset-bar-zoom-menu.png");
    // The menu lies below the strip from the zoom button's left end: its frame colour there.
    const KVSRect placed = bar->zoomMenuHandler->getMenuRect();
    EXPECT_EQ(placed.left, 1.0);
    EXPECT_EQ(placed.top, 2.0);
    int frame = 0;
    for (double y = kStrip + 10; y < kStrip + 200; ++y)
        frame += colourNear(pixel(1.5, y), CColor(208, 224, 238), 60);
    EXPECT_GT(frame, 50);
    // Choosing "125%" through the pointer closes it and applies the zoom.
    const KVSRect item = menu->getItem(3)->rect;
    editor.clickAt(placed.left + (item.left + item.right) / 2,
                   kStrip + placed.top + (item.top + item.bottom) / 2);
    EXPECT_FALSE(bar->zoomMenuHandler->isOpen());
    EXPECT_EQ(bar->shownZoom, 1.25);
    EXPECT_STREQ(bar->zoomButton->getLabel(), "125%");
}

TEST_F(PresetBarRendering, ThePresetMenuOnTheThreeLists) {
    // The user's files, listed when the menu switches to them (the switch rescans the folder).
    float values[16];
    for (float& v : values)
        v = 0.5f;
    const std::vector<uint8_t> file = ChunkBytes().programChunk("file", values).bytes;
    for (const char* name :
         {"Warm Hall.kvs", "Tight Room.kvs", "Drums/Snare Plate.kvs", "Drums/Kick Room.kvs",
          "Drums/Overheads Wide.kvs", "Vocals/Lead Vocal Shine.kvs", "Vocals/Backing Air.kvs"})
        PresetHome::writeBytes(home.userFolder() + "/" + name, file);
    PresetHome::writeBytes(home.userFolder() + "/Guitars/.keep", {});

    editor.clickAt(250, 13); // the name field
    ASSERT_TRUE(bar->presetMenuOpen);
    PresetBarPresetMenu* menu = bar->presetMenu;
    // Presses where the user sees the menu's widgets (the overlay lies below the strip).
    auto clickCell = [&](const KVSPresetCustomMenu* column, int cell) {
        const KVSRect& r = column->getCell(cell).rect;
        editor.clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2 + column->getOffsetY() + kStrip);
    };
    auto chooseListMode = [&](int mode) {
        const KVSRect& s = menu->listModeSwitch->getSegment(mode);
        editor.clickAt((s.left + s.right) / 2, (s.top + s.bottom) / 2 + kStrip);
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

    // By category: "Vocals", its third preset.
    clickCell(menu->folderColumn, 5);
    clickCell(menu->presetColumns, 2);
    EXPECT_STREQ(host.manager->currentProgram->name, "Warm Vocal Ostrel");
    keep("preset-menu-factory.png", 0);

    // By designer: the second guest designer, with the photo.
    chooseListMode(1);
    clickCell(menu->folderColumn, 2);
    clickCell(menu->presetColumns, 1);
    EXPECT_EQ(host.manager->selection.listMode, 1);
    keep("preset-menu-designer.png", 1);

    // The user's files: "All", a file from a subfolder.
    chooseListMode(2);
    clickCell(menu->presetColumns, 3);
    EXPECT_EQ(host.manager->selection.preset, 3);
    EXPECT_STREQ(host.manager->currentProgram->name, "Overheads Wide");
    keep("preset-menu-user.png", 2);
    EXPECT_TRUE(bar->presetMenuOpen);
}

} // namespace ostrel::test
