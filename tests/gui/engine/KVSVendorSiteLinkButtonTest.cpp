// The maker's site link: its drawing, one opening per press, hover colours and the zoomed font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiFakes.h"
#include "core/KVSFactoryPresets.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSVendorSiteLinkButton.h"

using namespace ostrel::test;

namespace {

// The product editor's link button in the About box.
const KVSRect kLinkRect{174.5, 164, 374.5, 188};

class SiteLink : public ::testing::Test {
protected:
    FakeModuleFonts fonts;
    // The editor whose engine is asked to open the site.
    FakeEngine engine;
};

} // namespace

// Drawn straight into a recording context with no container around it, so the link is in its
// resting, unhovered state and shows the grey colour.
TEST_F(SiteLink, DrawsTheAddressCentredAndUnderlinesIt) {
    KVSVendorSiteLinkButton link(kLinkRect, 42);
    RecordingDrawContext dc;
    link.draw(&dc);

    const DrawCall text = dc.first(DrawOp::drawString);
    EXPECT_EQ(text.text, kVendorSiteAddress);
    EXPECT_EQ(text.rect, kLinkRect);
    EXPECT_EQ(text.align, kAlignCentre);
    EXPECT_EQ(text.fontName, "Arial");
    EXPECT_EQ(text.fontSize, 14.0);
    EXPECT_EQ(text.fontColour, (KVSColour{200, 200, 200, 255}));

    // 200 units wide: from left + 20 to left + 180, 3 units above the bottom.
    const DrawCall underline = dc.first(DrawOp::lineTo);
    // Worked from kLinkRect: 174.5 + 20 = 194.5 and 174.5 + 180 = 354.5 across, and 188 - 3 = 185
    // down, so both ends sit on y 185.
    EXPECT_EQ(underline.from, (KVSPoint{194.5, 185}));
    EXPECT_EQ(underline.to, (KVSPoint{354.5, 185}));
    EXPECT_EQ(underline.frameColour, (KVSColour{200, 200, 200, 255}));
}

TEST_F(SiteLink, HoverSwitchesTextAndUnderlineColour) {
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    // No delete follows; once added, the link's lifetime is left to the container.
    auto* link = new KVSVendorSiteLinkButton(kLinkRect, 42);
    container.addControl(link);
    FakeMouse mouse(container);

    // (200, 170) lies inside kLinkRect (x 174.5 to 374.5, y 164 to 188); the later (10, 10) lies
    // outside it.
    mouse.move(KVSPoint{200, 170}, 0);
    EXPECT_TRUE(link->isLinkHovered());
    RecordingDrawContext hovered;
    link->draw(&hovered);
    EXPECT_EQ(hovered.first(DrawOp::drawString).fontColour, (KVSColour{54, 151, 207, 255}));
    EXPECT_EQ(hovered.first(DrawOp::lineTo).frameColour, (KVSColour{54, 151, 207, 255}));

    mouse.move(KVSPoint{10, 10}, 0);
    EXPECT_FALSE(link->isLinkHovered());
    // At least two invalidations are expected: one on entering hover and one on leaving it.
    EXPECT_GE(FakeViewContainer::viewOf(link)->invalidateCount, 2);
}

TEST_F(SiteLink, EachPressAsksTheEngineToOpenTheSiteOnceAndReportsNoChange) {
    // The container comes from the engine and is registered with it, so the link can reach the
    // engine that opens the address; the test without an engine builds its container on its own.
    std::unique_ptr<KVSViewContainer> shown(engine.createViewContainer(KVSRect{0, 0, 549, 454}));
    auto& container = static_cast<FakeViewContainer&>(*shown);
    engine.addViewContainer(&container);
    auto* link = new KVSVendorSiteLinkButton(kLinkRect, 42);
    container.addControl(link);
    // A known value beforehand lets the check after the release show that pressing leaves the
    // value unchanged.
    link->setValue(0.0);
    FakeMouse mouse(container);

    mouse.move(KVSPoint{200, 170}, 0);
    EXPECT_EQ(mouse.down(KVSPoint{200, 170}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(mouse.move(KVSPoint{260, 180}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(mouse.up(KVSPoint{260, 180}, 0), kMouseHandled);
    // Exactly one address after press, drag and release; the bare left press further down raises
    // the count to two, so the opening happens on the press.
    EXPECT_EQ(engine.openedAddresses, (std::vector<std::string>{kVendorSiteAddress}));
    EXPECT_EQ(link->getValue(), 0.0);
    // Hover is cleared after the release, even though the pointer still rests at (260, 180) inside
    // the rectangle.
    EXPECT_FALSE(link->isLinkHovered());

    // A right-button press is still handled but opens nothing.
    EXPECT_EQ(mouse.down(KVSPoint{200, 170}, kButtonRight), kMouseHandled);
    EXPECT_EQ(engine.openedAddresses.size(), 1u);
    mouse.up(KVSPoint{200, 170}, 0);

    mouse.down(KVSPoint{200, 170}, kButtonLeft);
    EXPECT_EQ(engine.openedAddresses.size(), 2u);
    // Three presses in all and no change ever reported to the engine's listener.
    EXPECT_EQ(engine.listener.changeCount(), 0);
}

TEST_F(SiteLink, APressWithoutAnEngineOpensNothing) {
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    auto* link = new KVSVendorSiteLinkButton(kLinkRect, 42);
    container.addControl(link);
    FakeMouse mouse(container);
    // The container has no engine, so the press is handled but nothing is opened; the fixture's
    // engine was never linked to it.
    EXPECT_EQ(mouse.down(KVSPoint{200, 170}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(link->getValue(), 0.0);
    EXPECT_TRUE(engine.openedAddresses.empty());
}

TEST_F(SiteLink, AddressIsTheMakersEntryOfTheDesignerList) {
    KVSDesignerInfo maker{};
    // The link's text must be the same address as entry 2 of the preset designer list.
    getPresetDesignerInfo(2, &maker);
    EXPECT_STREQ(maker.link, kVendorSiteAddress);
    KVSVendorSiteLinkButton link(kLinkRect, 42);
    EXPECT_STREQ(link.getText(), kVendorSiteAddress);
}

TEST_F(SiteLink, ZoomScalesTheFontOfTheFirstZoomAndKeepsCountsBalanced) {
    // Counted first so that fonts already held by the fixture cancel out.
    const int before = FakeFont::liveCount();
    {
        FakeViewContainer container(KVSRect{0, 0, 549, 454});
        auto* link = new KVSVendorSiteLinkButton(kLinkRect, 42);
        container.addControl(link);
        // Each scale applies to the 14-point base, not to the last zoom: 3.0 after 2.0 gives 42,
        // not 84, and 0.5 gives 7.
        for (double scale : {2.0, 3.0, 0.5}) {
            link->setZoom(scale);
            ASSERT_NE(link->getFont(), nullptr);
            EXPECT_STREQ(link->getFont()->getName(), "Arial");
            EXPECT_EQ(link->getFont()->getSize(), 14.0 * scale);
            RecordingDrawContext dc;
            link->draw(&dc);
            EXPECT_EQ(dc.first(DrawOp::drawString).fontSize, 14.0 * scale);
        }
        // The rectangle is also scaled from its built size: 200 × 0.5 = 100 wide gives a right
        // edge of 274.5, and 24 × 0.5 = 12 high gives a bottom of 176. The top-left corner stays
        // where it was.
        EXPECT_EQ(link->getRect(), (KVSRect{174.5, 164, 274.5, 176}));
        // The scaled font and the font of the first zoom are held.
        EXPECT_EQ(FakeFont::liveCount(), before + 2);
    }
    // Leaving the scope destroys the container, the link and both of its fonts, which brings the
    // count back.
    EXPECT_EQ(FakeFont::liveCount(), before);
}

// A plain test with no fixture, so no FakeModuleFonts exists. The font stays null through setZoom,
// yet a draw still emits exactly one string.
TEST(SiteLinkWithoutFonts, WorksWithoutAFontFactory) {
    KVSVendorSiteLinkButton link(kLinkRect, 42);
    EXPECT_EQ(link.getFont(), nullptr);
    link.setZoom(2.0);
    EXPECT_EQ(link.getFont(), nullptr);
    RecordingDrawContext dc;
    link.draw(&dc);
    EXPECT_EQ(dc.count(DrawOp::drawString), 1);
}
