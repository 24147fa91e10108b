// The menu's handler and its package: building the package at the first press, placing the menu
// at the button, the catchers around it (presses on them close the menu, moved into the menu's
// coordinates first), opening and closing, shared tag and value, the button's drawing, and who
// owns what across editor open and close.
#include "ZoomMenuTitles.h"

#include <gtest/gtest.h>

#include <vector>

#include "GuiFakes.h"
#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/engine/KVSCustomizableOptionMenuMouseCatcher.h"
#include "gui/engine/KVSCustomizableOptionMenuPackageHandler.h"

using namespace ostrel::test;

namespace {

using Handler = KVSCustomizableOptionMenuPackageHandler;

// Counts the menus alive, so tests see who destroys them.
class CountingMenu : public KVSCustomizableOptionMenu {
public:
    CountingMenu(const KVSRect& rect, int tag) : KVSCustomizableOptionMenu(rect, tag) { ++live; }
    ~CountingMenu() override { --live; }
    static int live;
};
int CountingMenu::live = 0;

class TestHandler : public Handler {
public:
    using Handler::Handler;
    KVSCustomizableOptionMenu* newMenu() override { return new CountingMenu(menuRect, tag); }
};

// A one-unit-wide handler 20 high with its top-left corner at (300, 10) of the plug-in area.
const KVSRect kHandlerRect{300, 10, 301, 30};
const KVSPoint kOnHandler{300.5, 15};

void fill(Handler& handler) {
    handler.createMenu();
    for (int i = 0; i < 11; ++i)
        handler.getMenu()->addItem(kZoomTitles[i], false, i);
}

// The plug-in area's panel on the engine, owned by the caller.
KVSViewContainer* addPanel(FakeEngine& engine) {
    KVSViewContainer* panel = engine.createViewContainer(KVSRect{0, 0, 549, 454});
    engine.addViewContainer(panel);
    return panel;
}

// A handler on the panel with its menu filled.
TestHandler* addFilledHandler(KVSViewContainer& panel) {
    auto* handler = new TestHandler(kHandlerRect, 'L');
    panel.addControl(handler);
    fill(*handler);
    return handler;
}

// Presses the handler itself; the engine reports the pointer in the plug-in area's units.
int pressHandler(FakeEngine& engine, Handler& handler, int buttons = kButtonLeft) {
    engine.mousePosition = kOnHandler;
    KVSPoint p = kOnHandler;
    KVSButtonState b = buttons;
    return handler.onMouseDown(p, b);
}

class MenuPackage : public ::testing::Test {
protected:
    MenuPackage() {
        panel = addPanel(engine);
        handler = new TestHandler(kHandlerRect, 'L');
        handler->setPlacement(Handler::kPlaceBelowLeftAligned);
        panel->addControl(handler);
        fill(*handler);
    }
    ~MenuPackage() override {
        engine.closeFrame();
        delete panel;
    }

    FakeControlListener& listener() { return engine.listener; }
    int pressHandler(int buttons = kButtonLeft) { return ::pressHandler(engine, *handler, buttons); }
    bool packageShown() {
        for (FakeViewContainer* c : engine.shownContainers())
            if (c == handler->getPackageContainer())
                return true;
        return false;
    }
    // A point of the plug-in area in the frame's coordinates, for FakeMouse.
    static KVSPoint inFrame(KVSPoint p) { return KVSPoint{p.x, p.y + 52}; }
    std::vector<KVSRect> catcherRects() {
        std::vector<KVSRect> out;
        for (int i = 0; i < Handler::kCatcherCount; ++i)
            out.push_back(handler->getCatcher(i) ? handler->getCatcher(i)->getRect()
                                                 : KVSRect{-1, -1, -1, -1});
        return out;
    }

    FakeModuleFonts fonts;
    FakeEngine engine;
    KVSViewContainer* panel = nullptr;
    TestHandler* handler = nullptr;
};

} // namespace

TEST_F(MenuPackage, FirstPressBuildsThePackageAndOpensIt) {
    EXPECT_EQ(handler->getPackageContainer(), nullptr);
    EXPECT_EQ(pressHandler(), kMouseHandled);
    ASSERT_TRUE(handler->isOpen());
    EXPECT_TRUE(packageShown());
    EXPECT_EQ(handler->getAnchor(), (KVSPoint{300, 10}));

    auto* package = dynamic_cast<FakeViewContainer*>(handler->getPackageContainer());
    auto* menuContainer = dynamic_cast<FakeViewContainer*>(handler->getMenuContainer());
    ASSERT_NE(package, nullptr);
    ASSERT_NE(menuContainer, nullptr);
    KVSRect size;
    package->getViewSize(&size);
    EXPECT_EQ(size, (KVSRect{0, 0, 1920, 1080}));
    EXPECT_EQ(package->node()->backgroundColour, (KVSColour{0, 0, 0, 0}));
    EXPECT_EQ(menuContainer->node()->backgroundColour, (KVSColour{0, 0, 0, 0}));
    // The catchers first, the menu's container over them.
    std::vector<KVSBaseControl*> catchers;
    for (int i = 0; i < Handler::kCatcherCount; ++i)
        catchers.push_back(handler->getCatcher(i));
    EXPECT_EQ(package->widgets(), catchers);
    EXPECT_EQ(package->childContainers(), (std::vector<FakeViewContainer*>{menuContainer}));
    EXPECT_EQ(menuContainer->widgets(), (std::vector<KVSBaseControl*>{handler->getMenu()}));

    // Eleven items: 4 + 192 + 4 wide, 11 x 20 + 8 high, below the handler.
    EXPECT_EQ(handler->getMenu()->getRect(), (KVSRect{0, 0, 200, 228}));
    EXPECT_EQ(handler->getMenu()->getVisibleRect(), (KVSRect{0, 0, 200, 228}));
    EXPECT_FALSE(handler->getMenu()->needsLayout());
    EXPECT_EQ(handler->getMenuRect(), (KVSRect{300, 31, 500, 259}));
    menuContainer->getViewSize(&size);
    EXPECT_EQ(size, (KVSRect{300, 31, 500, 259}));
    EXPECT_EQ(catcherRects(),
              (std::vector<KVSRect>{
                  {0, 0, 299, 259}, {300, 0, 1920, 30}, {501, 31, 1920, 1080}, {0, 260, 500, 1080}}));
    for (int i = 0; i < Handler::kCatcherCount; ++i) {
        EXPECT_EQ(handler->getCatcher(i)->getTag(), 'L');
        EXPECT_EQ(handler->getCatcher(i)->getMenu(), handler->getMenu());
    }
}

// Anchor (300, 10), a handler 1 x 20, a menu 200 x 228.
TEST_F(MenuPackage, PlacementsAndTheirCatchers) {
    struct Case {
        int placement;
        KVSPoint extra;
        KVSRect menu;
        std::vector<KVSRect> catchers;
    };
    const Case cases[] = {
        {Handler::kPlaceBelowLeftAligned,
         KVSPoint{0, 0},
         KVSRect{300, 31, 500, 259},
         {{0, 0, 299, 259}, {300, 0, 1920, 30}, {501, 31, 1920, 1080}, {0, 260, 500, 1080}}},
        // Above: the top catcher's rectangle crosses over and is normalised.
        {Handler::kPlaceAbove,
         KVSPoint{0, 0},
         KVSRect{300, -219, 500, 9},
         {{0, 0, 299, 9}, {300, -220, 1920, 0}, {501, -219, 1920, 1080}, {0, 10, 500, 1080}}},
        // Any other value: below, a 200-wide menu's right edge on the handler's right edge.
        {1,
         KVSPoint{0, 0},
         KVSRect{101, 31, 301, 259},
         {{0, 0, 100, 259}, {101, 0, 1920, 30}, {302, 31, 1920, 1080}, {0, 260, 301, 1080}}},
        // The zoom menu's offset: the button's width to the left, 26 down.
        {Handler::kPlaceBelowLeftAligned,
         KVSPoint{-60, 26},
         KVSRect{240, 57, 440, 285},
         {{0, 0, 239, 285}, {240, 0, 1920, 56}, {441, 57, 1920, 1080}, {0, 286, 440, 1080}}},
        // At the very left: the left catcher is normalised around 0.
        {Handler::kPlaceBelowLeftAligned,
         KVSPoint{-300, 0},
         KVSRect{0, 31, 200, 259},
         {{-1, 0, 0, 259}, {0, 0, 1920, 30}, {201, 31, 1920, 1080}, {0, 260, 200, 1080}}},
    };
    for (const Case& c : cases) {
        if (handler->isOpen())
            pressHandler();
        handler->setPlacement(c.placement);
        handler->setExtraOffset(c.extra);
        pressHandler();
        ASSERT_TRUE(handler->isOpen());
        EXPECT_EQ(handler->getMenuRect(), c.menu) << c.placement;
        EXPECT_EQ(catcherRects(), c.catchers) << c.placement;
    }
}

TEST_F(MenuPackage, HandlerPressesOpenAndCloseAtTheSamePlace) {
    pressHandler();
    ASSERT_TRUE(handler->isOpen());
    EXPECT_EQ(pressHandler(), kMouseHandled);
    EXPECT_FALSE(handler->isOpen());
    EXPECT_FALSE(packageShown());
    pressHandler();
    EXPECT_TRUE(handler->isOpen());
    EXPECT_EQ(handler->getMenuRect(), (KVSRect{300, 31, 500, 259}));
    // One package for all of it.
    EXPECT_EQ(engine.shownContainers().size(), 2u);

    // Without the left button nothing happens.
    EXPECT_EQ(pressHandler(kButtonRight), kMouseHandledNoMoreEvents);
    EXPECT_TRUE(handler->isOpen());
}

TEST_F(MenuPackage, ChoosingAnItemClosesTheMenuAndReportsIt) {
    FakeMouse mouse(engine);
    engine.mousePosition = kOnHandler;
    EXPECT_EQ(mouse.down(inFrame(kOnHandler), kButtonLeft), kMouseHandled);
    mouse.up(inFrame(kOnHandler), 0);
    ASSERT_TRUE(handler->isOpen());
    listener().clear();

    // Item 2 lies at (4, 44, 196, 64) in the menu, which lies at (300, 31) in the package.
    FakeMouse overMenu(engine);
    EXPECT_EQ(overMenu.widgetAt(inFrame(KVSPoint{400, 31 + 50})), handler->getMenu());
    overMenu.down(inFrame(KVSPoint{400, 31 + 50}), kButtonLeft);
    EXPECT_FALSE(handler->isOpen());
    EXPECT_FALSE(packageShown());
    EXPECT_EQ(handler->getMenu()->getSelectedItem(), 2);
    ASSERT_EQ(listener().changeCount(), 1);
    EXPECT_EQ(listener().lastChange().tag, 'L');
    EXPECT_FLOAT_EQ(listener().lastChange().value, 0.2f);
}

// A press beside the menu lands on a catcher in the package's coordinates. (50, 100) there would
// be item 4 in the menu's own coordinates: it must close the menu without choosing anything.
TEST_F(MenuPackage, CatcherPressesCloseWithoutChoosing) {
    handler->setValue(0.2);
    pressHandler();
    ASSERT_TRUE(handler->isOpen());
    ASSERT_EQ(handler->getMenu()->itemAt(KVSPoint{50, 100}), 4);
    listener().clear();

    struct Case {
        KVSPoint point; // in the plug-in area
        int catcher;
    };
    const Case cases[] = {
        {KVSPoint{50, 100}, Handler::kCatcherLeft},
        {KVSPoint{300.5, 15}, Handler::kCatcherTop}, // the handler's own place is covered
        {KVSPoint{530, 100}, Handler::kCatcherRight},
        {KVSPoint{350, 300}, Handler::kCatcherBottom},
    };
    for (const Case& c : cases) {
        if (!handler->isOpen())
            pressHandler();
        listener().clear();
        FakeMouse mouse(engine);
        ASSERT_EQ(mouse.widgetAt(inFrame(c.point)), handler->getCatcher(c.catcher));
        EXPECT_EQ(mouse.down(inFrame(c.point), kButtonLeft), kMouseHandled);
        mouse.up(inFrame(c.point), 0);
        EXPECT_FALSE(handler->isOpen());
        EXPECT_EQ(handler->getMenu()->getSelectedItem(), 2);
        EXPECT_DOUBLE_EQ(handler->getMenu()->getValue(), 0.2);
        ASSERT_EQ(listener().changeCount(), 1); // the menu's unchanged value
        EXPECT_FLOAT_EQ(listener().lastChange().value, 0.2f);
    }
    // A catcher pressed with another button leaves the menu open.
    pressHandler();
    FakeMouse mouse(engine);
    mouse.down(inFrame(KVSPoint{50, 100}), kButtonRight);
    EXPECT_TRUE(handler->isOpen());
}

// Headers and the gaps around the items close the menu and leave the choice as it was.
TEST_F(MenuPackage, PressesOnNoChoiceCloseAndKeepTheSelection) {
    handler->getMenu()->addItem("Zoom", true, 0); // item 11 at (4, 224, 196, 244)
    handler->setValue(0.1);                       // item 1 of the 12
    const KVSPoint misses[] = {KVSPoint{100, 234}, KVSPoint{100, 246}, KVSPoint{1, 50}};
    for (const KVSPoint& miss : misses) {
        pressHandler();
        ASSERT_TRUE(handler->isOpen());
        ASSERT_EQ(handler->getMenu()->getRect(), (KVSRect{0, 0, 200, 248}));
        listener().clear();
        FakeMouse mouse(engine);
        const KVSPoint inPackage{300 + miss.x, 31 + miss.y};
        ASSERT_EQ(mouse.widgetAt(inFrame(inPackage)), handler->getMenu());
        mouse.down(inFrame(inPackage), kButtonLeft);
        EXPECT_FALSE(handler->isOpen());
        EXPECT_EQ(handler->getMenu()->getSelectedItem(), 1);
        EXPECT_DOUBLE_EQ(handler->getMenu()->getValue(), 0.1);
        EXPECT_EQ(listener().changeCount(), 1);
    }
}

TEST_F(MenuPackage, ItemsAddedLaterResizeTheMenuAtItsNextOpen) {
    pressHandler();
    pressHandler();
    handler->getMenu()->addItem("300%", false, 300);
    pressHandler();
    EXPECT_EQ(handler->getMenu()->getRect(), (KVSRect{0, 0, 200, 248}));
    EXPECT_EQ(handler->getMenuRect(), (KVSRect{300, 31, 500, 279}));
}

TEST_F(MenuPackage, HandlerMenuAndCatchersShareTagAndValue) {
    pressHandler();
    handler->setTag('M');
    EXPECT_EQ(handler->getTag(), 'M');
    EXPECT_EQ(handler->getMenu()->getTag(), 'M');
    for (int i = 0; i < Handler::kCatcherCount; ++i)
        EXPECT_EQ(handler->getCatcher(i)->getTag(), 'M');
    EXPECT_EQ(FakeViewContainer::viewOf(handler->getMenu())->tag, 'M');
    handler->getMenu()->setTag('N');
    EXPECT_EQ(handler->getTag(), 'N');
    EXPECT_EQ(handler->getCatcher(3)->getTag(), 'N');
    handler->setTag(-2);
    EXPECT_EQ(handler->getTag(), 'N');

    handler->setValue(1.0);
    EXPECT_EQ(handler->getMenu()->getSelectedItem(), 10);
    handler->setValue(0.5);
    EXPECT_EQ(handler->getMenu()->getSelectedItem(), 5);
}

TEST_F(MenuPackage, HandlerDrawsItsButtonAndTheChosenTitle) {
    TestHandler button(KVSRect{10, 10, 110, 31}, 'L');
    fill(button);
    RecordingDrawContext none;
    button.draw(&none);
    EXPECT_EQ(none.count(DrawOp::drawString), 0); // nothing chosen yet

    button.setValue(0.2);
    RecordingDrawContext dc;
    button.draw(&dc);
    ASSERT_GT(dc.count(DrawOp::drawEllipse), 0);
    EXPECT_EQ(dc.first(DrawOp::drawEllipse).fillColour, (KVSColour{94, 96, 97, 255}));
    const auto lines = dc.callsOf(DrawOp::lineTo);
    ASSERT_EQ(lines.size(), 3u);
    // x = 110 - 4, y = 10 + ceil(21 / 2).
    EXPECT_EQ(lines[0].from, (KVSPoint{106, 21}));
    EXPECT_EQ(lines[0].to, (KVSPoint{96, 21}));
    EXPECT_EQ(lines[1].from.y, 18.0);
    EXPECT_EQ(lines[2].from.y, 24.0);
    EXPECT_EQ(lines[0].frameColour, (KVSColour{210, 210, 210, 255}));
    EXPECT_EQ(lines[0].lineWidth, 1.0);
    const DrawCall title = dc.first(DrawOp::drawString);
    EXPECT_EQ(title.text, "100%");
    EXPECT_EQ(title.rect, (KVSRect{10, 10, 110, 31}));
    EXPECT_EQ(title.align, kAlignCentre);
    EXPECT_EQ(title.fontSize, 10.0);
    EXPECT_EQ(title.fontColour, (KVSColour{210, 210, 210, 255}));

    KVSPoint p{50, 20};
    KVSButtonState b = 0;
    button.onMouseEnter(p, b);
    RecordingDrawContext hovered;
    button.draw(&hovered);
    EXPECT_EQ(hovered.first(DrawOp::drawString).fontColour, (KVSColour{240, 240, 240, 255}));
}

// ---- ownership

TEST(KVSCustomizableOptionMenuPackageHandler, NothingOutlivesTheEditorAcrossOpenAndClose) {
    FakeModuleFonts fonts;
    const int containers = FakeViewContainer::liveCount();
    const int fontsAlive = FakeFont::liveCount();
    FakeEngine engine(false);
    for (int cycle = 0; cycle < 4; ++cycle) {
        engine.openFrame();
        KVSViewContainer* panel = addPanel(engine);
        TestHandler* handler = addFilledHandler(*panel);
        pressHandler(engine, *handler);
        if (cycle % 2)
            pressHandler(engine, *handler); // closed again before the editor closes
        EXPECT_EQ(handler->isOpen(), cycle % 2 == 0);
        EXPECT_EQ(CountingMenu::live, 1);
        EXPECT_EQ(FakeViewContainer::liveCount(), containers + 3); // the panel and the package's two

        engine.closeFrame();
        EXPECT_EQ(CountingMenu::live, 0) << cycle;
        EXPECT_EQ(FakeViewContainer::liveCount(), containers + 1) << cycle;
        delete panel;
    }
    EXPECT_EQ(FakeViewContainer::liveCount(), containers);
    EXPECT_EQ(FakeFont::liveCount(), fontsAlive);
}

TEST(KVSCustomizableOptionMenuPackageHandler, AMenuNeverShownGoesWithItsHandler) {
    FakeModuleFonts fonts;
    const int containers = FakeViewContainer::liveCount();
    {
        // A container without an engine: the menu is made, the package cannot be.
        FakeViewContainer standalone(KVSRect{0, 0, 549, 454});
        auto* handler = new TestHandler(kHandlerRect, 'L');
        standalone.addControl(handler);
        KVSPoint p = kOnHandler;
        KVSButtonState b = kButtonLeft;
        EXPECT_EQ(handler->onMouseDown(p, b), kMouseHandled);
        EXPECT_NE(handler->getMenu(), nullptr);
        EXPECT_EQ(handler->getPackageContainer(), nullptr);
        EXPECT_FALSE(handler->isOpen());
        EXPECT_EQ(CountingMenu::live, 1);
    }
    EXPECT_EQ(CountingMenu::live, 0);
    {
        // Never added anywhere, destroyed by its owner.
        TestHandler handler(kHandlerRect, 'L');
        fill(handler);
        handler.createMenu(); // a second call keeps the first menu
        EXPECT_EQ(CountingMenu::live, 1);
        EXPECT_EQ(handler.getMenu()->getItemCount(), 11);
    }
    EXPECT_EQ(CountingMenu::live, 0);
    EXPECT_EQ(FakeViewContainer::liveCount(), containers);
}

// The handler goes while its menu is open (its container is destroyed), and later the frame
// closes: no side touches the other after it is gone.
TEST(KVSCustomizableOptionMenuPackageHandler, HandlerGoingFirstLeavesTheMenuSafe) {
    FakeModuleFonts fonts;
    const int containers = FakeViewContainer::liveCount();
    FakeEngine engine;
    KVSViewContainer* panel = addPanel(engine);
    TestHandler* handler = addFilledHandler(*panel);
    pressHandler(engine, *handler);
    KVSCustomizableOptionMenu* menu = handler->getMenu();

    static_cast<FakeViewContainer*>(panel)->destroyToolkitContainer();
    EXPECT_EQ(FakeViewContainer::liveCount(), containers + 1); // the package's two went
    EXPECT_EQ(menu->getHandler(), nullptr);
    EXPECT_EQ(menu->getParentContainer(), nullptr);
    // The package is still on the frame: presses on the menu and beside it are harmless.
    FakeMouse mouse(engine);
    mouse.down(KVSPoint{400, 52 + 31 + 50}, kButtonLeft);
    mouse.down(KVSPoint{50, 152}, kButtonLeft);
    EXPECT_EQ(CountingMenu::live, 1);

    engine.closeFrame();
    EXPECT_EQ(CountingMenu::live, 0);
    delete panel;
    EXPECT_EQ(FakeViewContainer::liveCount(), containers);
}

// The package's toolkit side goes first: the handler forgets the menu and the catchers.
TEST(KVSCustomizableOptionMenuPackageHandler, PackageGoingFirstIsForgotten) {
    FakeModuleFonts fonts;
    FakeEngine engine;
    KVSViewContainer* panel = addPanel(engine);
    TestHandler* handler = addFilledHandler(*panel);
    pressHandler(engine, *handler);
    ASSERT_NE(handler->getCatcher(0), nullptr);

    static_cast<FakeViewContainer*>(handler->getPackageContainer())->destroyToolkitContainer();
    EXPECT_EQ(CountingMenu::live, 0);
    EXPECT_EQ(handler->getMenu(), nullptr);
    for (int i = 0; i < Handler::kCatcherCount; ++i)
        EXPECT_EQ(handler->getCatcher(i), nullptr);
    // Further presses never reach a destroyed menu.
    pressHandler(engine, *handler);
    pressHandler(engine, *handler);
    RecordingDrawContext dc;
    handler->draw(&dc);
    engine.closeFrame();
    EXPECT_EQ(CountingMenu::live, 0);
    delete panel;
}
