// An edit control limited to the length of a table field.
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class CtlHelpers : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        zlxtest::TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{10, 10, 110, 40};
        mCtl = xvt_win_create(W_DOC, &rct, "edit", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        ASSERT_NE(mCtl, NULL_WIN);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        zlxtest::TablesFixture::TearDown();
    }
    WINDOW mCtl = NULL_WIN;
};

TEST_F(CtlHelpers, LimitFollowsTheFieldLength)
{
    const std::string path = MakeTable("KNOTEN.DBF", {{"KNAM", 'C', 12, 0}, {"HOEHE", 'N', 8, 2}}, {});
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 1));
    LimitCtlToFldLen(&db, mCtl, 1);
    EXPECT_EQ(kit::GetEditTextLimit(mCtl), 12);
    LimitCtlToFldLen(&db, mCtl, 2);
    EXPECT_EQ(kit::GetEditTextLimit(mCtl), 8);
    LimitCtlToFldLen(&db, mCtl, 7);
    EXPECT_EQ(kit::GetEditTextLimit(mCtl), 8) << "an invalid field changes nothing";
    db.Close();
}

TEST_F(CtlHelpers, TableWithoutFileAsserts)
{
    CDbObj db;
    LimitCtlToFldLen(&db, mCtl, 1);
    EXPECT_NE(Trace().find("theDB->HasFile()"), std::string::npos);
    LimitCtlToFldLen(nullptr, mCtl, 1);
    EXPECT_NE(Trace().find("\"theDB\""), std::string::npos);
    EXPECT_EQ(kit::GetEditTextLimit(mCtl), 0);
}

// A dialog holding the given controls (all edit fields).
class CtlGroups : public CtlHelpers {
protected:
    WINDOW Dialog(std::initializer_list<int> ids)
    {
        const RCT rct{0, 0, 200, 300};
        const WINDOW win = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        int row = 0;
        for (int id : ids) {
            const RCT c{row, 0, row + 10, 50};
            row += 10;
            EXPECT_NE(NULL_WIN, xvt_ctl_create(WC_EDIT, &c, "", win, 0, id));
        }
        return win;
    }
    static bool Visible(WINDOW win, int id) { return xvt_vobj_is_visible(xvt_win_get_ctl(win, id)); }
    static bool Enabled(WINDOW win, int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(win, id)); }
    static EVENT Control(int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        return ev;
    }
};

TEST_F(CtlGroups, MissingControlReportsAndStops)
{
    const WINDOW win = Dialog({1010, 1012, 3012});
    ShowCtls(win, 0, {1010, 1011, 1012});
    EXPECT_FALSE(Visible(win, 1010));
    EXPECT_TRUE(Visible(win, 1012)) << "the ids behind the missing one are left";
    const std::string trace = Trace();
    EXPECT_NE(trace.find("CTL_WIN(id)"), std::string::npos) << trace;
    EXPECT_NE(trace.find("1011"), std::string::npos) << trace;

    // Companions: 3012 exists, 2012 and 4012 do not and are no error.
    ShowCtls(win, 0, {1012, 3012});
    const std::size_t before = Trace().size();
    ShowCtlGroups(win, 1, {1012});
    EXPECT_TRUE(Visible(win, 1012));
    EXPECT_TRUE(Visible(win, 3012));
    EXPECT_EQ(Trace().size(), before) << Trace().substr(before);
    EnableCtlGroups(win, 0, {1012, 0, 1011});
    EXPECT_FALSE(Enabled(win, 1012));
    EXPECT_FALSE(Enabled(win, 3012));
    EXPECT_EQ(Trace().size(), before) << "0 ends the list";

    // A destroyed dialog: nothing happens, nothing is reported.
    xvt_vobj_destroy(win);
    EnableCtls(win, 1, {1010, 1011});
    EnableCtlGroups(win, 1, {1010});
    EXPECT_EQ(Trace().size(), before);
}

TEST_F(CtlGroups, SixtyFifthIdIsIgnored)
{
    const WINDOW win = Dialog({1001});
    // 64 valid ids, then one the dialog lacks: never looked at.
    const auto list = {1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001,
                       1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001,
                       1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001,
                       1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001,
                       1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1999};
    ASSERT_EQ(65u, list.size());
    ShowCtls(win, 0, list);
    EXPECT_FALSE(Visible(win, 1001));
    EXPECT_EQ(Trace().find("CTL_WIN"), std::string::npos);
}

TEST_F(CtlGroups, RadioGroups)
{
    const RCT rct{0, 0, 200, 300};
    const WINDOW win = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    for (int id = 101; id <= 118; ++id) {
        const RCT c{0, 0, 10, 10};
        ASSERT_NE(NULL_WIN, xvt_ctl_create(WC_RADIOBUTTON, &c, "", win, 0, id));
    }
    const auto checked = [win](int id) { return xvt_ctl_is_checked(xvt_win_get_ctl(win, id)); };
    CheckRadioRange(win, 103, 101, 104);
    EXPECT_TRUE(checked(103));
    CheckRadioRange(win, 102, 101, 104);
    EXPECT_TRUE(checked(102));
    EXPECT_FALSE(checked(103));
    CheckRadioRange(win, 105, 101, 104);
    EXPECT_NE(Trace().find("On >= Start && On <= End"), std::string::npos);
    CheckRadioRange(win, 101, 101, 117);
    EXPECT_FALSE(checked(101)) << "a group of 17 is refused whole";
    CheckRadioRange(win, 118, 118, 119);
    EXPECT_NE(Trace().find("RadioWins[i]"), std::string::npos);
    CheckRadioPair(win, 104, 103, 104);
    EXPECT_TRUE(checked(104));
    EXPECT_FALSE(checked(103));
    CheckRadioPair(win, 105, 103, 104);
    EXPECT_NE(Trace().find("On == Button1 || On == Button2"), std::string::npos);
    EXPECT_TRUE(checked(104));
}

TEST_F(CtlGroups, NumbersAndSpinSteps)
{
    const WINDOW win = Dialog({1001});
    const WINDOW ctl = xvt_win_get_ctl(win, 1001);
    struct Spin {
        const char* text;
        float step;
        short what;
        const char* shown;
    };
    for (const Spin& c : {Spin{"0.3", 0.25f, 1, "0.500000"}, Spin{"12", 5.0f, 1, "15"}, Spin{"0", 1.0f, 2, "0"},
                          Spin{"15", 5.0f, 2, "10"}, Spin{" 1,5 ", 0.5f, 1, "1.500000"}}) {
        xvt_vobj_set_title(ctl, c.text);
        EVENT ev = Control(3001);
        ev.v.ctl.ci.v.scroll.what = c.what;
        SpinCtlValue(win, &ev, 1001, c.step);
        char text[64];
        EXPECT_STREQ(c.shown, xvt_vobj_get_title(ctl, text, sizeof text)) << c.text;
    }
    const std::size_t before = Trace().size();
    SpinCtlValue(win, nullptr, 1002, 1.0f);
    EXPECT_NE(Trace().find("CTL_WIN(id)", before), std::string::npos);

    struct Number {
        const char* text;
        long asLong;
        double asDouble;
    };
    for (const Number& c : {Number{"1,5", 1, 1.5}, Number{"12abc", 12, 12.0}, Number{"", 0, 0.0},
                            Number{"abc", 0, 0.0}, Number{"-7.25", -7, -7.25}}) {
        xvt_vobj_set_title(ctl, c.text);
        EXPECT_EQ(c.asLong, GetCtlLong(ctl)) << c.text;
        EXPECT_DOUBLE_EQ(c.asDouble, GetCtlDouble(ctl)) << c.text;
    }
    char text[64];
    SetCtlDouble(ctl, 2.5);
    EXPECT_STREQ("2.5", xvt_vobj_get_title(ctl, text, sizeof text));
    SetCtlFloat(ctl, 3.0f);
    EXPECT_STREQ("3", xvt_vobj_get_title(ctl, text, sizeof text));
    SetCtlLong(ctl, -12);
    EXPECT_STREQ("-12", xvt_vobj_get_title(ctl, text, sizeof text));
}

TEST_F(CtlGroups, ExitAndFocusEvents)
{
    EVENT ev = Control(150);
    EXPECT_EQ(0, IsDlgExitEvent(&ev, 0));
    EXPECT_EQ(1, IsDlgExitEvent(&ev, 1));
    for (int id : {1, 2})
        EXPECT_EQ(1, IsDlgExitEvent(&(ev = Control(id)), 0));
    for (int id : {100, 248, 50})
        EXPECT_EQ(0, IsDlgExitEvent(&(ev = Control(id)), 1)) << id;
    ev = MakeEvent(E_CLOSE);
    EXPECT_EQ(1, IsDlgExitEvent(&ev, 0));
    ev = Control(1005);
    ev.v.ctl.ci.v.edit.focus_change = 1;
    ev.v.ctl.ci.v.edit.active = 1;
    EXPECT_EQ(1, IsCtlFocusIn(&ev, 1005));
    EXPECT_EQ(0, IsCtlFocusOut(&ev, 1005));
    EXPECT_EQ(0, IsFocusOut(&ev));
    ev.v.ctl.ci.v.edit.active = 0;
    EXPECT_EQ(1, IsCtlFocusOut(&ev, 1005));
    EXPECT_EQ(0, IsCtlFocusOut(&ev, 1006));
    EXPECT_EQ(1, IsFocusOut(&ev));
}

// The valid dates are decided by python's calendar.
TEST_F(CtlGroups, DateCheckAgreesWithPythonCalendar)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<std::string> dates = {"31.2.2001", "29.2.2000", "29.2.1900", "29.2.2004", "31.4.2020",
                                            "30.4.2020", "1.13.2020", "0.1.2020",  "15/6/1999", "31-12-2024",
                                            "32.1.2020", "28,2,2023"};
    std::string script = "import datetime,re\nfor t in [";
    for (const std::string& d : dates)
        script += "'" + d + "',";
    script += "]:\n d,m,y=map(int,re.split('[.,/-]',t))\n"
              " try:\n  datetime.date(y,m,d); print('1 %02d.%02d.%04d'%(d,m,y))\n"
              " except ValueError: print('0')\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out));
    std::istringstream lines(out);
    const WINDOW win = Dialog({1001});
    const WINDOW ctl = xvt_win_get_ctl(win, 1001);
    for (const std::string& d : dates) {
        int valid = 0;
        std::string shown;
        lines >> valid;
        if (valid)
            lines >> shown;
        xvt_vobj_set_title(ctl, d.c_str());
        xvt_ctl_set_text_sel(ctl, 0, 0);
        EVENT ev = Control(1);
        EXPECT_EQ(valid, CheckDateCtl(win, &ev, 1001)) << d;
        char text[64];
        xvt_vobj_get_title(ctl, text, sizeof text);
        int first = -1;
        int last = -1;
        kit::GetTextSel(ctl, &first, &last);
        if (valid) {
            EXPECT_EQ(shown, text) << d;
        } else {
            EXPECT_EQ(d, text);
            EXPECT_EQ(0, first) << d;
            EXPECT_EQ(32000, last) << d;
        }
    }
    xvt_vobj_set_title(ctl, "   ");
    EVENT ok = Control(1);
    EXPECT_EQ(1, CheckDateCtl(win, &ok, 1001));
    char text[64];
    EXPECT_STREQ("   ", xvt_vobj_get_title(ctl, text, sizeof text));
    xvt_vobj_set_title(ctl, "31.2.2001");
    EVENT other = Control(1002);
    EXPECT_EQ(1, CheckDateCtl(win, &other, 1001)) << "other events are not checked";
    other.v.ctl.id = 1001;
    other.v.ctl.ci.v.edit.focus_change = 1;
    EXPECT_EQ(0, CheckDateCtl(win, &other, 1001)) << "a loss of focus is";
}

} // namespace
