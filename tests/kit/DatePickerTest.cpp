// Date-picker controls: a calendar date or no date, refused dates that are
// no calendar days, the display format, and controls that are gone.
#include "platform/kit/DatePicker.h"

#include "tests/kit/KitFixture.h"

#include <array>

namespace {

using DatePicker = kittest::KitApp;

WINDOW MakeCtl()
{
    RCT rct{0, 0, 200, 100};
    return xvt_win_create(W_PLAIN, &rct, "", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
}

TEST_F(DatePicker, HoldsADateOrNone)
{
    WINDOW ctl = MakeCtl();
    ASSERT_NE(ctl, NULL_WIN);
    int y = -1, m = -1, d = -1;
    EXPECT_EQ(kit::DatePickerGet(ctl, &y, &m, &d), 0); // a new picker holds no date
    EXPECT_EQ(y, -1);
    ASSERT_TRUE(kit::DatePickerSet(ctl, 2024, 2, 29, true));
    EXPECT_EQ(kit::DatePickerGet(ctl, &y, &m, &d), 1);
    EXPECT_EQ((std::array{y, m, d}), (std::array{2024, 2, 29}));
    ASSERT_TRUE(kit::DatePickerSet(ctl, 0, 0, 0, false));
    y = m = d = -1;
    EXPECT_EQ(kit::DatePickerGet(ctl, &y, &m, &d), 0);
    EXPECT_EQ(y, -1);
    xvt_vobj_destroy(ctl);
}

TEST_F(DatePicker, DatesThatAreNoCalendarDaysAreRefused)
{
    WINDOW ctl = MakeCtl();
    ASSERT_TRUE(kit::DatePickerSet(ctl, 2024, 5, 10, true));
    const int bad[][3] = {{2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
                          {2024, 1, 0},  {2024, 1, 257}, {0, 1, 1},   {10000, 1, 1}};
    for (const auto& b : bad) {
        SCOPED_TRACE(testing::Message() << b[0] << "-" << b[1] << "-" << b[2]);
        EXPECT_FALSE(kit::DatePickerSet(ctl, b[0], b[1], b[2], true));
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(kit::DatePickerGet(ctl, &y, &m, &d), 1);
        EXPECT_EQ((std::array{y, m, d}), (std::array{2024, 5, 10}));
    }
    xvt_vobj_destroy(ctl);
}

TEST_F(DatePicker, FormatAndControlsThatAreGone)
{
    WINDOW ctl = MakeCtl();
    EXPECT_EQ(kit::DatePickerGetFormat(ctl), "");
    EXPECT_TRUE(kit::DatePickerSetFormat(ctl, "ddd dd.MM.yyyy"));
    EXPECT_EQ(kit::DatePickerGetFormat(ctl), "ddd dd.MM.yyyy");
    xvt_vobj_destroy(ctl);
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(kit::DatePickerGet(ctl, &y, &m, &d), -1);
    EXPECT_FALSE(kit::DatePickerSet(ctl, 2024, 1, 1, true));
    EXPECT_FALSE(kit::DatePickerSetFormat(ctl, "dd"));
    EXPECT_EQ(kit::DatePickerGetFormat(ctl), "");
    EXPECT_EQ(kit::DatePickerGet(NULL_WIN, &y, &m, &d), -1);
}

} // namespace
