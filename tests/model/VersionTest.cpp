/*
 * Checks that CVersion compares its three numbers from left to right, and that an equal version is
 * neither newer nor older.
 */
#include <gtest/gtest.h>

#include "model/Version.h"

TEST(Version, OrderIsLexicographic) {
    struct Case {
        CVersion a, b;
        bool less, greater, equal;
    };
    // 2.5.4 must come before 2.5.10, which a comparison as text would get wrong.
    const Case cases[] = {
        {{2, 5, 4}, {2, 5, 10}, true, false, false}, {{2, 5, 4}, {2, 4, 99}, false, true, false},
        {{2, 5, 4}, {2, 5, 4}, false, false, true},  {{3, 0, 0}, {2, 99, 99}, false, true, false},
        {{2, 5, 4}, {2, 6, 0}, true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a == c.b, c.equal);
    }
}

TEST(Version, GateIsStrictlyNewer) {
    const CVersion gate(2, 5, 4);
    EXPECT_FALSE(CVersion(2, 5, 4) > gate);
    EXPECT_FALSE(CVersion(2, 5, 4) < gate);
    EXPECT_TRUE(CVersion(2, 5, 5) > gate);
}
