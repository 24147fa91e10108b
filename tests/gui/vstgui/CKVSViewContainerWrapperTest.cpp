// Containers of the binding: widgets get one view, kept across remove and add; hit tests by tag;
// backgrounds; the module-wide redraw-always switch without a repaint loop; and who keeps the
// toolkit container alive.
#include <gtest/gtest.h>

#include <memory>

#include "BindingTestSupport.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmap.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/KVSViewFactory.h"

namespace ostrel::test {
namespace {

// Each test starts with a 200 by 100 editor open and one container wrapper shown in it over that
// whole area. Widgets in these tests are allocated with new and handed to a container, which is
// left to release them, as the ContainerLife tests below check.
class Containers : public ::testing::Test {
protected:
    void SetUp() override {
        editor.open(200, 100);
        container.reset(editor.makeShownContainer(KVSRect{0, 0, 200, 100}));
    }
    // The redraw-always switch is shared by every container, so it is turned off first or it would
    // carry into later tests. The editor is closed before the wrapper is reset, the same order the
    // ContainerLife tests use for a shown container.
    void TearDown() override {
        Korvalis::CKVSViewContainer::setRedrawAlways(false);
        editor.close();
        container.reset();
    }
    // Dereferences the wrapper's toolkit container without a check, so it can only be used while
    // the wrapper holds one; SetUp provides one for every test here.
    CViewContainer& toolkit() { return *container->getContainer(); }

    TestEditor editor;
    std::unique_ptr<CKVSViewContainerWrapper> container;
};

TEST_F(Containers, AWidgetKeepsItsOneViewAcrossRemoveAndAdd) {
    auto* a = new TestWidget(KVSRect{0, 0, 50, 50}, 1);
    auto* b = new TestWidget(KVSRect{20, 20, 70, 70}, 2);
    container->addControl(a);
    // The toolkit view is captured while a is still in the container, so its identity can be
    // compared after the round trip.
    CView* viewOfA = Korvalis::toolkitViewOf(a);
    container->addControl(b);

    EXPECT_TRUE(container->removeControl(a));
    EXPECT_EQ(a->getParentContainer(), nullptr);
    // The widget's engine view and its toolkit view are one object here, hence the cast to compare
    // them.
    EXPECT_EQ(a->getView(), dynamic_cast<KVSEngineView*>(viewOfA));
    EXPECT_FALSE(container->hasControl(a, false));
    // Only b's view is left among the toolkit container's children.
    EXPECT_EQ(toolkit().getNbViews(), 1u);

    // Added again: the same view, now after b, so drawn over it and hit first.
    EXPECT_TRUE(container->addControl(a));
    EXPECT_EQ(Korvalis::toolkitViewOf(a), viewOfA);
    EXPECT_EQ(a->getParentContainer(), container.get());
    ASSERT_EQ(toolkit().getNbViews(), 2u);
    // Index 1 is the last child: adding a again appends it rather than putting it back at index 0.
    EXPECT_EQ(toolkit().getView(1), viewOfA);
    // (30, 30) lies in both a (0..50) and b (20..70); a answers because it is now the later child.
    EXPECT_EQ(container->getTagAt(KVSPoint{30, 30}, false), 1);

    // Each painter fills its widget's whole rectangle, so the overlap shows which was drawn last:
    // (30, 30) must be a's red, while (60, 60), inside b only, stays blue.
    a->painter = [](KVSDrawContext& dc) {
        dc.setFillColour(KVSColour{255, 0, 0, 255});
        dc.drawRect(KVSRect{0, 0, 50, 50}, ::kDrawFilled);
    };
    b->painter = [](KVSDrawContext& dc) {
        dc.setFillColour(KVSColour{0, 0, 255, 255});
        dc.drawRect(KVSRect{20, 20, 70, 70}, ::kDrawFilled);
    };
    editor.host->paintAll();
    EXPECT_TRUE(colourNear(editor.host->pixel(30, 30), CColor(255, 0, 0)));
    EXPECT_TRUE(colourNear(editor.host->pixel(60, 60), CColor(0, 0, 255)));
}

TEST_F(Containers, RemovingWhatIsNotThere) {
    // Never added, but given this container as parent by hand, so the test can check that a failed
    // removal still clears the parent.
    TestWidget never(KVSRect{0, 0, 10, 10}, 1);
    never.setParentContainer(container.get());
    EXPECT_FALSE(container->removeControl(&never));
    EXPECT_EQ(never.getParentContainer(), nullptr);

    // Kinds outside 2..13 are not removable (kind 1 included), though the parent is cleared.
    auto* kindOne = new TestWidget(KVSRect{0, 0, 10, 10}, 1, 1);
    container->addControl(kindOne);
    EXPECT_FALSE(container->removeControl(kindOne));
    EXPECT_EQ(kindOne->getParentContainer(), nullptr);
    EXPECT_FALSE(container->hasControl(kindOne, true));

    // Every add and remove call answers false for a null argument.
    EXPECT_FALSE(container->removeControl(nullptr));
    EXPECT_FALSE(container->addControl(nullptr));
    EXPECT_FALSE(container->addViewContainer(nullptr));
    EXPECT_FALSE(container->removeViewContainer(nullptr));
}

TEST_F(Containers, TagsUnderAPointNestedOnlyWhenDeep) {
    // The inner container spans x 100..200 of the outer one; the test keeps owning its wrapper.
    std::unique_ptr<CKVSViewContainerWrapper> inner(editor.makeContainer(KVSRect{100, 0, 200, 100}));
    ASSERT_TRUE(container->addViewContainer(inner.get()));
    // Tag 42 sits at 10..50 in the inner container, which is 110..150 in the outer one's
    // coordinates.
    inner->addControl(new TestWidget(KVSRect{10, 10, 50, 50}, 42));
    container->addControl(new TestWidget(KVSRect{0, 0, 40, 40}, 7));

    struct Case {
        KVSPoint point;
        bool deep;
        int tag;
    };
    // A search that is not deep sees only the container's own widgets, so a point on the nested
    // container answers -1 instead of reaching tag 42.
    const Case cases[] = {
        {{20, 20}, false, 7},   {{20, 20}, true, 7},
        {{60, 60}, false, -1},  {{60, 60}, true, -1}, // empty place
        {{120, 20}, false, -1},                       // the nested container itself
        {{120, 20}, true, 42},                        // (100 + 10 .. 100 + 50)
        {{180, 80}, true, -1},                        // inside the nested container, on nothing
    };
    // The streamed point and depth identify the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(container->getTagAt(c.point, c.deep), c.tag)
            << c.point.x << "," << c.point.y << " " << c.deep;

    EXPECT_TRUE(container->hasViewContainer(inner.get(), false));
    auto* deepWidget = new TestWidget(KVSRect{0, 0, 5, 5}, 43);
    inner->addControl(deepWidget);
    // deepWidget is a child of inner, not of container, so only the deep search finds it.
    EXPECT_FALSE(container->hasControl(deepWidget, false));
    EXPECT_TRUE(container->hasControl(deepWidget, true));

    // A search that is not deep still finds a disabled widget, but not a hidden one.
    auto* hidden = new TestWidget(KVSRect{40, 40, 60, 60}, 8);
    container->addControl(hidden);
    // With mouse input off, the view still answers the tag search.
    Korvalis::toolkitViewOf(hidden)->setMouseEnabled(false);
    EXPECT_EQ(container->getTagAt(KVSPoint{50, 50}, false), 8);
    // Hiding the view is what takes it out of the search.
    Korvalis::toolkitViewOf(hidden)->setVisible(false);
    EXPECT_EQ(container->getTagAt(KVSPoint{50, 50}, false), -1);
}

TEST_F(Containers, BackgroundImagesAndColours) {
    // The image id becomes a toolkit bitmap that the container holds; the expected size is the one
    // that id yields here.
    container->setBackgroundImage(12200);
    auto* background = dynamic_cast<CKVSBitmap*>(toolkit().getBackground());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getImageId(), 12200);
    EXPECT_EQ(background->getNbReference(), 1); // the container's only
    EXPECT_EQ(background->getWidth(), 200.0);
    EXPECT_EQ(background->getHeight(), 175.0);
    editor.host->paintAll();
    EXPECT_EQ(editor.host->pixel(10, 10).alpha, 0); // blank and transparent

    // A wrapper's bitmap is shared: the container holds its own reference.
    auto* panel = new Korvalis::CKVSBitmapWrapper(12101);
    container->setBackground(panel);
    CBitmap* shared = toolkit().getBackground();
    EXPECT_EQ(shared, panel->getToolkitBitmap());
    // Deleting the wrapper drops only its own reference, so the container's background survives
    // with its size.
    delete panel;
    EXPECT_EQ(toolkit().getBackground(), shared);
    EXPECT_EQ(shared->getWidth(), 549.0);

    // A wrapper built from -1 holds no bitmap; setting it clears the container's background
    // instead of keeping the previous one.
    Korvalis::CKVSBitmapWrapper none(-1);
    container->setBackground(&none);
    EXPECT_EQ(toolkit().getBackground(), nullptr);

    container->setBackgroundColour(KVSColour{25, 25, 25, 230});
    // All four components, alpha included, reach the toolkit unchanged.
    EXPECT_EQ(toolkit().getBackgroundColor(), CColor(25, 25, 25, 230));
    container->setAlphaValue(0.5f);
    EXPECT_EQ(toolkit().getAlphaValue(), 0.5f);
}

TEST_F(Containers, SizeAndMouse) {
    // Setting the view size also sets the mouseable area to the same rectangle, which
    // setMouseableArea can then narrow.
    container->setViewSize(KVSRect{10, 20, 110, 70});
    KVSRect size;
    container->getViewSize(&size);
    EXPECT_EQ(size, (KVSRect{10, 20, 110, 70}));
    EXPECT_EQ(toolkit().getMouseableArea(), CRect(10, 20, 110, 70));
    container->setMouseableArea(KVSRect{10, 20, 50, 50});
    EXPECT_EQ(toolkit().getMouseableArea(), CRect(10, 20, 50, 50));
    container->setMouseEnabled(false);
    EXPECT_FALSE(toolkit().getMouseEnabled());
    // True because SetUp showed the container in the open editor.
    EXPECT_TRUE(container->isAttached());
    // A null output pointer is accepted; the call only has to return.
    container->getViewSize(nullptr);
}

TEST_F(Containers, RedrawAlwaysMarksAgainWithoutARepaintLoop) {
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 1);
    container->addControl(widget);
    // Called through the wrapper, but the switch it sets is the static one the toolkit class reads
    // back.
    container->setRedrawAlways(true);
    EXPECT_TRUE(Korvalis::CKVSViewContainer::getRedrawAlways());
    // Each paint draws the widget once more and leaves the container dirty again for the next
    // paint. Yet the host records no invalid area, so marking inside a paint never schedules
    // another paint by itself.
    for (int paint = 1; paint <= 3; ++paint) {
        editor.host->paintAll();
        EXPECT_EQ(widget->draws, paint);
        EXPECT_TRUE(toolkit().isDirty());
        // The mark made during the paint asks for no further paint.
        EXPECT_FALSE(editor.host->hasInvalid());
    }
    // Module-wide: another container, made later, behaves alike.
    std::unique_ptr<CKVSViewContainerWrapper> other(editor.makeShownContainer(KVSRect{0, 0, 50, 50}));
    // The other container was made after the switch was turned on, and it is dirty after one paint
    // all the same.
    editor.host->paintAll();
    EXPECT_TRUE(other->getContainer()->isDirty());

    // Once the switch is off, a paint leaves the container clean, so the marking stops.
    container->setRedrawAlways(false);
    editor.host->paintAll();
    EXPECT_FALSE(toolkit().isDirty());
}

// A container that was never shown owns its widgets. The flag handed to the widget turns true when
// the widget is destroyed, and that happens when the wrapper leaves scope.
TEST(ContainerLife, AContainerNeverShownGoesWithItsWrapper) {
    TestEditor editor;
    editor.open(100, 100);
    bool destroyed = false;
    {
        std::unique_ptr<CKVSViewContainerWrapper> about(editor.makeContainer(KVSRect{0, 0, 100, 100}));
        about->addControl(new TestWidget(KVSRect{0, 0, 10, 10}, 41, kKindCustom, &destroyed));
        EXPECT_FALSE(about->isAttached());
    }
    EXPECT_TRUE(destroyed);
}

TEST(ContainerLife, AShownContainerStaysWhenItsWrapperGoes) {
    TestEditor editor;
    editor.open(100, 100);
    std::unique_ptr<CKVSViewContainerWrapper> parent(editor.makeShownContainer(KVSRect{0, 0, 100, 100}));
    bool destroyed = false;
    auto* child = editor.makeContainer(KVSRect{0, 0, 50, 50});
    // The same kind of flag shows the widget stays alive while the frame still shows the container
    // it sits in.
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 5, kKindCustom, &destroyed);
    child->addControl(widget);
    parent->addViewContainer(child);
    CViewContainer* shown = child->getContainer();
    // Deleting the child wrapper leaves its toolkit container inside the parent, widget and all.
    delete child;
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(parent->getContainer()->isChild(shown));
    // The widget no longer names the deleted wrapper as its parent.
    EXPECT_EQ(widget->getParentContainer(), nullptr);
    // The deep search now goes through the toolkit container alone and still finds tag 5.
    EXPECT_EQ(parent->getTagAt(KVSPoint{5, 5}, true), 5);
    // Closing the editor and then resetting the parent is what finally destroys the widget.
    editor.close();
    parent.reset();
    EXPECT_TRUE(destroyed);
}

TEST(ContainerLife, AWrapperOutlivingItsFrameIsSafeToCall) {
    TestEditor editor;
    editor.open(100, 100);
    std::unique_ptr<CKVSViewContainerWrapper> panel(editor.makeShownContainer(KVSRect{0, 0, 100, 100}));
    std::unique_ptr<CKVSViewContainerWrapper> inner(editor.makeContainer(KVSRect{0, 0, 50, 50}));
    panel->addViewContainer(inner.get());
    bool destroyed = false;
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 5, kKindCustom, &destroyed);
    inner->addControl(widget);
    EXPECT_TRUE(inner->isAttached());

    // Closing the frame detaches both wrappers but leaves them answering: the tree between them is
    // still there, inner can still be taken out, and its widget still answers.
    editor.close();
    EXPECT_FALSE(panel->isAttached());
    EXPECT_FALSE(inner->isAttached());
    EXPECT_TRUE(panel->hasViewContainer(inner.get(), false));
    EXPECT_TRUE(panel->removeViewContainer(inner.get()));
    EXPECT_EQ(inner->getTagAt(KVSPoint{5, 5}, false), 5);
    // After removal from panel, only inner holds the widget, so it lives until inner goes.
    EXPECT_FALSE(destroyed);
    panel.reset();
    inner.reset();
    EXPECT_TRUE(destroyed);
}

// a is taken out and left out, while b is taken out and shown elsewhere. Neither removal nor
// closing the editor destroys anything; first's wrapper destroys a, and b goes only with other.
TEST(ContainerLife, AWidgetTakenOutIsReleasedWithTheWrapperUnlessShownAgain) {
    TestEditor editor;
    editor.open(100, 100);
    bool leftOut = false;
    bool movedOn = false;
    std::unique_ptr<CKVSViewContainerWrapper> other(editor.makeShownContainer(KVSRect{0, 0, 100, 100}));
    {
        std::unique_ptr<CKVSViewContainerWrapper> first(editor.makeShownContainer(KVSRect{0, 0, 100, 100}));
        auto* a = new TestWidget(KVSRect{0, 0, 10, 10}, 1, kKindCustom, &leftOut);
        auto* b = new TestWidget(KVSRect{0, 0, 10, 10}, 2, kKindCustom, &movedOn);
        first->addControl(a);
        first->addControl(b);
        EXPECT_TRUE(first->removeControl(a));
        EXPECT_TRUE(first->removeControl(b));
        // The second call still answers true, unlike removing a widget this container never held,
        // which answers false.
        EXPECT_TRUE(first->removeControl(b)); // a second time changes nothing
        // Shown in another container: that one keeps it.
        EXPECT_TRUE(other->addControl(b));
        EXPECT_TRUE(other->hasControl(b, false));
        editor.close();
        // Closing the editor does not release a widget that was taken out.
        EXPECT_FALSE(leftOut);
    }
    // The end of first's wrapper releases a, since nothing showed it again.
    EXPECT_TRUE(leftOut);
    EXPECT_FALSE(movedOn);
    other.reset();
    EXPECT_TRUE(movedOn);
}

TEST(ContainerLife, AWrapperWithoutAContainerDoesNothing) {
    // All three constructor arguments are null, so there is no toolkit container; every call must
    // do nothing and give a neutral answer.
    CKVSViewContainerWrapper empty(nullptr, nullptr, nullptr);
    // It lives on the stack because no container takes it over here.
    TestWidget widget(KVSRect{0, 0, 10, 10}, 1);
    EXPECT_FALSE(empty.addControl(&widget));
    EXPECT_FALSE(empty.removeControl(&widget));
    EXPECT_EQ(empty.getTagAt(KVSPoint{1, 1}, true), -1);
    EXPECT_FALSE(empty.isAttached());
    // The preset values reveal whether getViewSize writes anything; it must leave them as they
    // are.
    KVSRect size{1, 2, 3, 4};
    empty.getViewSize(&size);
    EXPECT_EQ(size, (KVSRect{1, 2, 3, 4}));
    empty.setRedrawAlways(true);
    // setRedrawAlways is ignored as well, so the module-wide switch stays off.
    EXPECT_FALSE(Korvalis::CKVSViewContainer::getRedrawAlways());
    empty.setBackgroundImage(12101);
    EXPECT_EQ(empty.getEngine(), nullptr);
}

} // namespace
} // namespace ostrel::test
