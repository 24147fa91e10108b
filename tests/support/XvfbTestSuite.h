#pragma once
// A test suite whose tests share a private Xvfb server (tools/vst3host/XvfbServer.h), started
// before the suite's first test with DISPLAY pointing at it and stopped after its last. A test
// that needs the display starts with:  if (!xvfbReady()) GTEST_SKIP() << "Xvfb could not be started";
#include "tools/vst3host/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ostrel::test {

template <class Base = ::testing::Test>
class XvfbTestSuite : public Base {
protected:
    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        xvfb = new vst::XvfbServer();
        if (!xvfb->display.empty())
            ::setenv("DISPLAY", xvfb->display.c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
        Base::TearDownTestSuite();
    }
    static bool xvfbReady() { return xvfb && !xvfb->display.empty(); }
    static const std::string& display() { return xvfb->display; }

    inline static vst::XvfbServer* xvfb = nullptr;
};

} // namespace ostrel::test
