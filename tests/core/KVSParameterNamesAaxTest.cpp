/*
 * Checks that parameter id 4 is named HighDamp in full but Damp in short, while id 3 stays Decay.
 */
#include "core/KVSParameterTable.h"

#include <gtest/gtest.h>

TEST(ParameterNamesAax, Id4IsHighDampOnlyInTheLongName) {
    char text[32];
    getParameterName(4, text);
    EXPECT_STREQ(text, "HighDamp");
    getParameterShortName(4, text);
    EXPECT_STREQ(text, "Damp");
    getParameterName(3, text);
    EXPECT_STREQ(text, "Decay");
}
