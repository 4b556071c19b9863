// Date-picker controls: a calendar date or no date, refused dates that are
// no calendar days, the display format, controls that are gone, and the
// notifications of a picked date routed to the dialog's procedure.
#include "platform/kit/DatePicker.h"

#include "tests/kit/KitFixture.h"

#include "platform/kit/DlgControls.h"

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

// What the routed procedure was called with.
struct Notified {
    WINDOW dialog = NULL_WIN;
    int id = 0;
    int count = 0;
};
Notified gNotified;

long RecordNotify(WINDOW dialog, int ctlId)
{
    gNotified = Notified{dialog, ctlId, gNotified.count + 1};
    return 1;
}

TEST_F(DatePicker, APickedDateNotifiesTheRoutedProcedureWithTheDialogAndId)
{
    gNotified = Notified{};
    RCT rct{0, 0, 300, 200};
    WINDOW dialog = xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    RCT at{10, 10, 100, 30};
    WINDOW ctl = xvt_ctl_create(WC_EDIT, &at, "", dialog, 0, 711);
    ASSERT_NE(ctl, NULL_WIN);
    ASSERT_TRUE(kit::DatePickerPick(ctl, 2024, 3, 1, true));
    EXPECT_EQ(gNotified.count, 0) << "not routed yet";
    ASSERT_TRUE(kit::DatePickerSetNotify(ctl, &RecordNotify));
    ASSERT_TRUE(kit::DatePickerPick(ctl, 2024, 3, 2, true));
    EXPECT_EQ(gNotified.count, 1);
    EXPECT_EQ(gNotified.dialog, dialog);
    EXPECT_EQ(gNotified.id, 711);
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(kit::DatePickerGet(ctl, &y, &m, &d), 1);
    EXPECT_EQ((std::array{y, m, d}), (std::array{2024, 3, 2}));
    // The same date again, and a day that does not exist, send nothing.
    EXPECT_TRUE(kit::DatePickerPick(ctl, 2024, 3, 2, true));
    EXPECT_FALSE(kit::DatePickerPick(ctl, 2023, 2, 29, true));
    EXPECT_EQ(gNotified.count, 1);
    EXPECT_TRUE(kit::DatePickerPick(ctl, 0, 0, 0, false));
    EXPECT_EQ(gNotified.count, 2) << "clearing the date is a change";
    ASSERT_TRUE(kit::DatePickerSetNotify(ctl, nullptr));
    EXPECT_TRUE(kit::DatePickerPick(ctl, 2024, 3, 3, true));
    EXPECT_EQ(gNotified.count, 2);
    xvt_vobj_destroy(dialog);
    EXPECT_FALSE(kit::DatePickerSetNotify(ctl, &RecordNotify));
    EXPECT_FALSE(kit::DatePickerPick(ctl, 2024, 3, 4, true));
}

} // namespace
