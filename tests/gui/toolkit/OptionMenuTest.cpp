// The option menu's entry model and its pop-up through the platform.
#include "ToolkitTestSupport.h"

#include "gui/toolkit/COptionMenu.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

// Collects the titles in entry order. A separator shows up as an empty title.
std::vector<std::string> titles(const COptionMenu& m) {
    std::vector<std::string> t;
    for (std::int32_t i = 0; i < m.getNbEntries(); ++i)
        t.push_back(m.getEntry(i)->getTitle());
    return t;
}

// Trace: "a" gives [a]; "b" at 7, past the end, appends to give [a, b]; "c" at 0 gives [c, a, b];
// a separator at 1 gives [c, sep, a, b]. The maximum value is the entry count minus one, 3, and
// indices outside 0..3 return null.
TEST(OptionMenu, EntriesInsertAtAnIndexOrAppend) {
    COptionMenu menu(CRect(0, 0, 10, 10));
    menu.addEntry("a");
    menu.addEntry("b", 7);
    menu.addEntry("c", 0, CMenuItem::kTitle);
    menu.addSeparator(1);
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"c", "", "a", "b"}));
    EXPECT_TRUE(menu.getEntry(0)->isTitle());
    EXPECT_TRUE(menu.getEntry(1)->isSeparator());
    EXPECT_EQ(menu.getMax(), 3.f);
    EXPECT_EQ(menu.getEntry(4), nullptr);
    EXPECT_EQ(menu.getEntry(-1), nullptr);
}

// By default setCurrent counts separators, so index 1 is the separator; the call fails and nothing
// becomes current (-1). Passing false skips separators, so index 1 means "b", whose counted index
// is 2. An index past the end fails and keeps the current entry.
TEST(OptionMenu, CurrentEntryWithAndWithoutCountingSeparators) {
    COptionMenu menu(CRect(0, 0, 10, 10));
    menu.addEntry("a");
    menu.addSeparator();
    menu.addEntry("b");
    EXPECT_FALSE(menu.setCurrent(1)); // a separator
    EXPECT_EQ(menu.getCurrentIndex(), -1);
    EXPECT_TRUE(menu.setCurrent(1, false)); // the second entry that is no separator
    EXPECT_EQ(menu.getCurrentIndex(), 2);
    EXPECT_EQ(menu.getCurrentIndex(false), 1);
    EXPECT_FALSE(menu.setCurrent(5));
    EXPECT_EQ(menu.getCurrentIndex(), 2);
}

// setValue clamps to the entry range: 7 becomes 2 and -1 becomes 0. After entry 1 is removed only
// two entries remain, so removing index 2 fails. Removing every entry brings the value back to 0.
TEST(OptionMenu, ValueIsLimitedToTheEntries) {
    COptionMenu menu(CRect(0, 0, 10, 10));
    for (const char* t : {"a", "b", "c"})
        menu.addEntry(t);
    menu.setValue(7.f);
    EXPECT_EQ(menu.getValue(), 2.f);
    EXPECT_EQ(menu.getCurrentIndex(), 2);
    menu.setValue(-1.f);
    EXPECT_EQ(menu.getValue(), 0.f);
    EXPECT_TRUE(menu.removeEntry(1));
    EXPECT_FALSE(menu.removeEntry(2));
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"a", "c"}));
    menu.removeAllEntry();
    EXPECT_EQ(menu.getNbEntries(), 0);
    EXPECT_EQ(menu.getValue(), 0.f);
}

// The listener's calls are logged as strings so that their order and the value reported can be
// compared in one go.
struct Recorder : IControlListener {
    void valueChanged(CControl* c) override { log.push_back("value " + std::to_string(int(c->getValue()))); }
    void controlBeginEdit(CControl*) override { log.push_back("begin"); }
    void controlEndEdit(CControl*) override { log.push_back("end"); }
    std::vector<std::string> log;
};

// The host's chooser stands in for the user and picks index 2, "two". The menu must count as open
// only while the chooser runs. Choosing an entry must reach the listener as begin, value, end.
TEST(OptionMenu, ChoosingAnEntryTellsTheListenerInOneGesture) {
    TestFrame t;
    Recorder recorder;
    auto* menu = new COptionMenu(CRect(10, 10, 60, 30), &recorder, 5);
    menu->addEntry("Group", -1, CMenuItem::kTitle);
    menu->addEntry("one");
    menu->addEntry("two");
    t.frame->addView(menu);
    bool openDuringPopup = false;
    CRect shownAt;
    t.host->menuChooser = [&](COptionMenu* m) {
        openDuringPopup = m->isPopupOpen();
        return 2;
    };
    EXPECT_TRUE(menu->popup());
    EXPECT_TRUE(openDuringPopup);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->getCurrentIndex(), 2);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"begin", "value 2", "end"}));

    recorder.log.clear();
    t.host->menuChooser = [](COptionMenu*) {
        return 0;
    }; // the title entry cannot be chosen
    // Choosing the title entry, or dismissing the menu, returns false, tells the listener nothing
    // and keeps the earlier choice.
    EXPECT_FALSE(menu->popup());
    t.host->menuChooser = [](COptionMenu*) {
        return -1;
    }; // dismissed
    EXPECT_FALSE(menu->popup());
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(menu->getCurrentIndex(), 2);
}

// A menu that was never added to a frame cannot pop up.
TEST(OptionMenu, PopupNeedsAFrame) {
    COptionMenu menu(CRect(0, 0, 10, 10));
    menu.addEntry("a");
    EXPECT_FALSE(menu.popup());
}

} // namespace
} // namespace ostrel::test
