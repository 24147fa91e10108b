/*
 * Tests parseRenderOptions on its own. It covers the defaults, the accepted spellings and ordering
 * of options, and that each malformed command line is refused with an error naming the offending
 * part.
 */
#include "tools/ostrel-render/RenderOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ostrel::render;

namespace {

using Args = std::vector<std::string>;

// Defaults are rate 0, block 512, tail 0 and warm-up on. Options may come before, between or after
// the two positional paths, as "--opt value" or "--opt=value". --set pairs are kept in the order
// given, and --set=mix=100 yields the pair (mix, 100).
TEST(RenderOptions, AcceptsTheDocumentedForms) {
    RenderOptions o;
    std::string error;
    ASSERT_TRUE(parseRenderOptions({"in.wav", "out.wav"}, o, error)) << error;
    EXPECT_EQ(o.input, "in.wav");
    EXPECT_EQ(o.output, "out.wav");
    EXPECT_EQ(o.rate, 0.0);
    EXPECT_EQ(o.block, 512);
    EXPECT_EQ(o.tailSeconds, 0.0);
    EXPECT_TRUE(o.warmUp);

    ASSERT_TRUE(parseRenderOptions({"--rate", "96000", "a.wav", "--block=64", "b.wav", "--tail", "2.5",
                                    "--set", "decay=80", "--set=mix=100", "--cold"},
                                   o, error))
        << error;
    EXPECT_EQ(o.input, "a.wav");
    EXPECT_EQ(o.output, "b.wav");
    EXPECT_EQ(o.rate, 96000.0);
    EXPECT_EQ(o.block, 64);
    EXPECT_EQ(o.tailSeconds, 2.5);
    EXPECT_FALSE(o.warmUp);
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[0], std::make_pair(std::string("decay"), std::string("80")));
    EXPECT_EQ(o.settings[1], std::make_pair(std::string("mix"), std::string("100")));

    // After "--", every argument is positional even when it starts with dashes.
    ASSERT_TRUE(parseRenderOptions({"--", "-in.wav", "--out.wav"}, o, error)) << error;
    EXPECT_EQ(o.input, "-in.wav");
    EXPECT_EQ(o.output, "--out.wav");

    ASSERT_TRUE(parseRenderOptions({"--help"}, o, error));
    EXPECT_TRUE(o.help);
}

// The rules these cases pin down: the rate must be numeric and finite, and 5000 is too low. The
// block must be a whole number, with 0 and 2000000 out of range. The tail must be finite and
// non-negative. --set needs both a name and a value. A flag such as --cold takes no value, and
// unknown options are refused.
TEST(RenderOptions, RefusesBadCommandLines) {
    const struct {
        Args args;
        const char* mention;
    } cases[] = {
        {{}, "IN.wav"},
        {{"in.wav"}, "IN.wav"},
        {{"a", "b", "c"}, "too many"},
        {{"a", "b", "--rate"}, "needs a value"},
        {{"a", "b", "--rate", "fast"}, "--rate"},
        {{"a", "b", "--rate", "5000"}, "--rate"},
        {{"a", "b", "--rate", "nan"}, "--rate"},
        {{"a", "b", "--block", "0"}, "--block"},
        {{"a", "b", "--block", "1.5"}, "--block"},
        {{"a", "b", "--block", "2000000"}, "--block"},
        {{"a", "b", "--tail", "-1"}, "--tail"},
        {{"a", "b", "--tail", "inf"}, "--tail"},
        {{"a", "b", "--set", "decay"}, "NAME=VALUE"},
        {{"a", "b", "--set", "=3"}, "NAME=VALUE"},
        {{"a", "b", "--set", "decay="}, "NAME=VALUE"},
        {{"a", "b", "--cold=yes"}, "takes no value"},
        {{"a", "b", "--louder"}, "unknown option"},
    };
    for (const auto& c : cases) {
        RenderOptions o;
        std::string error;
        EXPECT_FALSE(parseRenderOptions(c.args, o, error)) << c.mention;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

} // namespace
