#pragma once
// The built bundle loaded by the test host as an AAX host loads it, in a temporary home (the
// plug-in reads and writes per-user settings), and instances of its components.
#include "TempHome.h"
#include "tools/aaxhost/AAXInstance.h"
#include "tools/aaxhost/AAXModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ostrel::test {

// The components of the description.
constexpr int kMonoToMono = 0;
constexpr int kStereoToStereo = 1;
constexpr int kMonoToStereo = 2;

class AAXBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::make_unique<TempHome>();
        std::string error;
        module = vst::AAXModule::load(OSTREL_AAX_BUNDLE, error);
        ASSERT_TRUE(module) << error;
        ASSERT_EQ(module->registrationResult(), AAX_SUCCESS);
        ASSERT_NE(module->effect(), nullptr);
    }
    void TearDown() override {
        module.reset();
        home.reset();
    }

    std::unique_ptr<vst::AAXInstance> instance(int component = kStereoToStereo,
                                               vst::EchoMode echo = vst::EchoMode::asynchronous) {
        std::string error;
        auto made = vst::AAXInstance::create(*module->effect(), component, error, echo);
        EXPECT_TRUE(made) << error;
        return made;
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<vst::AAXModule> module;
};

} // namespace ostrel::test
