// The option-menu view (kind 12): what it takes from its widget, its entries, the current entry,
// the edit gesture around a change, its pop-up through the frame and its drawing.
#include <gtest/gtest.h>

#include <memory>

#include "TextViewTestSupport.h"
#include "gui/toolkit/COptionMenu.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSOptionMenuWrapper.h"

namespace ostrel::test {
namespace {

using Korvalis::CKVSOptionMenuWrapper;

// SetUp opens a 200 by 100 editor, adds an option-menu widget with tag 5 to a shown container and
// takes its view. view and menu are the same object, seen as the toolkit wrapper and as the engine
// interface.
class OptionMenuView : public ::testing::Test {
protected:
    void SetUp() override {
        editor.open(200, 100);
        container.reset(editor.makeShownContainer(KVSRect{0, 0, 200, 100}));
        widget = new TestWidget(KVSRect{10, 10, 110, 30}, 5, kKindOptionMenu);
        widget->setTooltip("Mode");
        container->addControl(widget);
        // dynamic_cast gives null when the widget's view is not an option-menu wrapper;
        // IsBuiltFromItsWidget asserts against that.
        view = dynamic_cast<CKVSOptionMenuWrapper*>(widget->getView());
        menu = view;
    }
    void TearDown() override {
        editor.close();
        container.reset();
    }
    // Entries a, b, c.
    void addThree() {
        // An index of -1 takes the view's next index, so the titles come out in order a, b, c.
        for (const char* title : {"a", "b", "c"})
            menu->addEntry(title, -1, 0);
    }
    // Titles are read back by index through the engine interface, so each check compares the whole
    // list in order.
    std::vector<std::string> titles() {
        std::vector<std::string> t;
        for (int i = 0; i < menu->getNbEntries(); ++i)
            t.push_back(menu->getEntryTitle(i));
        return t;
    }

    EngineEditor editor;
    std::unique_ptr<CKVSViewContainerWrapper> container;
    TestWidget* widget = nullptr;
    CKVSOptionMenuWrapper* view = nullptr;
    KVSEngineOptionMenu* menu = nullptr;
};

// The view copies its size, its tag and the tooltip from the widget, and the editor becomes its
// listener. The items per column and the style are checked as literal values.
TEST_F(OptionMenuView, IsBuiltFromItsWidget) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), CRect(10, 10, 110, 30));
    EXPECT_EQ(view->getTag(), 5);
    EXPECT_EQ(view->getListener(), &editor);
    EXPECT_EQ(view->getNbItemsPerColumn(), 32);
    EXPECT_EQ(view->getStyle(), 0x318);
    EXPECT_TRUE(view->wantsFocus());
    EXPECT_EQ(Korvalis::copyTooltipText(view), "Mode");
    EXPECT_EQ(menu->getNbEntries(), 0);
    EXPECT_EQ(menu->isPopupOpen(), 0);
}

// a and b take next indexes 0 and 1. c is inserted at 0 with 1 and becomes a title, but the next
// index stays 2, so entries placed at an explicit index do not move it.
TEST_F(OptionMenuView, EntriesWithoutAnIndexTakeTheViewsOwnNextIndex) {
    menu->addEntry("a", -1, 0);
    menu->addEntry("b", -1, 0);
    menu->addEntry("c", 0, 1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(view->getNextEntryIndex(), 2);
    EXPECT_TRUE(view->getEntry(0)->isTitle());
    // The null title with 2 takes next index 2 and lands between a and b, as an empty-titled
    // separator.
    menu->addEntry(nullptr, -1, 2); // index 2: before b
    EXPECT_EQ(titles(), (std::vector<std::string>{"c", "a", "", "b"}));
    EXPECT_TRUE(view->getEntry(2)->isSeparator());
    // Index 40 lies past the four entries, so the entry is appended; with 7 it is selectable.
    menu->addEntry("z", 40, 7); // beyond the entries: appended, a normal entry
    EXPECT_EQ(titles().back(), "z");
    EXPECT_TRUE(view->getEntry(4)->isSelectable());
}

// setEntryTitle with a null title gives an empty title. Indexes 3 and -1 lie outside the three
// entries and are ignored, and getEntryTitle returns null for them.
TEST_F(OptionMenuView, EntryTitles) {
    addThree();
    menu->setEntryTitle("B", 1);
    menu->setEntryTitle(nullptr, 2);
    menu->setEntryTitle("x", 3);
    menu->setEntryTitle("x", -1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"a", "B", ""}));
    EXPECT_EQ(menu->getEntryTitle(3), nullptr);
    EXPECT_EQ(menu->getEntryTitle(-1), nullptr);
}

// The qualified call sets the value through CKVSOptionMenu, bypassing the wrapper's override. The
// current entry is the value rounded, with 0.5 going up to 1.
TEST_F(OptionMenuView, CurrentIsTheRoundedValue) {
    addThree();
    const std::pair<float, int> cases[] = {{1.6f, 2}, {1.4f, 1}, {0.5f, 1}, {0.f, 0}};
    for (const auto& [value, current] : cases) {
        SCOPED_TRACE(value);
        view->CKVSOptionMenu::setValue(value);
        EXPECT_EQ(menu->getCurrent(), current);
    }
}

// Only indexes 0..2 are taken, so 5 and -1 leave the value and index at 1. setCurrent never
// reaches the editor, which stays silent.
TEST_F(OptionMenuView, SetCurrentSelectsAnEntryInRangeWithoutTellingTheListener) {
    addThree();
    menu->setCurrent(1);
    EXPECT_EQ(view->getValue(), 1.f);
    EXPECT_EQ(view->getCurrentIndex(), 1);
    menu->setCurrent(5);
    menu->setCurrent(-1);
    EXPECT_EQ(view->getValue(), 1.f);
    EXPECT_EQ(view->getCurrentIndex(), 1);
    EXPECT_TRUE(editor.heard.empty());
}

// removeEntry returns false for an empty menu and for any index outside the entries. After b is
// removed only two entries are left, so index 2 is refused too.
TEST_F(OptionMenuView, RemoveEntry) {
    EXPECT_FALSE(menu->removeEntry(0)); // empty
    addThree();
    struct Case {
        int index;
        bool removed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {-1, false, {"a", "b", "c"}},
        {3, false, {"a", "b", "c"}},
        {1, true, {"a", "c"}},
        {2, false, {"a", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(menu->removeEntry(c.index), c.removed);
        EXPECT_EQ(titles(), c.left);
    }
    menu->removeAllEntries();
    EXPECT_EQ(menu->getNbEntries(), 0);
}

// A change started from the engine side reaches the editor as begin, change and end for tag 5,
// carrying the value 2.
TEST_F(OptionMenuView, AWidgetsChangeReachesTheListenerAsAWholeGesture) {
    addThree();
    menu->setValue(2.0);
    menu->valueChanged();
    EXPECT_EQ(editor.edits(), (std::vector<std::string>{"begin 5", "change 5", "end 5"}));
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0].value, 2.f);
}

// The chooser stands in for the frame's pop-up. It sees the popup open while it runs and picks
// entry 2, which becomes current and is reported as one gesture.
TEST_F(OptionMenuView, PopupShowsTheEntriesThroughTheFrameAndReportsAChoice) {
    addThree();
    int openDuring = -1;
    editor.host->menuChooser = [&](COptionMenu* shown) {
        openDuring = menu->isPopupOpen();
        EXPECT_EQ(shown, view);
        return 2;
    };
    EXPECT_TRUE(menu->popup());
    EXPECT_EQ(openDuring, 1);
    EXPECT_EQ(menu->isPopupOpen(), 0);
    EXPECT_EQ(menu->getCurrent(), 2);
    EXPECT_EQ(editor.edits(), (std::vector<std::string>{"begin 5", "change 5", "end 5"}));

    editor.heard.clear();
    // Returning -1 dismisses the pop-up: popup returns false and no gesture is opened, whether it
    // is started from the menu or from the widget.
    editor.host->menuChooser = [](COptionMenu*) {
        return -1;
    }; // dismissed
    EXPECT_FALSE(menu->popup());
    EXPECT_TRUE(editor.heard.empty());
    widget->popupMenu(); // the widget's way to the same pop-up
    EXPECT_TRUE(editor.heard.empty());
}

// The back colour, the mouseable area and offscreen contexts are ignored. The mouseable area
// follows the view size, and a negative tag is dropped without notices, while tag 9 gives "will 5"
// then "did 9".
TEST_F(OptionMenuView, OperationsItIgnores) {
    menu->setBackColour(KVSColour{1, 2, 3, 4});
    menu->setMouseableArea(KVSRect{0, 0, 1, 1});
    EXPECT_EQ(view->getMouseableArea(), CRect(10, 10, 110, 30));
    EXPECT_EQ(menu->createOffscreenContext(10, 10, 1), nullptr);
    menu->reservedOptionMenu();
    menu->setViewSize(KVSRect{0, 40, 50, 60});
    EXPECT_EQ(view->getViewSize(), CRect(0, 40, 50, 60));
    EXPECT_EQ(view->getMouseableArea(), CRect(0, 40, 50, 60));
    editor.notices.clear();
    menu->setTag(-3);
    menu->setTag(9);
    EXPECT_EQ(menu->getTag(), 9);
    EXPECT_EQ(editor.notices, (std::vector<std::string>{"will 5", "did 9"}));
}

// The 40 by 20 bitmap is wider than the 20 by 20 view, so only its left, blue half shows. Pixel
// (9, 15) lies outside the view and keeps the frame colour.
TEST(OptionMenuDrawing, DrawsOnlyItsBitmapAtTheBackgroundOffset) {
    EngineEditor editor;
    editor.open(100, 60);
    editor.getFrame()->setBackgroundColor(CColor(90, 0, 0));
    std::unique_ptr<CKVSViewContainerWrapper> container(editor.makeShownContainer(KVSRect{0, 0, 100, 60}));
    // Two colour bands: the left half blue, the right half red.
    auto png =
        makePng(40, 20, true, [](int x, int) { return x < 20 ? CColor(10, 40, 230) : CColor(220, 30, 10); });
    auto pb = IPlatformBitmap::createFromMemory(png.data(), static_cast<std::uint32_t>(png.size()));
    auto bitmap = std::make_unique<Korvalis::CKVSBitmapWrapper>(makeOwned<CBitmap>(pb).get());
    auto* widget = new TestWidget(KVSRect{10, 10, 30, 30}, 5, kKindOptionMenu);
    widget->setBitmap(bitmap.get());
    container->addControl(widget);
    auto* view = dynamic_cast<CKVSOptionMenuWrapper*>(widget->getView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getBackground(), bitmap->getToolkitBitmap());
    view->addEntry("current", -1, 0);
    view->setCurrent(0);
    editor.host->paintAll();
    EXPECT_TRUE(colourNear(editor.host->pixel(15, 15), CColor(10, 40, 230)));
    EXPECT_TRUE(colourNear(editor.host->pixel(9, 15), CColor(90, 0, 0)));
    // A back offset of 20 shifts the shown part to the right, red half; after the paint the view
    // is no longer dirty.
    view->setBackOffset(CPoint(20, 0));
    editor.host->paintAll();
    EXPECT_TRUE(colourNear(editor.host->pixel(15, 15), CColor(220, 30, 10)));
    EXPECT_FALSE(view->isDirty());
    editor.close();
    container.reset();
}

} // namespace
} // namespace ostrel::test
