// The preset menu over a preset manager and a temporary user preset folder: its layout, the cells
// of the three lists, list-mode switching with its undo steps, loading by click, double click and
// Shift + wheel, the loaded preset shown again back in its folder, clicks beside the cells, the
// designer photo and the information line's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PresetBarTestSupport.h"
#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetLists.h"
#include "gui/presetbar/KVSCategoryColumn.h"
#include "gui/presetbar/KVSDesignerLogo.h"
#include "gui/presetbar/KVSPresetColumns.h"
#include "gui/presetbar/KVSPresetMenuBottomTextInfo.h"
#include "gui/presetbar/KVSPresetMenuGroupSwitch.h"
#include "gui/presetbar/PresetBarNameControl.h"
#include "gui/presetbar/PresetBarNudgeControl.h"
#include "gui/presetbar/PresetBarPresetMenu.h"
#include "platform/ShellOpen.h"

using namespace ostrel::test;
using ostrel::platform::OpenResult;

namespace {

constexpr KVSColour kBlue{50, 88, 141, 255};
constexpr KVSColour kGreen{49, 139, 119, 255};

std::vector<uint8_t> presetFileBytes(float value3) {
    float values[16];
    for (float& v : values)
        v = 0.5f;
    values[3] = value3;
    return ChunkBytes().programChunk("in file", values).bytes;
}

// The bar over a user preset folder with a main-folder file, a subfolder with two files and an
// empty subfolder; its preset menu opened. Files written later are listed once the menu switches
// to "My presets" (which rescans).
class MenuTest : public BarFixture {
protected:
    MenuTest() {
        userFile("main.kvs", 0.1f);
        userFile("Sub/s1.kvs", 0.2f);
        userFile("Sub/s2.kvs", 0.3f);
        userFolder("Empty");
    }
    void SetUp() override {
        BarFixture::SetUp();
        menu = bar->presetMenu;
        overlay = static_cast<FakeViewContainer*>(bar->presetMenuOverlay);
        ASSERT_TRUE(menu && overlay);
        bar->togglePresetMenu();
        ASSERT_TRUE(bar->presetMenuOpen);
    }

    void userFile(const std::string& relative, float value3 = 0.6f) {
        PresetHome::writeBytes(home.userFolder() + "/" + relative, presetFileBytes(value3));
    }
    void userFolder(const std::string& relative) {
        std::filesystem::create_directories(home.userFolder() + "/" + relative);
    }
    // Points in the overlay's coordinates.
    void click(const KVSPoint& point, int buttons = kButtonLeft) {
        FakeMouse mouse(*overlay);
        mouse.down(point, buttons);
        mouse.up(point, 0);
    }
    void wheel(const KVSPoint& point, float distance, int buttons) {
        FakeMouse mouse(*overlay);
        mouse.wheel(point, distance, buttons);
    }
    void chooseListMode(int mode) {
        const KVSRect& s = menu->listModeSwitch->getSegment(mode);
        click(KVSPoint{(s.left + s.right) / 2, (s.top + s.bottom) / 2});
    }
    void chooseFolder(int folder) { click(cellCentre(menu->folderColumn, folder)); }
    void choosePreset(int preset, int buttons = kButtonLeft) {
        click(cellCentre(menu->presetColumns, preset), buttons);
    }
    // The press point of a column's cell: its centre as shown.
    static KVSPoint cellCentre(const KVSPresetCustomMenu* column, int cell) {
        const KVSRect& r = column->getCell(cell).rect;
        return KVSPoint{(r.left + r.right) * 0.5, (r.top + r.bottom) * 0.5 + column->getOffsetY()};
    }
    static std::vector<std::string> cellTexts(KVSPresetCustomMenu* column) {
        std::vector<std::string> texts;
        char text[KVSPresetCustomMenu::kCellTextSize];
        for (int i = 0; i < column->getCellCount(); ++i) {
            column->getCellText(i, text);
            texts.emplace_back(text);
        }
        return texts;
    }
    // Where the folder named so sits in the user list.
    static int userFolderIndex(const char* name) {
        KVSPresetListsLock lock;
        const KVSPresetList* list = getPresetList(kListUserFiles);
        for (int f = 0; list && f < list->folderCount; ++f)
            if (std::strcmp(list->folders[f]->name, name) == 0)
                return f;
        return -1;
    }
    // The steps undo can walk back.
    int undoSteps() const {
        const KVSUndoRing& ring = host.manager->undoRing;
        return (ring.cursor - ring.tail) & kUndoRingMask;
    }
    const char* programName() const { return host.manager->currentProgram->name; }
    KVSPresetSelection managerSelection() const { return host.manager->selection; }
    bool menuShown() const {
        const std::vector<FakeViewContainer*> shown = engine.shownOverlays();
        return std::find(shown.begin(), shown.end(), overlay) != shown.end();
    }
    // The menu closed (the overlay off the frame, notice 106 sent) and nothing was chosen.
    void expectClosedWithoutChoice(const KVSPresetSelection& before, int steps, const std::string& name) {
        EXPECT_FALSE(bar->presetMenuOpen);
        EXPECT_FALSE(menuShown());
        EXPECT_EQ(notices().back(), kParamPresetMenuClosed);
        EXPECT_EQ(managerSelection(), before);
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(programName(), name);
    }
    void reopen() {
        if (!bar->presetMenuOpen)
            bar->togglePresetMenu();
        ASSERT_TRUE(bar->presetMenuOpen);
    }

    PresetBarPresetMenu* menu = nullptr;
    FakeViewContainer* overlay = nullptr;
};

std::string userPath(const std::string& rest) {
    return std::string(userPresetFolder) + rest;
}

} // namespace

TEST(PresetBarPresetMenuLayout, RectanglesFollowTheOverlaySize) {
    struct Case {
        double w, h;
        KVSRect switchRect, factoryColumn, userColumn, photo, presets, info;
    };
    const Case cases[] = {
        {400,
         300,
         {0, 1, 400, 29},
         {0, 31, 200, 131},
         {0, 31, 200, 271},
         {0, 131, 200, 271},
         {201, 31, 401, 271},
         {0, 273, 400, 301}},
        {549,
         454,
         {0, 1, 549, 29},
         {0, 31, 200, 285},
         {0, 31, 200, 425},
         {0, 285, 200, 425},
         {201, 31, 550, 425},
         {0, 427, 549, 455}},
        // Too small: heights (and widths) that would come out negative are 0.
        {150,
         120,
         {0, 1, 150, 29},
         {0, 31, 200, 31},
         {0, 31, 200, 91},
         {0, -49, 200, 91},
         {201, 31, 201, 91},
         {0, 93, 150, 121}},
    };
    for (const Case& c : cases) {
        PresetBarPresetMenu menu(nullptr);
        menu.layout(KVSRect{0, 52, c.w, c.h + 52});
        EXPECT_EQ(menu.menuRect, (KVSRect{0, 0, c.w, c.h})) << c.w;
        EXPECT_EQ(menu.switchRect, c.switchRect) << c.w;
        EXPECT_EQ(menu.folderColumnRectFactory, c.factoryColumn) << c.w;
        EXPECT_EQ(menu.folderColumnRectUser, c.userColumn) << c.w;
        EXPECT_EQ(menu.folderColumnRect, c.factoryColumn) << c.w;
        EXPECT_EQ(menu.photoRect, c.photo) << c.w;
        EXPECT_EQ(menu.presetColumnsRect, c.presets) << c.w;
        EXPECT_EQ(menu.bottomInfoRect, c.info) << c.w;
    }
}

TEST_F(MenuTest, BuildAddsTheFiveWidgetsAndShowsTheManagersSelection) {
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(notices().back(), kParamPresetMenuOpened);
    const std::vector<KVSBaseControl*> widgets = overlay->widgets();
    ASSERT_EQ(widgets.size(), 5u);
    EXPECT_EQ(widgets[0], menu->listModeSwitch);
    EXPECT_EQ(widgets[1], menu->bottomInfo);
    EXPECT_EQ(widgets[2], menu->designerPhoto);
    EXPECT_EQ(widgets[3], menu->folderColumn);
    EXPECT_EQ(widgets[4], menu->presetColumns);
    const int tags[] = {'[', '^', 'h', '\\', ']'};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(widgets[i]->getTag(), tags[i]);

    EXPECT_EQ(menu->shown, (KVSPresetSelection{0, 0, 0}));
    EXPECT_EQ(menu->listModeSwitch->getValue(), 0.0);
    EXPECT_EQ(menu->folderColumn->getRect(), (KVSRect{0, 31, 200, 285}));
    EXPECT_EQ(menu->designerPhoto->getRect(), (KVSRect{0, 285, 200, 425}));
    EXPECT_EQ(menu->presetColumns->getRect(), (KVSRect{201, 31, 550, 425}));
    EXPECT_EQ(menu->folderColumn->getSelectedIndex(), 0);
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 0);
    // Factory preset 0 is the maker's own.
    EXPECT_EQ(menu->designerPhoto->getDesigner(), 2);

    // A later layout moves every widget.
    menu->layout(KVSRect{0, 52, 400, 352});
    EXPECT_EQ(menu->presetColumns->getRect(), (KVSRect{201, 31, 401, 271}));
    EXPECT_EQ(menu->folderColumn->getRect(), (KVSRect{0, 31, 200, 131}));
    EXPECT_EQ(menu->bottomInfo->getRect(), (KVSRect{0, 273, 400, 301}));
}

TEST_F(MenuTest, CellsOfTheThreeLists) {
    struct Case {
        int mode;
        int folder; // shown after a click on its cell
        std::vector<std::string> folders;
        std::vector<std::string> presets; // of that folder
    };
    const Case cases[] = {
        {0,
         1,
         {"All", "Small Spaces", "Medium Spaces", "Large Spaces", "Guitar", "Vocals", "Drums",
          "Miscelenious"},
         {"00. Retro Ostrel", "01. Bathroom"}},
        {1,
         1,
         {"All", "Guest Designer One", "Guest Designer Two"},
         {"00. Drum Distance", "01. Guit Close Mic", "02. Strat Glass", "03. Voc Widener long",
          "04. Voc Widener short"}},
        {2, 2, {"All", "Empty", "Sub"}, {"00. s1", "01. s2"}},
        {2, 0, {"All", "Empty", "Sub"}, {"00. main", "01. s1", "02. s2"}},
        {2, 1, {"All", "Empty", "Sub"}, {}},
    };
    for (const Case& c : cases) {
        chooseListMode(c.mode);
        chooseFolder(c.folder);
        EXPECT_EQ(cellTexts(menu->folderColumn), c.folders) << c.mode;
        EXPECT_EQ(cellTexts(menu->presetColumns), c.presets) << c.mode << "/" << c.folder;
        EXPECT_EQ(menu->presetColumns->getHighlightColour(), c.mode == 2 ? kGreen : kBlue);
    }

    // Two-digit numbers from 10 on; the first preset is 00.
    chooseListMode(0);
    chooseFolder(0);
    const std::vector<std::string> all = cellTexts(menu->presetColumns);
    ASSERT_EQ(all.size(), size_t(getPresetFolder(0, 0)->count));
    EXPECT_EQ(all[0], "00. Default");
    EXPECT_EQ(all[9].substr(0, 4), "09. ");
    EXPECT_EQ(all[10].substr(0, 4), "10. ");
}

TEST_F(MenuTest, SwitchingTheListModeRecordsOneStepRescansAndReshapesTheColumns) {
    userFile("late.kvs"); // written after the first scan
    ASSERT_EQ(undoSteps(), 0);

    chooseListMode(2);
    // The new list's "All", nothing of it loaded: the factory indices name nothing there.
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{2, 0, -1}));
    EXPECT_EQ(menu->shown, (KVSPresetSelection{2, 0, -1}));
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(cellTexts(menu->presetColumns),
              (std::vector<std::string>{"00. late", "01. main", "02. s1", "03. s2"}));
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), -1);
    EXPECT_EQ(menu->folderColumn->getSelectedIndex(), 0);
    EXPECT_EQ(menu->folderColumn->getRect(), (KVSRect{0, 31, 200, 425}));
    EXPECT_EQ(menu->designerPhoto->getRect(), KVSRect{});
    EXPECT_EQ(menu->designerPhoto->getDesigner(), -1);
    EXPECT_EQ(menu->folderColumn->getHighlightColour(), kGreen);
    EXPECT_EQ(menu->bottomInfo->getListMode(), 2);

    // The mode shown already: nothing happens.
    chooseListMode(2);
    EXPECT_EQ(undoSteps(), 1);

    chooseListMode(1);
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_EQ(menu->folderColumn->getRect(), (KVSRect{0, 31, 200, 285}));
    EXPECT_EQ(menu->designerPhoto->getRect(), (KVSRect{0, 285, 200, 425}));
    EXPECT_EQ(menu->presetColumns->getHighlightColour(), kBlue);

    // Undone, the manager is back in the user list, and the menu shows it when it syncs.
    host.manager->undo();
    menu->syncSelection();
    EXPECT_EQ(menu->shown.listMode, 2);
    EXPECT_EQ(menu->listModeSwitch->getValue(), 1.0);
    EXPECT_EQ(menu->folderColumn->getRect(), (KVSRect{0, 31, 200, 425}));
    EXPECT_EQ(menu->presetColumns->getListMode(), 2);
}

TEST_F(MenuTest, AClickLoadsAPresetAndADoubleClickLoadsAndCloses) {
    chooseListMode(2);
    const int sub = userFolderIndex("Sub");
    chooseFolder(sub);
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{2, sub, -1}));
    const int steps = undoSteps();

    choosePreset(1);
    EXPECT_TRUE(bar->presetMenuOpen);
    EXPECT_STREQ(programName(), "s2");
    EXPECT_STREQ(bar->nameField->getText(), "s2");
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{2, sub, 1}));
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 1);
    EXPECT_FALSE(menu->presetColumns->getCloseAfterSelection());
    EXPECT_EQ(menu->bottomInfo->getInfoText(), userPath("/Sub/s2.kvs"));

    // The toolkit's second press of a double click carries the flag.
    choosePreset(0, kButtonLeft | kDoubleClick);
    EXPECT_STREQ(programName(), "s1");
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{2, sub, 0}));
    EXPECT_FALSE(bar->presetMenuOpen);
    EXPECT_FALSE(menuShown());
    EXPECT_FALSE(menu->presetColumns->getCloseAfterSelection());
    EXPECT_STREQ(bar->nameField->getText(), "s1");
}

TEST_F(MenuTest, AChoiceInAnotherFolderRecordsTheFolderAndThePreset) {
    chooseFolder(2); // Medium Spaces: no preset of it is loaded yet
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{0, 2, -1}));
    EXPECT_EQ(undoSteps(), 1);
    chooseListMode(1); // the designers' "All"
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{1, 0, -1}));
    EXPECT_EQ(undoSteps(), 2);

    choosePreset(3);
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{1, 0, 3}));
    EXPECT_EQ(undoSteps(), 3);
    chooseFolder(2);
    choosePreset(0);
    EXPECT_EQ(undoSteps(), 5); // folder, then preset
    choosePreset(1);
    EXPECT_EQ(undoSteps(), 6); // the same folder: one
    choosePreset(1);
    EXPECT_EQ(undoSteps(), 6); // the same preset again: nothing

    // The manager went back meanwhile (undo while the menu stays open): a choice in the folder
    // the menu shows records the folder, then the preset.
    host.manager->undo();
    host.manager->undo();
    host.manager->undo();
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{1, 0, 3}));
    choosePreset(1);
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{1, 2, 1}));
    EXPECT_EQ(undoSteps(), 5);

    // Undone step by step: the preset, then the folder.
    host.manager->undo();
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{1, 2, -1}));
    host.manager->undo();
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{1, 0, 3}));
}

TEST_F(MenuTest, PressesBesideTheCellsCloseWithoutChoosingAnything) {
    chooseListMode(2);
    const KVSPresetSelection before = managerSelection();
    const int steps = undoSteps();
    const std::string name = programName();

    const KVSRect folders = menu->folderColumn->getListRect();
    const KVSRect presets = menu->presetColumns->getListRect();
    const KVSPoint points[] = {
        KVSPoint{100, folders.bottom - 10},          // below the last folder
        KVSPoint{presets.left + 100, 300},           // below the last preset
        KVSPoint{presets.right + 1.5, 200},          // between the cells and the bar
        KVSPoint{folders.left + 1, folders.top + 1}, // in the inset before the first folder
    };
    for (const KVSPoint& p : points) {
        reopen();
        click(p);
        expectClosedWithoutChoice(before, steps, name);
        EXPECT_FALSE(menu->folderColumn->getCloseFlag());
        EXPECT_FALSE(menu->presetColumns->getCloseFlag());
    }

    // The photo panel beside its photo (factory lists only); a press on the photo keeps the menu.
    reopen();
    chooseListMode(0);
    const KVSPresetSelection factory = managerSelection();
    ostrel::platform::setOpenHook([](const std::string&) { return OpenResult::opened; });
    const KVSRect photo = menu->designerPhoto->getPhotoRect();
    click(KVSPoint{(photo.left + photo.right) / 2, (photo.top + photo.bottom) / 2});
    ostrel::platform::setOpenHook({});
    EXPECT_TRUE(bar->presetMenuOpen);
    const KVSRect panel = menu->designerPhoto->getRect();
    click(KVSPoint{panel.left + 5, panel.top + 5});
    expectClosedWithoutChoice(factory, undoSteps(), name);
    EXPECT_FALSE(menu->designerPhoto->getClickedOutside());
}

TEST_F(MenuTest, ShiftWheelStepsThroughThePresetsAndTheBarsArrowsShowInTheColumns) {
    const KVSPoint inPresets{300, 200};
    wheel(inPresets, -1.0f, kModShift);
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{0, 0, 1}));
    EXPECT_STREQ(programName(), "Basic Ostrel");
    wheel(inPresets, -1.0f, kModShift);
    wheel(inPresets, 1.0f, kModShift);
    EXPECT_EQ(managerSelection().preset, 1);
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 1);

    // At the last preset a further step keeps it.
    const int last = getPresetFolder(0, 0)->count - 1;
    for (int i = 0; i < last + 3; ++i)
        wheel(inPresets, -1.0f, kModShift);
    EXPECT_EQ(managerSelection().preset, last);

    // The wheel alone only scrolls.
    wheel(inPresets, 1.0f, 0);
    EXPECT_EQ(managerSelection().preset, last);

    // Shift + wheel in the folder column chooses the next folder.
    wheel(KVSPoint{100, 100}, -1.0f, kModShift);
    EXPECT_EQ(managerSelection().folder, 1);
    EXPECT_EQ(menu->presetColumns->getFolder(), 1);

    // The bar's arrows step the manager, and the open menu follows.
    choosePreset(0);
    const KVSRect next = bar->nudgeControl->getRightHotRect();
    const KVSRect previous = bar->nudgeControl->getLeftHotRect();
    clickAt(bar->nudgeControl, KVSPoint{next.left + 5, next.top + 5});
    EXPECT_EQ(managerSelection().preset, 1);
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 1);
    EXPECT_EQ(menu->folderColumn->getPreset(), 1);
    clickAt(bar->nudgeControl, KVSPoint{previous.left + 5, previous.top + 5});
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 0);
    EXPECT_STREQ(bar->nameField->getText(), programName());
}

// A click on a damaged file tells which file failed, as the arrows do, and the highlight stays on
// it; Shift + wheel steps past it. The sound and the edits stay.
TEST_F(MenuTest, AClickOnADamagedPresetSaysWhichFileFailedAndShiftWheelStepsPastIt) {
    const std::string damaged = home.userFolder() + "/Sub/s1b.kvs"; // between s1 and s2
    chooseListMode(2);
    for (const DamagedPresetFile& d : damagedPresetFiles()) {
        SCOPED_TRACE(d.kind);
        std::error_code ec;
        std::filesystem::remove(damaged, ec);
        d.make(damaged);
        scanUserPresets();
        chooseFolder(userFolderIndex("Sub"));
        choosePreset(0);
        ASSERT_STREQ(programName(), "s1");
        clock.advance(100);
        host.editParameter(3, 0.9);
        bar->messages.clear();
        host.edits.clear();

        choosePreset(1);
        ASSERT_EQ(bar->messages.size(), 1u);
        EXPECT_EQ(bar->messages[0].first, "Load preset");
        EXPECT_EQ(bar->messages[0].second,
                  "Could not load the preset file \"" + damaged + "\": it is missing or damaged.");
        EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 1) << "the highlight stays";
        EXPECT_EQ(managerSelection().preset, 1);
        EXPECT_STREQ(bar->nameField->getText(), "error loading preset *");
        EXPECT_TRUE(host.edits.empty()) << "the sound stays";
        // The arrows tell the same about the same file.
        clickAt(bar->nudgeControl, KVSPoint{75, 13}); // back to s1
        clickAt(bar->nudgeControl, KVSPoint{109, 13});
        ASSERT_EQ(bar->messages.size(), 2u);
        EXPECT_EQ(bar->messages[1], bar->messages[0]);

        wheel(KVSPoint{300, 200}, -1.0f, kModShift);
        EXPECT_STREQ(programName(), "s2");
        EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 2);
    }
}

// Sub-folders deleted and the user folder scanned again (as another instance's Save does): the
// open menu, the reopened menu and the arrows show and step only through what that scan found.
TEST_F(MenuTest, PresetsOfDeletedFoldersAreNoLongerListed) {
    userFile("Gone/g1.kvs");
    userFile("Gone/g2.kvs");
    chooseListMode(2); // All, Empty, Gone, Sub
    const int gone = userFolderIndex("Gone");
    chooseFolder(gone);
    choosePreset(1);
    ASSERT_STREQ(programName(), "g2");
    std::filesystem::remove_all(home.userFolder() + "/Gone");
    std::filesystem::remove_all(home.userFolder() + "/Sub");
    scanUserPresets();

    bar->idle(); // the open menu
    EXPECT_EQ(cellTexts(menu->folderColumn), (std::vector<std::string>{"All", "Empty"}));
    EXPECT_TRUE(cellTexts(menu->presetColumns).empty());
    bar->togglePresetMenu();
    reopen();
    EXPECT_TRUE(cellTexts(menu->presetColumns).empty());

    // The arrows find no preset there; nothing changes.
    bar->messages.clear();
    clickAt(bar->nudgeControl, KVSPoint{109, 13});
    EXPECT_STREQ(programName(), "g2");
    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_EQ(bar->messages[0].second, "Could not load a preset: the folder is empty.");

    chooseFolder(0);
    EXPECT_EQ(cellTexts(menu->presetColumns), (std::vector<std::string>{"00. main"}));
}

// Factory folder 3 chosen, then "My presets": the reopened menu highlights no preset there (the
// factory program still plays), and "next" starts at the user list's first entry instead of
// loading a neighbour of a preset that was never loaded.
TEST_F(MenuTest, AfterAListSwitchNextStartsAtTheNewListsFirstEntry) {
    userFile("Third/t1.kvs");
    userFile("Third/t2.kvs");
    chooseFolder(3);
    choosePreset(0);
    const std::string factory = programName();
    chooseListMode(2); // All, Empty, Sub, Third
    ASSERT_EQ(userFolderIndex("Third"), 3);
    bar->togglePresetMenu();
    reopen();
    EXPECT_EQ(menu->shown, (KVSPresetSelection{2, 0, -1}));
    EXPECT_EQ(menu->folderColumn->getSelectedIndex(), 0);
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), -1);
    EXPECT_EQ(programName(), factory);

    clickAt(bar->nudgeControl, KVSPoint{109, 13});
    EXPECT_STREQ(programName(), "main");
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{2, 0, 0}));
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 0);
}

// The sixth factory preset loaded, then "My presets" or another folder chosen and the preset's
// folder again: the columns show the preset, and the bar's arrows and Shift + wheel step on from it.
TEST_F(MenuTest, BackInTheLoadedPresetsFolderItIsHighlightedAndTheStepsGoOnFromIt) {
    struct Case {
        const char* way;
        std::function<void()> away, back;
    };
    const Case cases[] = {
        {"My presets", [this] { chooseListMode(kListUserFiles); },
         [this] {
             chooseListMode(kListFactoryByCategory);
         }},
        {"another folder", [this] { chooseFolder(3); },
         [this] {
             chooseFolder(0);
         }},
    };
    const KVSRect next = bar->nudgeControl->getRightHotRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const auto awayAndBack = [&] {
            c.away();
            EXPECT_EQ(menu->presetColumns->getSelectedIndex(), -1);
            c.back();
        };
        choosePreset(5);
        ASSERT_STREQ(programName(), "Cozy Vocal Room");
        awayAndBack();
        EXPECT_EQ(menu->shown, (KVSPresetSelection{0, 0, 5}));
        EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 5);
        EXPECT_EQ(menu->folderColumn->getSelectedIndex(), 0);
        EXPECT_EQ(menu->folderColumn->getPreset(), 5);

        clickAt(bar->nudgeControl, KVSPoint{next.left + 5, next.top + 5});
        EXPECT_STREQ(programName(), "Drums Ostrel");
        EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 6);

        awayAndBack();
        EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 6);
        wheel(KVSPoint{300, 200}, 1.0f, kModShift);
        EXPECT_STREQ(programName(), "Cozy Vocal Room");
        EXPECT_EQ(managerSelection(), (KVSPresetSelection{0, 0, 5}));
    }
}

// A file loaded from a subfolder of "My presets": its subfolder shows it again, with its path on
// the information line; "All", which it was not loaded from, shows none.
TEST_F(MenuTest, BackInTheLoadedFilesFolderTheInformationLineNamesItAgain) {
    chooseListMode(kListUserFiles);
    const int sub = userFolderIndex("Sub");
    chooseFolder(sub);
    choosePreset(1);
    ASSERT_STREQ(programName(), "s2");

    chooseFolder(userFolderIndex("Empty"));
    EXPECT_EQ(menu->bottomInfo->getInfoText(), userPath("/Empty"));
    chooseFolder(sub);
    EXPECT_EQ(menu->shown, (KVSPresetSelection{kListUserFiles, sub, 1}));
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 1);
    EXPECT_EQ(menu->bottomInfo->getInfoText(), userPath("/Sub/s2.kvs"));

    chooseListMode(kListFactoryByCategory);
    chooseListMode(kListUserFiles);
    EXPECT_EQ(menu->shown, (KVSPresetSelection{kListUserFiles, 0, -1}));
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), -1);
    EXPECT_EQ(menu->bottomInfo->getInfoText(), userPath(""));
    chooseFolder(sub);
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 1);
}

// A pasted program comes from no list: the folder of the preset loaded before highlights nothing,
// and "next" starts at its first entry.
TEST_F(MenuTest, AfterAPasteTheEarlierPresetsFolderHighlightsNothing) {
    choosePreset(5);
    bar->controlChanged(kBarTagCopy, 1.0);
    chooseFolder(3);
    chooseFolder(0);
    ASSERT_EQ(menu->presetColumns->getSelectedIndex(), 5);

    bar->controlChanged(kBarTagPaste, 1.0);
    ASSERT_EQ(std::string(programName()).rfind("clipboard", 0), 0u);
    chooseFolder(3);
    chooseFolder(0);
    EXPECT_EQ(menu->shown, (KVSPresetSelection{0, 0, -1}));
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), -1);
    clickAt(bar->nudgeControl, KVSPoint{109, 13});
    EXPECT_STREQ(programName(), "Default");
}

// The manager went back to the user list meanwhile (an undo while the menu stays open): a folder
// chosen in the factory list the menu shows takes the manager there, and the loaded preset's
// folder highlights it.
TEST_F(MenuTest, AFolderChosenAfterAnUndoTakesTheManagerToTheShownList) {
    choosePreset(5);
    chooseListMode(kListUserFiles);
    chooseListMode(kListFactoryByCategory);
    host.manager->undo();
    ASSERT_EQ(managerSelection(), (KVSPresetSelection{kListUserFiles, 0, -1}));

    chooseFolder(3);
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{0, 3, -1}));
    EXPECT_EQ(menu->shown, managerSelection());
    chooseFolder(0);
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{0, 0, 5}));
    EXPECT_EQ(menu->presetColumns->getSelectedIndex(), 5);
}

TEST_F(MenuTest, ShiftWheelInAnEmptyFolderLoadsNothing) {
    chooseListMode(2);
    chooseFolder(userFolderIndex("Empty"));
    ASSERT_EQ(menu->presetColumns->getCellCount(), 0);
    const KVSPresetSelection before = managerSelection();
    const int steps = undoSteps();
    const std::string name = programName();
    const auto pushed = host.edits.size();

    wheel(KVSPoint{300, 200}, -1.0f, kModShift);
    wheel(KVSPoint{300, 200}, 1.0f, kModShift);
    EXPECT_EQ(managerSelection(), before);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(programName(), name);
    EXPECT_EQ(host.edits.size(), pushed);
}

TEST_F(MenuTest, DesignerPhotoFollowsThePosition) {
    struct Case {
        int mode, folder, preset;
        int designer;
    };
    const int drums = 6; // category "Drums": factory 7, 15, 20, 21
    const Case cases[] = {
        {1, 3, 0, 2},                    // a designer's folder shows its own designer
        {1, 1, -1, 0},    {1, 0, 14, 0}, // "All" by designer: factory 15, designer 0
        {0, 0, 0, 2},                    // "Default", the maker's own
        {0, drums, 1, 0},                // "Drum Distance"
        {0, drums, 2, 1},                // "80s Ballad Drums"
        {0, 0, 600, -1},                 // no such entry
        {0, -1, 0, -1},   {2, 0, 0, -1}, // the user list has no designers
    };
    for (const Case& c : cases) {
        menu->folderColumn->setListMode(c.mode);
        menu->folderColumn->setFolder(c.folder);
        menu->folderColumn->setPreset(c.preset);
        EXPECT_EQ(menu->folderColumn->designerForPosition(), c.designer)
            << c.mode << "/" << c.folder << "/" << c.preset;
    }

    // Through the menu: a designer's folder, then a preset of the category list.
    menu->syncSelection();
    chooseListMode(1);
    chooseFolder(2);
    EXPECT_EQ(menu->designerPhoto->getDesigner(), 1);
    // Back in "All" of the category list, where "Default" was loaded from: its designer.
    chooseListMode(0);
    EXPECT_EQ(menu->designerPhoto->getDesigner(), 2);
    chooseFolder(drums); // no preset of it loaded: no designer
    EXPECT_EQ(menu->designerPhoto->getDesigner(), -1);
    choosePreset(1);
    EXPECT_EQ(menu->designerPhoto->getDesigner(), 0);
}

TEST_F(MenuTest, TheInformationLineNamesTheShownFileOrFolder) {
    chooseListMode(2);
    const int sub = userFolderIndex("Sub");
    const int empty = userFolderIndex("Empty");
    struct Case {
        int folder, preset;
        std::string path; // after the user folder
    };
    const Case cases[] = {
        {0, -1, ""},          {0, 0, "/main.kvs"},     {0, 1, "/Sub/s1.kvs"}, // a subfolder's file in "All"
        {sub, -1, "/Sub"},    {sub, 1, "/Sub/s2.kvs"}, {empty, -1, "/Empty"},
        {empty, 0, "/Empty"}, // no such entry: the folder
    };
    for (const Case& c : cases) {
        menu->bottomInfo->setSelection(2, c.folder, c.preset);
        EXPECT_EQ(menu->bottomInfo->getInfoText(), userPath(c.path)) << c.folder << "/" << c.preset;
        EXPECT_STREQ(menu->bottomInfo->getTooltip(), menu->bottomInfo->getInfoText());
    }

    // Through the menu: "All", then the file from the subfolder.
    chooseFolder(0);
    choosePreset(1);
    EXPECT_EQ(std::string(menu->bottomInfo->getTooltip()), userPath("/Sub/s1.kvs"));
}

TEST_F(MenuTest, AnOverlongPathIsCutOnACharacterBoundary) {
    userFile("S\xC3\xBC"
             "b/x.kvs");
    chooseListMode(2); // rescans
    const int folder = userFolderIndex("S\xC3\xBC"
                                       "b");
    ASSERT_GE(folder, 0);
    // 1020 bytes: "/" and the folder's "S" still fit, its two-byte "ü" does not.
    const std::string path = "/" + std::string(1019, 'a');
    UserFolderPath longFolder(path);

    menu->bottomInfo->setSelection(2, folder, 0);
    EXPECT_EQ(std::string(menu->bottomInfo->getInfoText()), path + "/S");
    EXPECT_EQ(std::strlen(menu->bottomInfo->getTooltip()), 511u);
}

TEST_F(MenuTest, CellTextsCutNamesOnACharacterBoundary) {
    // 1 + 15 x 2 bytes: a 16th "é" would end at byte 33.
    std::string name = "a";
    for (int i = 0; i < 20; ++i)
        name += "\xC3\xA9";
    userFile(name + ".kvs");
    chooseListMode(2); // rescans
    const std::vector<std::string> texts = cellTexts(menu->presetColumns);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "00. " + name.substr(0, 31));
}

TEST_F(MenuTest, TheLastOf512FilesCanBeChosen) {
    for (int i = 0; i < 600; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "Big/p%03d.kvs", i);
        userFile(file, 0.5f);
    }
    chooseListMode(2); // rescans
    const int big = userFolderIndex("Big");
    chooseFolder(big);
    KVSPresetColumns* presets = menu->presetColumns;
    ASSERT_EQ(presets->getCellCount(), 512);

    // Scrolled to the end, the last cell lies in the list; a click on it loads it.
    const KVSRect scrollBar = presets->getBarRect();
    click(KVSPoint{(scrollBar.left + scrollBar.right) / 2, scrollBar.bottom - 1}, kButtonLeft | kModControl);
    ASSERT_DOUBLE_EQ(presets->getScrollPosition(), 1.0);
    const KVSPoint last = cellCentre(presets, 511);
    ASSERT_TRUE(presets->getListRect().contains(last.x, last.y));
    choosePreset(511);
    EXPECT_TRUE(bar->presetMenuOpen);
    EXPECT_EQ(managerSelection(), (KVSPresetSelection{2, big, 511}));
    EXPECT_STREQ(programName(), getPresetEntryName(getPresetEntry(2, big, 511)));
}

TEST_F(MenuTest, ShowFolderInFileManagerOpensTheUserFolderAndReportsAFailureInFrontOfTheWindow) {
    chooseListMode(2);
    std::vector<std::string> targets;
    OpenResult answer = OpenResult::opened;
    ostrel::platform::setOpenHook([&](const std::string& target) {
        targets.push_back(target);
        return answer;
    });
    const KVSRect& b = menu->bottomInfo->getButtonRect();
    const KVSPoint button{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    click(button);
    EXPECT_EQ(targets, (std::vector<std::string>{userPresetFolder}));
    EXPECT_TRUE(bar->messages.empty());

    answer = OpenResult::noOpener;
    click(button);
    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_EQ(bar->messages[0].first, userPresetFolder);
    EXPECT_EQ(bar->messages[0].second, "Could not open user's preset folder");

    // The factory lists' line opens nothing.
    chooseListMode(0);
    click(button);
    EXPECT_EQ(targets.size(), 2u);
    ostrel::platform::setOpenHook({});
}
