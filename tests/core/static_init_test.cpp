// The core may be called from any global's initialiser of a program that links
// it: its constants must be in place before the first dynamic initialiser runs.
#include <gtest/gtest.h>

#include "static_init_caller.hpp"

TEST(CallBeforeMain, Page1GivesTheStartTexts) {
    const calc_core::Page1Texts& t = page1_computed_before_main();
    EXPECT_EQ(t.base, "32768,0000 Hertz");
    EXPECT_EQ(t.outputs[0], "2048,0000 Hertz");
    EXPECT_EQ(t.r1, "13269 Ohms");
    EXPECT_EQ(t.r2, "26537  à  106148 Ohms");
}

TEST(CallBeforeMain, Page2GivesTheStartTexts) {
    const calc_core::Page2Texts& t = page2_computed_before_main();
    EXPECT_EQ(t.r2, "26000  à  104000 Ohms");
    EXPECT_EQ(t.base, "33444,82 Hertz");
    EXPECT_EQ(t.outputs[9], "2,04 Hertz");
}
