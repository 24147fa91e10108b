// The zoom rule that the start-up settings, the preset manager and the preset bar share.
#include <gtest/gtest.h>

#include <limits>

#include "core/KVSZoom.h"

TEST(Zoom, ClampZoom) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double factor, expected;
    };
    const Case cases[] = {
        {1.25, 1.25},
        {0.5, 0.7},
        {4.5, 4.0},
        {1e300, 4.0},
        {0.0, 1.0},
        {-2.0, 1.0},
        {0.01, 1.0},
        // A stored 0.001 read back from its float: at the floor, so no zoom rather than 70 %.
        {double(0.001f) * 10.0, 1.0},
        {0.0101, 0.7},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
        {kInf, 1.0},
        {-kInf, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampZoom(c.factor), c.expected) << c.factor;
}
