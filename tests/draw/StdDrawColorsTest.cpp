// The drawing functions that the program installs behind the base
// services' drawing helpers: the picture colours of the current window and
// the device-integer rule of the screen.
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

namespace {

class StdDrawColors : public zlxtest::BaseFixture {};

TEST_F(StdDrawColors, InstalledDrawingColoursAndDeviceIntegers)
{
    gModes.OutDev = 0;
    SetStdDrawColors();
    EXPECT_EQ(gDrawColors.BrushPat, PAT_HOLLOW);
    EXPECT_EQ(DevInt(1e6), 1000000);
    gModes.OutDev = 1;
    SetStdDrawColors();
    EXPECT_EQ(gDrawColors.Back, 9);
    EXPECT_EQ(gDrawColors.BrushPat, PAT_SOLID);
    EXPECT_EQ(DevInt(1e6), 32767);
}

} // namespace
