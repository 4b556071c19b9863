// CTTime and the date-picker fields of dialogs: dates in and out, no date
// for relative values, the clock kept, the display format, and a missing
// control reported as "hCtl".
#include "SOURCE/base/KyxTTime.h"

#include "platform/kit/App.h"
#include "platform/kit/Core.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <array>

namespace {

constexpr int kPickerId = 4711;

class DatePickerFields : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &Ignore, &config));
        RCT rct{0, 0, 300, 200};
        mDialog = xvt_win_create(W_DOC, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        RCT small{10, 10, 150, 30};
        mCtl = xvt_win_create(W_PLAIN, &small, "", 0, mDialog, 0, EM_ALL, nullptr, 0);
        kit::detail::Find(mCtl)->ctlId = kPickerId;
        OpenTraceFile();
    }
    void TearDown() override
    {
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    static long Ignore(WINDOW, EVENT*) { return 0; }

    std::array<int, 4> Picker() const
    {
        int y = 0, m = 0, d = 0;
        const int r = kit::DatePickerGet(mCtl, &y, &m, &d);
        return {r, y, m, d};
    }

    WINDOW mDialog = NULL_WIN;
    WINDOW mCtl = NULL_WIN;
};

TEST_F(DatePickerFields, SetShowsTheDateAtMidnightOrNoDate)
{
    CTTime t;
    t.SetDate(2024, 1, 29);
    t.SetHHMM(13.45f);
    CTTime::SetToDatePicker(mDialog, kPickerId, t);
    EXPECT_EQ(Picker(), (std::array{1, 2024, 2, 29}));
    EXPECT_EQ(kit::DatePickerGetFormat(mCtl), "ddd dd.MM.yyyy");
    EXPECT_EQ(t.mHour, 13); // the value itself is not changed

    CTTime rel;
    rel.SetRel(3, 4, 5, 0);
    CTTime::SetToDatePicker(mDialog, kPickerId, rel);
    EXPECT_EQ(Picker()[0], 0);
}

TEST_F(DatePickerFields, GetTakesTheDateAndKeepsTheClock)
{
    ASSERT_TRUE(kit::DatePickerSet(mCtl, 2023, 12, 31, true));
    CTTime t;
    t.SetRel(0, 10, 30, 15);
    CTTime::GetFromDatePicker(mDialog, kPickerId, &t);
    EXPECT_EQ((std::array{t.mYear, t.mMonth, t.mDay, t.mHour, t.mMinute, t.mSecond}),
              (std::array{123, 11, 31, 10, 30, 15}));

    ASSERT_TRUE(kit::DatePickerSet(mCtl, 0, 0, 0, false));
    CTTime::GetFromDatePicker(mDialog, kPickerId, &t);
    EXPECT_EQ((std::array{t.mYear, t.mMonth, t.mDay, t.mHour, t.mMinute}), (std::array{0, 0, 0, 10, 30}));
    EXPECT_FALSE(t.IsAbsolute());
}

TEST_F(DatePickerFields, RoundTripOfAnAbsoluteDate)
{
    CTTime in;
    in.SetDate(2025, 6, 1);
    CTTime::SetToDatePicker(mDialog, kPickerId, in);
    CTTime out;
    CTTime::GetFromDatePicker(mDialog, kPickerId, &out);
    EXPECT_TRUE(out.SameDate(in));
}

TEST_F(DatePickerFields, AMissingControlIsReportedAndChangesNothing)
{
    CTTime t;
    t.SetDate(2024, 0, 5);
    CTTime::GetFromDatePicker(mDialog, kPickerId + 1, &t);
    EXPECT_EQ((std::array{t.mYear, t.mMonth, t.mDay}), (std::array{124, 0, 5}));
    EXPECT_NE(TraceText().find("*** Internal Error: \"hCtl\""), std::string::npos);

    ASSERT_TRUE(kit::DatePickerSet(mCtl, 2020, 3, 3, true));
    CTTime::SetToDatePicker(NULL_WIN, kPickerId, t);
    EXPECT_EQ(Picker(), (std::array{1, 2020, 3, 3}));
}

} // namespace
