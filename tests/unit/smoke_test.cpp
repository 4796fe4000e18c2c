#include "fixture.h"

using Smoke = Plugin_Test;

TEST_F(Smoke, OpenAndCloseAgainstTheSimulator) {
    ASSERT_TRUE(Open_Quiet());
    EXPECT_TRUE(DUT_Close());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"wlmEnableAdapterUp(0)", "wlmApiCleanup()"}));
}
