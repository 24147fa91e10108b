// The bundle's editor as a host sees it through the test host: one view ("editor") of the fixed
// size, every knob edit recorded by the host, and a hundred rounds of opening and closing that
// leave nothing behind (LeakSanitizer checks the sanitizer build).
#include "tools/vst3host/VST3Editor.h"
#include "BundleFixture.h"
#include "tools/vst3host/HostPlugFrame.h"

#include "pluginterfaces/gui/iplugview.h"

using ostrel::vst::HostPlugFrame;
using ostrel::vst::VST3Editor;

TEST_F(BundleTest, TheEditorIsTheOnlyViewAndHasTheFixedSize) {
    EXPECT_EQ(plugin->controller()->createView("editor2"), nullptr);
    EXPECT_EQ(plugin->controller()->createView(nullptr), nullptr);
    IPlugView* view = plugin->controller()->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kInvalidArgument);
    ViewRect size;
    ASSERT_EQ(view->getSize(&size), kResultTrue);
    EXPECT_EQ(size.getWidth(), 549);
    EXPECT_EQ(size.getHeight(), 506);
    ViewRect proposal(0, 0, 800, 300);
    EXPECT_EQ(view->checkSizeConstraint(&proposal), kResultTrue);
    EXPECT_EQ(proposal.getWidth(), 549);
    EXPECT_EQ(proposal.getHeight(), 506);
    EXPECT_EQ(view->release(), 0u);
}

TEST_F(BundleTest, TheEditorOpensAndClosesAHundredTimesLeavingNothing) {
    HostPlugFrame host;
    for (int round = 0; round < 100; ++round) {
        VST3Editor editor(plugin->controller(), host);
        std::string error;
        ASSERT_TRUE(editor.open(nullptr, "OstrelHeadless", error)) << error << " in round " << round;
        ASSERT_FALSE(host.resizeRequests.empty());
        EXPECT_EQ(host.resizeRequests.back().getHeight(), 506);
        editor.close();
        ASSERT_EQ(host.refs, 0) << "the view kept the host's plug frame";
    }
    EXPECT_EQ(host.timerCount(), 0u);
}
