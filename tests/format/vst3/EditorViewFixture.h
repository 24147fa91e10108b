#pragma once
// The plug-in's edit controller, initialised in a temporary home with the test host's component
// handler and plug frame, and editor views made of it over the tests' small product editor
// (TestProductEditor). Every view a test makes is removed and released at the end, as a host does.
#include "format/vst3/KVSVST3ControllerWrapper.h"
#include "format/vst3/KVSVST3EditorWrapper.h"

#include "TempHome.h"
#include "TestProductEditor.h"
#include "tools/vst3host/HostPlugFrame.h"
#include "tools/vst3host/RecordingComponentHandler.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ostrel::test {

template <class Base = ::testing::Test>
class EditorViewFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        controller = new Korvalis::KVSVST3ControllerWrapper();
        ASSERT_EQ(controller->initialize(&hostApplication), Steinberg::kResultOk);
        controller->setComponentHandler(&handler);
    }
    void TearDown() override {
        while (!views.empty())
            closeView(views.back());
        if (controller) {
            controller->setComponentHandler(nullptr);
            controller->terminate();
            controller->release();
        }
        Base::TearDown();
    }

    // A new view, as createView makes one (over the tests' small product editor unless told).
    Korvalis::KVSVST3EditorWrapper*
    makeView(Korvalis::KVSProductEditorFactory makeEditor = makeTestProductEditor) {
        views.push_back(new Korvalis::KVSVST3EditorWrapper(controller, makeEditor));
        return views.back();
    }
    // A new view given the host's plug frame and attached to parent.
    Korvalis::KVSVST3EditorWrapper*
    openView(void* parent = nullptr, const char* type = VSTGUI::kPlatformTypeHeadless,
             Korvalis::KVSProductEditorFactory makeEditor = makeTestProductEditor) {
        Korvalis::KVSVST3EditorWrapper* v = makeView(makeEditor);
        v->setFrame(&plugFrame);
        opened = v->attached(parent, type) == Steinberg::kResultOk;
        EXPECT_TRUE(opened);
        return v;
    }
    // Removed (when attached) and released, in the host's order.
    void closeView(Korvalis::KVSVST3EditorWrapper* v) {
        auto it = std::find(views.begin(), views.end(), v);
        if (it == views.end())
            return;
        views.erase(it);
        if (v->getFrame())
            v->removed();
        v->setFrame(nullptr);
        v->release();
    }
    static TestProductEditor& editorOf(Korvalis::KVSVST3EditorWrapper* v) {
        return *testEditorOf(v->getEditor());
    }
    // How often the product editor heard id.
    static int count(const TestProductEditor& e, int id) {
        return static_cast<int>(std::count_if(e.parameters.begin(), e.parameters.end(),
                                              [&](const auto& p) { return p.first == id; }));
    }

    TempHome home;
    Steinberg::Vst::HostApplication hostApplication;
    vst::RecordingComponentHandler handler;
    vst::HostPlugFrame plugFrame;
    Korvalis::KVSVST3ControllerWrapper* controller = nullptr;
    std::vector<Korvalis::KVSVST3EditorWrapper*> views;
    // Whether the last openView attached.
    bool opened = false;
};

} // namespace ostrel::test
