// The open preset menu drawn by the real toolkit binding into a headless frame, on each of the
// three lists, with a folder and a preset chosen by clicks through the toolkit. Kept as
// <build>/artifacts/preset-menu-factory.png, preset-menu-designer.png and preset-menu-user.png
// for people to look at. The editor view is not in the tree yet: a small engine of the test shows
// the overlay on the frame and hands the widgets' changes to the menu as the view does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BindingTestSupport.h"
#include "PresetMenuTestSupport.h"
#include "core/KVSPresetManager.h"
#include "gui/presetbar/KVSCategoryColumn.h"
#include "gui/presetbar/KVSPresetColumns.h"
#include "gui/presetbar/KVSPresetMenuGroupSwitch.h"
#include "gui/presetbar/PresetBarPresetMenu.h"

namespace ostrel::test {
namespace {

constexpr double kWidth = 549;
constexpr double kHeight = 454;
constexpr double kBar = 52;

// The editor view's part the menu needs: the overlay on the frame, the widgets' changes passed on.
class MenuHost : public TestEditor, public KVSMasterGraphicalEngine {
public:
    ~MenuHost() override { close(); }

    void valueChanged(CControl* control) override {
        TestEditor::valueChanged(control);
        if (menu)
            menu->controlChanged(control->getTag(), control->getValue());
    }
    void addViewContainer(KVSViewContainer* container) override {
        CKVSViewContainer* view = Korvalis::toolkitContainerOf(container);
        if (!frame || !view)
            return;
        view->remember();
        if (!frame->addView(view))
            view->forget();
    }
    void removeViewContainer(KVSViewContainer* container) override {
        if (CKVSViewContainer* view = Korvalis::toolkitContainerOf(container); frame && view)
            frame->removeView(view, true);
    }
    KVSViewContainer* createViewContainer(const KVSRect& rect) override {
        return frame ? makeContainer(rect, this) : nullptr;
    }
    void setBackground(KVSBitmap*) override {}
    void setBackgroundImage(KVSImageId) override {}
    bool hasViewContainer(KVSViewContainer*, bool) override { return false; }
    KVSBitmap* createBitmap(KVSImageId, int) override { return nullptr; }
    void getMousePosition(KVSPoint* out) override { *out = KVSPoint{}; }
    void getMouseButtons(int* out) override { *out = 0; }
    void setKnobMode(int) override {}
    void editParameterFromEditor(int, double) override {}
    void setViewRect(int, int) override {}
    void setResizeBatch(bool) override {}
    void invalidateAll() override {}
    void* getUserData() override { return nullptr; }
    KVSBaseEditor* getEditor() override { return nullptr; }
    bool controlMouseDown(int, int*) override { return false; }

    PresetBarPresetMenu* menu = nullptr;
};

std::string artifact(const char* name) {
    const std::string dir = OSTREL_ARTIFACTS_DIR;
    ::mkdir(dir.c_str(), 0755);
    return dir + "/" + name;
}

class PresetMenuRender : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = home.userFolder();
        for (const char* file :
             {"Warm Hall.kvs", "Tight Room.kvs", "Drums/Snare Plate.kvs", "Drums/Kick Room.kvs",
              "Drums/Overheads Wide.kvs", "Vocals/Lead Vocal Shine.kvs", "Vocals/Backing Air.kvs"})
            PresetHome::writeBytes(folder + "/" + file, presetBytes());
        std::filesystem::create_directories(folder + "/Guitars");
        controller.createProductObjects(false, true);
        bar.manager = controller.manager;

        host.open(kWidth, kHeight + kBar);
        host.getFrame()->setBackgroundColor(CColor(30, 30, 30));
        const KVSRect overlayRect{0, kBar, kWidth, kHeight + kBar};
        overlay = bar.createOverlay(overlayRect);
        overlay->setBackgroundColour(KVSColour{30, 30, 30, 200});
        overlay->setMouseEnabled(true);
        host.addViewContainer(overlay);
        menu = new PresetBarPresetMenu(&bar);
        bar.presetMenu = menu;
        host.menu = menu;
        menu->layout(overlayRect);
        menu->build(overlay);
    }
    void TearDown() override {
        host.menu = nullptr;
        host.close();
        bar.manager = nullptr;
        controller.destroyProductObjects();
    }

    static std::vector<uint8_t> presetBytes() {
        float values[16];
        for (float& v : values)
            v = 0.5f;
        return ChunkBytes().programChunk("file", values).bytes;
    }
    // A click through the toolkit at a point of the overlay.
    void click(const KVSPoint& p) { host.host->click(CPoint(p.x, p.y + kBar)); }
    void chooseListMode(int mode) {
        const KVSRect& s = menu->listModeSwitch->getSegment(mode);
        click(KVSPoint{(s.left + s.right) / 2, (s.top + s.bottom) / 2});
    }
    static KVSPoint centre(const KVSPresetCustomMenu* column, int cell) {
        const KVSRect& r = column->getCell(cell).rect;
        return KVSPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + column->getOffsetY()};
    }
    // Paints, keeps the picture and checks the colour of the list in the switch and the cells.
    void keep(const char* name, int mode) {
        host.host->paintAll();
        const std::string path = artifact(name);
        ASSERT_TRUE(host.host->savePNG(path.c_str()));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_GT(info.st_size, 10000);

        const CColor listColour = mode == 2 ? CColor(49, 139, 119) : CColor(50, 88, 141);
        const KVSRect& s = menu->listModeSwitch->getSegment(mode);
        EXPECT_TRUE(colourNear(host.host->pixel(int(s.left + 20), int(s.bottom + kBar - 1.5)), listColour, 6))
            << name;
        const int selected = menu->presetColumns->getSelectedIndex();
        ASSERT_GE(selected, 0);
        const KVSRect& cell = menu->presetColumns->getCell(selected).rect;
        EXPECT_TRUE(colourNear(
            host.host->pixel(int(cell.right - 6), int((cell.top + cell.bottom) / 2 + kBar)), listColour, 6))
            << name;
    }

    PresetHome home;
    FakeMasterController controller;
    MenuHost host;
    MenuTestBar bar{&host, [this](const KVSRect& rect) {
                        return host.makeContainer(rect, &host);
                    }};
    KVSViewContainer* overlay = nullptr;
    PresetBarPresetMenu* menu = nullptr;
};

TEST_F(PresetMenuRender, TheThreeListsOnTheBinding) {
    // Factory presets by category: "Vocals", its third preset.
    click(centre(menu->folderColumn, 5));
    click(centre(menu->presetColumns, 2));
    EXPECT_STREQ(controller.manager->currentProgram->name, "Warm Vocal Ostrel");
    keep("preset-menu-factory.png", 0);

    // By designer: the second guest designer, with the photo.
    chooseListMode(1);
    click(centre(menu->folderColumn, 2));
    click(centre(menu->presetColumns, 1));
    EXPECT_EQ(controller.manager->selection.listMode, 1);
    keep("preset-menu-designer.png", 1);

    // The user's files: "All", a file from a subfolder.
    chooseListMode(2);
    click(centre(menu->presetColumns, 3));
    EXPECT_EQ(controller.manager->selection.preset, 3);
    keep("preset-menu-user.png", 2);
}

} // namespace
} // namespace ostrel::test
