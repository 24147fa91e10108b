// The AAX flavour of the product editor: the About box credits the AAX technology and the
// tooltips use the AAX build's parameter names.
#include <gtest/gtest.h>

#include <string>

#include "OstrelEditorFixture.h"
#include "gui/editor/KVSEditorTooltips.h"
#include "gui/editor/KVSHostCredit.h"
#include "gui/engine/KVSTextLabelKick.h"

namespace ostrel::test {
namespace {

TEST_F(OstrelEditorTest, AboutBoxCreditsTheAaxTechnology) {
    EXPECT_STREQ(getHostCreditText(), "AAX Native by Avid Technology");
    auto* credit = dynamic_cast<KVSTextLabelKick*>(aboutWidgets().at(5));
    ASSERT_NE(credit, nullptr);
    EXPECT_STREQ(credit->getText(), "AAX Native by Avid Technology");
}

TEST_F(OstrelEditorTest, TheDampKnobIsCalledHighDamp) {
    EXPECT_STREQ(getTooltipText(4), "HighDamp:\nSets the damping factor for high frequencies.\n");
    EXPECT_STREQ(widget(4)->getTooltip(), "HighDamp:\nSets the damping factor for high frequencies.\n");
    EXPECT_STREQ(widget(21)->getTooltip(), "HighDamp:\nSets the damping factor for high frequencies.\n");
}

} // namespace
} // namespace ostrel::test
