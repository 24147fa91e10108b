// The list of open editor views in the build that fills it (the AAX plug-in's): views join in the
// order they open and leave when they close, and every tick of the module's idle handler idles
// each listed view.
#include "TestProductEditor.h"

#include "gui/vstgui/IdleUpdate_KVS_Handler.h"
#include "gui/vstgui/KVSEditorViewList.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel::test {
namespace {

using Korvalis::KVSEditorViewList;
using Korvalis::KVSVSTGUIEditorWrapperV1;
using Korvalis::KVSVSTGUIEditorWrapperV4_PresetBar;

TEST(KVSEditorViewList, KeepsTheOpenViewsInOrderAndTheHandlerIdlesEach) {
    ASSERT_TRUE(KVSEditorViewList::isFilled());
    std::vector<KVSVSTGUIEditorWrapperV4_PresetBar*> views;
    for (int i = 0; i < 3; ++i) {
        views.push_back(new KVSVSTGUIEditorWrapperV4_PresetBar(nullptr, makeTestProductEditor));
        ASSERT_EQ(views.back()->attached(nullptr, VSTGUI::kPlatformTypeHeadless), Steinberg::kResultOk);
    }
    EXPECT_EQ(KVSEditorViewList::views(),
              (std::vector<KVSVSTGUIEditorWrapperV1*>{views[0], views[1], views[2]}));
    views[1]->removed();
    EXPECT_EQ(KVSEditorViewList::views(), (std::vector<KVSVSTGUIEditorWrapperV1*>{views[0], views[2]}));

    std::vector<std::size_t> before;
    for (auto* v : views)
        before.push_back(testEditorOf(v->getEditor())->idleButtons.size());
    Korvalis::IdleUpdate_KVS_Handler::instance()->onTimer();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(testEditorOf(views[i]->getEditor())->idleButtons.size() - before[i], i == 1 ? 0u : 1u) << i;

    views[0]->removed();
    views[2]->removed();
    EXPECT_TRUE(KVSEditorViewList::views().empty());
    for (auto* v : views)
        v->release();
}

} // namespace
} // namespace ostrel::test
