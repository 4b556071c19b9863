// The title of the switch at the nearer end names the end's number.
#include "tests/base/BaseFixture.h"

#include "SOURCE/tools/ToolTexts.h"

#include <gtest/gtest.h>

namespace {

using ToolTexts = zlxtest::BaseFixture;

TEST_F(ToolTexts, SwitchTitleNamesTheEnd)
{
    char text[64];
    EXPECT_STREQ(GetNextToolNumberText(text, sizeof text), "Schalter an Ende 1");
    gSwitchFldEnd = 1;
    EXPECT_STREQ(GetNextToolNumberText(text, sizeof text), "Schalter an Ende 2");
    // A short buffer gets the text cut, never overrun.
    char small[8];
    EXPECT_STREQ(GetNextToolNumberText(small, sizeof small), "Schalte");
    gSwitchFldEnd = 0;
}

} // namespace
