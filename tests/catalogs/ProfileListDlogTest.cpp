// The consumption-profile catalogue, headless, over PROFIL.DBF tables that
// python3-dbf writes: the points of a record, the day curve closed over
// midnight, the family check of the validity ranges against Python's
// datetime, the validity text, the defaults of a new record (read back by
// python3-dbfread), the family chart, and the record dialog: its hour
// table, its checks, the network value of a blank heating limit, the
// maximum and minimum into PMAX and PMIN, and the validity dialog.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/ProfileChart.h"
#include "SOURCE/catalogs/ProfileEditPrivate.h"
#include "SOURCE/catalogs/ProfileHourRows.h"
#include "SOURCE/catalogs/ProfileListDlog.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/elemdlg/DbfDlogMultipleEdit.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/CtlColors.h"
#include "platform/kit/CtlFont.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/elements/ElementsFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fields of the fixture table: field 4 (FAKTOR) gives the value
// format of the hour table; the pairs after S24 come last.
std::vector<std::pair<std::string, std::string>> ProfileFields(const std::string& field4 = "N(8,4)")
{
    std::vector<std::pair<std::string, std::string>> f = {
        {"PROFILBZ", "C(20)"}, {"NAME", "C(20)"}, {"TEXT", "C(30)"}, {"FAKTOR", field4}, {"VERBRATYP", "C(20)"},
        {"USEDATE", "L"},      {"DATEA1", "C(8)"}, {"DATEA2", "C(8)"}, {"DATEB1", "C(8)"}, {"DATEB2", "C(8)"}};
    for (const char* k : {"MO", "DI", "MI", "DO", "FR", "SA", "SO", "FF"})
        f.push_back({std::string("FAKTOR_") + k, "N(7,2)"});
    f.push_back({"TEMPTYP", "C(1)"});
    f.push_back({"DAYTYP", "C(1)"});
    for (int i = 0; i < 24; ++i)
        f.push_back({"S" + std::to_string(i), "N(8,4)"});
    for (int i = 0; i < 24; ++i)
        f.push_back({"T" + std::to_string(i), "N(6,2)"});
    for (const char* n : {"PMAX", "PMIN"})
        f.push_back({n, "N(8,4)"});
    f.push_back({"GRUNDLAST", "L"});
    f.push_back({"RUNHOURS", "N(6,0)"});
    for (const char* n : {"TEMP1", "DAYRUN1", "TEMP2", "DAYRUN2", "TEMP3", "DAYRUN3", "TEMP4", "DAYRUN4"})
        f.push_back({n, "N(6,1)"});
    for (const char* n : {"TAU", "TAUPLUS"})
        f.push_back({n, "N(8,3)"});
    for (const char* n : {"TEMPTRESH", "TEMPTRESHP", "TEMPAVERG"})
        f.push_back({n, "N(6,1)"});
    for (const char* n : {"TUM_A", "TUM_B", "TUM_C", "TUM_D"})
        f.push_back({n, "N(10,4)"});
    f.push_back({"INTERPOL", "L"});
    f.push_back({"SUMM100PNT", "L"});
    for (const char* n : {"S24", "T24", "S25", "T25"})
        f.push_back({n, n[0] == 'S' ? "N(8,4)" : "N(6,2)"});
    return f;
}

std::string FieldSpec(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string spec;
    for (const auto& [name, type] : fields)
        spec += (spec.empty() ? "" : "; ") + name + " " + type;
    return spec;
}

// A record as a Python tuple: the given values, the others blank.
std::string Rec(const std::map<std::string, std::string>& values,
                const std::vector<std::pair<std::string, std::string>>& fields = ProfileFields())
{
    std::string row = "(";
    for (const auto& [name, type] : fields) {
        const auto it = values.find(name);
        const std::string blank = type[0] == 'C' ? "''" : type[0] == 'L' ? "False" : "None";
        row += (row.size() > 1 ? ", " : "") + (it != values.end() ? it->second : blank);
    }
    return row + ")";
}

// A dated record of family Name: its range A and the day-kind factors.
std::string Dated(const std::string& name, const std::string& from, const std::string& to,
                  const std::map<std::string, std::string>& more = {})
{
    std::map<std::string, std::string> v = {
        {"PROFILBZ", "'" + name + "'"}, {"USEDATE", "True"}, {"DATEA1", "'" + from + "'"}, {"DATEA2", "'" + to + "'"}};
    v.insert(more.begin(), more.end());
    return Rec(v);
}

void Press(WINDOW win, int id, bool focusChange = false, bool active = false)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    ev.v.ctl.ci.v.edit.focus_change = focusChange ? 1 : 0;
    ev.v.ctl.ci.v.edit.active = active ? 1 : 0;
    xvt_win_dispatch_event(win, &ev);
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

std::string Title(WINDOW win, int id)
{
    char text[800] = {};
    return xvt_vobj_get_title(Ctl(win, id), text, sizeof text);
}

void Type(WINDOW win, int id, const char* text)
{
    xvt_vobj_set_title(Ctl(win, id), text);
    Press(win, id);
}

std::vector<std::string> Rows(WINDOW win)
{
    std::vector<std::string> rows;
    char text[256];
    for (int i = 0; i < xvt_list_count_all(Ctl(win, 90)); ++i)
        rows.emplace_back(xvt_list_get_elt(Ctl(win, 90), i, text, sizeof text));
    return rows;
}

std::vector<std::pair<float, float>> Points(const CChartLine& line)
{
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < line.Count(); ++i)
        p.emplace_back(line.GetX(i), line.GetY(i, 1));
    return p;
}

long ProfileEvents(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CProfileListDlog*>(xvt_vobj_get_data(win));
    return dlg ? dlg->EditEventHandler(win, ev) : 0;
}

class ProfileDlogTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        fs::create_directories(gApplSetup.MASTERDir);
        BuildTypeTableList();
        mDlg = std::make_unique<CProfileListDlog>();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mNetz.GenData()->TRESHTEMP = 15;
        mNetz.GenData()->MAINTEMP = 5;
        gNetzMngr = &mNetz;
    }
    void TearDown() override
    {
        if (mWin != NULL_WIN && xvt_vobj_is_valid(mWin))
            xvt_vobj_destroy(mWin);
        mDlg.reset();
        gNetzMngr = nullptr;
        xvt_app_destroy();
        DeleteTypeTableList();
        gApplSetup.MASTERDir = mSavedMaster;
        BaseFixture::TearDown();
    }
    fs::path Path() const { return gApplSetup.MASTERDir / "PROFIL.DBF"; }
    // Writes the table and opens it as the dialog's table.
    void Open(const std::vector<std::string>& rows, const std::string& fields = FieldSpec(ProfileFields()))
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(gApplSetup.MASTERDir, {{"PROFIL.DBF", fields, rows}});
        mDlg->mDB = std::make_unique<CDbObj>();
        ASSERT_EQ(0, mDlg->mDB->Open(Path().string().c_str(), 0));
    }
    // The record dialog on record Rec.
    void Edit(int32_t rec)
    {
        mDlg->mCurRec = rec;
        mWin = CreateResDlg(PROFILE_DLG_RES, WD_MODELESS, EM_ALL, ProfileEvents, long(mDlg.get()));
        ASSERT_NE(NULL_WIN, mWin);
    }
    std::string Python(const std::string& script, const std::vector<std::string>& args = {})
    {
        std::vector<std::string> argv = {zlxtest::kPython, "-c", script};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }
    std::string Check(const std::vector<int32_t>& recs)
    {
        char msg[1024] = {};
        const int ok = mDlg->TakeValue(recs, msg, sizeof msg - 1);
        EXPECT_EQ(ok, msg[0] ? 0 : 1);
        return msg;
    }

    std::unique_ptr<CProfileListDlog> mDlg;
    CNetzManager mNetz;
    WINDOW mWin = NULL_WIN;
    fs::path mSavedMaster;
};

TEST_F(ProfileDlogTest, PointsComeFromTheHourFieldsAndThePairsAfterS24)
{
    Open({Rec({{"S0", "0.5"}, {"T0", "0"}, {"S1", "0.7"}, {"T1", "0"}, {"S2", "0.9"}, {"T2", "2.3"}, {"S24", "1.2"},
               {"T24", "23.3"}, {"S25", "1.1"}})});
    ASSERT_FALSE(HasFatalFailure());
    mDlg->mDB->ReadRec(0);
    struct Case {
        int n, result;
        double value, time;
        const char* what;
    } cases[] = {
        {0, 0, 0.5, 0, "point 0 takes its time 0"},
        {1, 0, 0.7, 1, "a time of 0 after point 0 is the hour"},
        {2, 0, 0.9, 2.3, "a time of its own"},
        {3, -1, 0, 0, "a blank value: no point"},
        {24, 0, 1.2, 23.3, "the first pair after S24"},
        {25, -1, 0, 0, "a pair without time"},
        {26, -1, 0, 0, "beyond the table's fields"},
    };
    for (const Case& c : cases) {
        double value = -9, time = -9;
        EXPECT_EQ(c.result, GetProfilePoint(*mDlg->mDB, c.n, value, time)) << c.what;
        if (c.result == 0) {
            EXPECT_NEAR(c.value, value, 1e-9) << c.what;
            EXPECT_NEAR(c.time, time, 1e-9) << c.what;
        }
    }
    int16_t val = 0, time = 0;
    EXPECT_EQ(-1, ProfilePointFlds(*mDlg->mDB, 0, nullptr, &time)) << "a null out-parameter";
    ASSERT_EQ(0, ProfilePointFlds(*mDlg->mDB, 25, &val, &time));
    EXPECT_EQ(mDlg->mDB->FldCount(), time) << "the last pair ends with the table's last field";
    EXPECT_EQ(-1, ProfilePointFlds(*mDlg->mDB, 26, &val, &time));
}

TEST_F(ProfileDlogTest, FieldsTheTableLacksReadAsZeroAndAreNotWritten)
{
    const auto fields = std::vector<std::pair<std::string, std::string>>{
        {"PROFILBZ", "C(20)"}, {"NAME", "C(20)"}, {"TEXT", "C(10)"}, {"FAKTOR", "N(8,4)"}, {"S0", "N(8,4)"},
        {"S1", "N(8,4)"}};
    std::vector<std::pair<std::string, std::string>> hours = fields;
    for (int i = 2; i < 24; ++i)
        hours.push_back({"S" + std::to_string(i), "N(8,4)"});
    Open({Rec({{"PROFILBZ", "'A'"}, {"S0", "0.5"}}, hours)}, FieldSpec(hours));
    ASSERT_FALSE(HasFatalFailure());
    mDlg->mDB->ReadRec(0);
    double value = 0, time = -1;
    ASSERT_EQ(0, GetProfilePoint(*mDlg->mDB, 0, value, time));
    EXPECT_EQ(0.0, time) << "without T0 point 0 lies at hour 0";
    EXPECT_EQ(0.0, ProfileNum(*mDlg->mDB, "PMAX"));
    mDlg->InitNewRec(0);
    const std::string out = Python(R"(
import sys
from dbfread import DBF
r = list(DBF(sys.argv[1]))[0]
print(len(r), r['S0'], r['S23'], r['PROFILBZ'])
)",
                                   {Path().string()});
    EXPECT_EQ("28 1.0 1.0 A", out) << "the hours got 1.0, no field was added";
}

TEST_F(ProfileDlogTest, ANewRecordGetsItsDefaultsInTheFieldsItHas)
{
    Open({Rec({{"PROFILBZ", "'A'"}})});
    ASSERT_FALSE(HasFatalFailure());
    mDlg->InitNewRec(0);
    const std::string out = Python(R"(
import sys
from dbfread import DBF
r = list(DBF(sys.argv[1]))[0]
print([r['S%d' % k] for k in (0, 23)], [r['T%d' % k] for k in (0, 7, 23)], r['PMAX'], r['PMIN'], r['FAKTOR'],
      r['GRUNDLAST'], r['S24'])
)",
                                   {Path().string()});
    EXPECT_EQ("[1.0, 1.0] [0.0, 7.0, 23.0] 1.0 1.0 1.0 True None", out);
}

TEST_F(ProfileDlogTest, TheDayCurveIsClosedOverMidnight)
{
    CChartLine line(LINECHART, 1);
    FillProfileChartLine(&line, {{6, 50}, {18, 150}}, 0, 1, 1, -1);
    // The straight line from (18, 150) to (30, 50) at 24: 100.
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0, 100}, {6, 50}, {18, 150}, {24, 100}}), Points(line));
    EXPECT_EQ(AREACHART, line.Kind());
    EXPECT_EQ(220, line.mAreaAlpha);
    EXPECT_EQ(d_LtGreen, line.mDef.Color);

    FillProfileChartLine(&line, {{6, 50}, {23, 150}}, 0, 2, 0, -2);
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0, 300}, {6, 100}, {23, 300}}), Points(line))
        << "steps keep the last value over midnight; a last point at 23 gets no point at 24";
    EXPECT_EQ(STEPAREACHART, line.Kind());
    EXPECT_EQ(80, line.mAreaAlpha);

    FillProfileChartLine(&line, {{0, 40}, {12, 80}}, 0, 0, 1, 0);
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0, 40}, {12, 80}, {24, 40}}), Points(line))
        << "a factor of 0 counts as 1; a first point at 0 closes the curve";
    EXPECT_EQ(LINECHART, line.Kind());
    EXPECT_EQ(3, line.mDef.Color);

    FillProfileChartLine(&line, {{-10, 20}, {0, 16}, {10, 8}}, 2, 5, 1, -1);
    EXPECT_EQ((std::vector<std::pair<float, float>>{{-10, 20}, {0, 16}, {10, 8}}), Points(line))
        << "run hours over temperature: the points as given";
    EXPECT_EQ(d_Red, line.mDef.Color);
}

TEST_F(ProfileDlogTest, DayNumbersAndDayListsMatchPythonsCalendar)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    // Every day of a leap year: its number from 0 as datetime counts it.
    std::ostringstream ours;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            if (const int n = ProfileDayNo(d, m); n >= 0)
                ours << n << ' ';
    const std::string days = Python(R"(
import datetime
d = datetime.date(2000, 1, 1)
out = []
while d.year == 2000:
    out.append(str(d.timetuple().tm_yday - 1))
    d += datetime.timedelta(days=1)
print(' '.join(out) + ' ')
)");
    EXPECT_EQ(days, ours.str());
    EXPECT_EQ(-1, ProfileDayNo(30, 2));
    EXPECT_EQ(-1, ProfileDayNo(1, 13));

    EXPECT_EQ("01.06-15.06", DayListText({152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166}));
    std::set<int> runs;
    for (int d : {0, 1, 2, 40, 41, 42, 100, 101, 102, 200})
        runs.insert(d);
    // "01.01-03.01;10.02-12.02;10.04-12.04;19.07" is 40 characters.
    EXPECT_EQ("01.01-03.01;10.02-12.02;10.04-12...", DayListText(runs));
    EXPECT_EQ("", DayListText({}));
}

TEST_F(ProfileDlogTest, TheFamilyCheckFindsOverlapsAndGaps)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Open({Dated("A", "01.06", "15.06"), Dated("A", "10.06", "20.06"), Dated("B", "01.10", "31.03"),
          Dated("B", "01.04", "30.09"), Dated("C", "01.10", "31.03"),
          Rec({{"PROFILBZ", "'D'"}, {"USEDATE", "False"}, {"DATEA1", "'01.06'"}, {"DATEA2", "'02.06'"}}),
          Dated("D", "01.06", "02.06")});
    ASSERT_FALSE(HasFatalFailure());
    char overlap[256], gaps[256];
    std::snprintf(overlap, sizeof overlap, GetStr1(3844), "", "10.06-15.06");
    std::snprintf(gaps, sizeof gaps, GetStr1(3845), "", "01.01-31.05;21.06-31.12");
    EXPECT_EQ(std::string(overlap) + gaps, Check({0, 1}));

    EXPECT_EQ("", Check({2, 3})) << "October to March and April to September cover the year";

    // The gap of a winter range alone, as Python's calendar gives it.
    const std::string gap = Python(R"(
import datetime
d, days = datetime.date(2000, 1, 1), []
while d.year == 2000:
    if not (d >= datetime.date(2000, 10, 1) or d <= datetime.date(2000, 3, 31)):
        days.append(d)
    d += datetime.timedelta(days=1)
print(days[0].strftime('%d.%m') + '-' + days[-1].strftime('%d.%m'))
)");
    const std::string winter = Check({4});
    char expected[256];
    std::snprintf(expected, sizeof expected, GetStr1(3845), "", gap.c_str());
    EXPECT_EQ(expected, winter);

    EXPECT_EQ("", Check({5, 6})) << "a family with a record whose USEDATE is false is not checked";
}

TEST_F(ProfileDlogTest, UndatedRecordsOfOneKindAreDoubled)
{
    Open({Dated("A", "01.01", "31.12"),
          Rec({{"PROFILBZ", "'A'"}, {"USEDATE", "True"}, {"FAKTOR_MO", "100"}}),
          Rec({{"PROFILBZ", "'A'"}, {"USEDATE", "True"}, {"FAKTOR_MO", "100"}})});
    ASSERT_FALSE(HasFatalFailure());
    const std::string msg = Check({0, 1, 2});
    char doubled[256];
    std::snprintf(doubled, sizeof doubled, GetStr1(3846), ProfileDayKindName(1).c_str());
    EXPECT_NE(std::string::npos, msg.find(doubled)) << msg;
    EXPECT_NE(std::string::npos, msg.find(ProfileDayKindName(2) + ";")) << "Tuesday has no undated record: "
                                                                                      << msg;
}

TEST_F(ProfileDlogTest, TheValidityTextNamesKindsFactorsAndRanges)
{
    std::map<std::string, std::string> all100;
    for (const char* k : {"MO", "DI", "MI", "DO", "FR", "SA", "SO", "FF"})
        all100[std::string("FAKTOR_") + k] = "100";
    Open({Rec(all100), Rec({{"FAKTOR_MO", "100"}, {"FAKTOR_SA", "50"}, {"FAKTOR_SO", "-1"}}),
          Rec({{"DATEA1", "'20240601'"}, {"DATEA2", "'20240615'"}, {"DATEB1", "'01.12'"}, {"DATEB2", "'24.12'"}}),
          Rec({{"DATEA2", "'15.06'"}})});
    ASSERT_FALSE(HasFatalFailure());
    char text[256];
    EXPECT_STREQ(GetStr1(3848), mDlg->RecText(0, text)) << "every kind at 100 % says nothing";
    EXPECT_EQ(ProfileDayKindName(1) + ";" + ProfileDayKindName(6) + " 50.00%;", mDlg->RecText(1, text));
    EXPECT_STREQ(" 01.06.2024-15.06.2024; 01.12-24.12;", mDlg->RecText(2, text));
    EXPECT_STREQ(GetStr1(3848), mDlg->RecText(3, text)) << "an end without start";
}

TEST_F(ProfileDlogTest, TheFamilyChartDrawsEachRecordInItsColour)
{
    const std::map<std::string, std::string> hours = {{"S0", "0.5"}, {"T0", "0"}, {"S1", "1.5"}, {"T1", "12"}};
    std::vector<std::string> rows;
    for (const char* name : {"A", "B", "a", "A"}) {
        auto v = hours;
        v["PROFILBZ"] = std::string("'") + name + "'";
        rows.push_back(Rec(v));
    }
    Open(rows);
    ASSERT_FALSE(HasFatalFailure());
    CCoreChart chart(NULL_WIN);
    ASSERT_EQ(0, chart.AddChart(new CChartLine(1, 0, 1)));
    mDlg->mCurRec = 0;
    mDlg->DrawRecChart(&chart);
    ASSERT_EQ(3, chart.mChartCount) << "A, a and A; B is another family";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(10 + i, chart.Line(i)->mDef.Color) << i;
    EXPECT_EQ(80, chart.Line(0)->mAreaAlpha);
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0, 50}, {12, 150}, {24, 150}}), Points(*chart.Line(0)))
        << "a factor of 0 counts as 1.0 (100 %), without interpolation the steps";
    EXPECT_EQ(24.0f, chart.mChartDef.XMax);

    mDlg->mCurRec = 3;
    mDlg->DrawRecChart(&chart);
    ASSERT_EQ(1, chart.mChartCount) << "the last record of its family";
    EXPECT_EQ(d_LtGreen, chart.Line(0)->mDef.Color);
    EXPECT_EQ(220, chart.Line(0)->mAreaAlpha);
    EXPECT_EQ(3, mDlg->mCurRec);

    EXPECT_EQ(-1, mDlg->DrawTextChart(&chart, "*KEIN_PROFIL")) << "no standard profile";
}

TEST_F(ProfileDlogTest, HourRowsAreEditedDeletedAndSorted)
{
    Open({Rec({{"FAKTOR", "1"}, {"S0", "0.5"}, {"T0", "0"}, {"S1", "1.5"}, {"T1", "6"}, {"S2", "1"}, {"T2", "18"},
               {"DAYTYP", "'C'"}})});
    ASSERT_FALSE(HasFatalFailure());
    Edit(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ((std::vector<std::string>{"00:00\t 50.00%", "06:00\t150.00%", "18:00\t100.00%"}), Rows(mWin))
        << "the value format from field 4: width 6, 2 decimals";
    EXPECT_EQ("0:00", Title(mWin, 93));
    EXPECT_EQ(0, ProfileCurHourRow());

    // A time typed beyond the day is clamped; the rows are sorted again.
    xvt_list_set_sel(Ctl(mWin, 90), 0, true);
    Press(mWin, 90);
    Type(mWin, 93, "25:00");
    EXPECT_EQ((std::vector<std::string>{"06:00\t150.00%", "18:00\t100.00%", "23:59\t 50.00%"}), Rows(mWin));
    EXPECT_EQ(2, ProfileCurHourRow());

    // Two rows of one time: after the next time change only the first stays.
    xvt_list_set_sel(Ctl(mWin, 90), 1, true);
    Press(mWin, 90);
    xvt_vobj_set_title(Ctl(mWin, 93), "6:00");
    Type(mWin, 95, "20");
    Press(mWin, 93);
    EXPECT_EQ((std::vector<std::string>{"06:00\t150.00%", "23:59\t 50.00%"}), Rows(mWin));

    // Deleting the last of several selects the new last; the only row
    // leaves no current row and empty edits.
    xvt_list_set_sel(Ctl(mWin, 90), 1, true);
    Press(mWin, 92);
    EXPECT_EQ(0, xvt_list_get_sel_index(Ctl(mWin, 90)));
    EXPECT_EQ("6:00", Title(mWin, 93));
    Press(mWin, 92);
    EXPECT_EQ(0, ProfileHourRowCount(mWin));
    EXPECT_EQ(-1, ProfileCurHourRow());
    EXPECT_EQ("", Title(mWin, 93));
    EXPECT_EQ("", Title(mWin, 95));
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(mWin, 93)));

    // New rows only below 99.
    for (int i = 0; i < 120; ++i)
        Press(mWin, 91);
    EXPECT_EQ(PROFILE_POINTS, ProfileHourRowCount(mWin));
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(mWin, 91)));
}

// Up and Down typed in the time or value field move the selection of the
// hour list within its rows and show the row; the list has the 8-point
// "fixed" font.
TEST_F(ProfileDlogTest, UpAndDownInTheTimeAndValueFieldsStepThroughTheRows)
{
    Open({Rec({{"FAKTOR", "1"}, {"S0", "0.5"}, {"T0", "0"}, {"S1", "1.5"}, {"T1", "6"}, {"S2", "1"}, {"T2", "18"},
               {"DAYTYP", "'C'"}})});
    ASSERT_FALSE(HasFatalFailure());
    Edit(0);
    ASSERT_FALSE(HasFatalFailure());
    const WINDOW list = Ctl(mWin, 90);
    kit::KitFont font;
    ASSERT_TRUE(kit::GetCtlFont(list, &font));
    EXPECT_EQ("fixed", font.family);
    EXPECT_EQ(8, font.size);
    struct Step {
        int field;
        short key;
        int row;
        const char* time;
    } steps[] = {
        {93, K_UP, 0, "0:00"},   {93, K_DOWN, 1, "6:00"}, {95, K_DOWN, 2, "18:00"},
        {95, K_DOWN, 2, "18:00"}, {93, K_UP, 1, "6:00"},
    };
    for (const Step& s : steps) {
        kit::InjectChar(Ctl(mWin, s.field), s.key);
        xvt_app_process_pending_events();
        EXPECT_EQ(s.row, xvt_list_get_sel_index(list)) << s.field << " " << s.key;
        EXPECT_EQ(s.time, Title(mWin, 93)) << s.field << " " << s.key;
    }
}

TEST_F(ProfileDlogTest, ApplyStoresRowsMaximumAndMinimumAndTheBlankHeatingLimit)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Open({Rec({{"PROFILBZ", "'A'"}, {"FAKTOR", "1"}, {"S0", "0.5"}, {"T0", "0"}, {"S1", "1.5"}, {"T1", "6.3"},
               {"DAYTYP", "'C'"}, {"TEMPTYP", "'R'"}, {"TAU", "2"}, {"TEMPAVERG", "4"}})});
    ASSERT_FALSE(HasFatalFailure());
    Edit(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ("15", Title(mWin, 140)) << "a blank heating limit shows the network's";
    COLOR grey = 0;
    EXPECT_TRUE(kit::GetCtlColor(Ctl(mWin, 140), kit::CTL_COLOR_TEXT, &grey));
    EXPECT_EQ("4.0", Title(mWin, 143)) << "a mean temperature of its own";
    EXPECT_EQ("150.0", Title(mWin, 102)) << "the maximum for PMAX";
    EXPECT_EQ("50.0", Title(mWin, 103)) << "the minimum for PMIN";
    EXPECT_EQ("100.0", Title(mWin, 300));
    ASSERT_NE(nullptr, ProfileDayChartLine());
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0, 50}, {6.3f, 150}, {24, 150}}), Points(*ProfileDayChartLine()));
    EXPECT_GT(ProfileTempChartLine()->Count(), 0) << "type R with heating draws the temperature curve";
    Press(mWin, 50);
    std::string out = Python(R"(
import sys
from dbfread import DBF
r = list(DBF(sys.argv[1]))[0]
print(r['S0'], r['T1'], r['S2'], r['PMAX'], r['PMIN'], r['TEMPTRESH'], r['TEMPAVERG'], r['TEMPTYP'], r['DAYTYP'])
)",
                             {Path().string()});
    EXPECT_EQ("0.5 6.3 None 1.5 0.5 None 4.0 R C", out) << "the network value is not written";

    // A heating limit typed by the user is the record's own.
    Press(mWin, 140, true, true);
    EXPECT_EQ("", Title(mWin, 140)) << "the own text (blank) on focus";
    Type(mWin, 140, "17");
    Press(mWin, 140, true, false);
    Press(mWin, 50);
    out = Python("import sys\nfrom dbfread import DBF\nprint(list(DBF(sys.argv[1]))[0]['TEMPTRESH'])",
                 {Path().string()});
    EXPECT_EQ("17.0", out);
}

TEST_F(ProfileDlogTest, RunHoursMustFallAndTheMeanLieBelowTheHeatingLimit)
{
    Open({Rec({{"DAYTYP", "'D'"}, {"TEMP1", "10"}, {"DAYRUN1", "4"}, {"TEMP2", "5"}, {"DAYRUN2", "8"},
               {"TEMP3", "0"}, {"DAYRUN3", "12"}})});
    ASSERT_FALSE(HasFatalFailure());
    Edit(0);
    ASSERT_FALSE(HasFatalFailure());
    char msg[256] = {};
    EXPECT_EQ(0, mDlg->CheckEntry(mWin, msg));
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0, 12}, {5, 8}, {10, 4}}), Points(*ProfileDayChartLine()));
    xvt_vobj_set_title(Ctl(mWin, 134), "0");
    xvt_vobj_set_title(Ctl(mWin, 138), "10");
    EXPECT_EQ(-1, mDlg->CheckEntry(mWin, msg));
    EXPECT_STREQ(GetStr1(3463), msg);

    xvt_vobj_set_title(Ctl(mWin, 134), "10");
    xvt_vobj_set_title(Ctl(mWin, 138), "0");
    xvt_list_set_sel(Ctl(mWin, 6001), 1, true);
    Press(mWin, 6001);
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(mWin, 221))) << "type R checks the heating part";
    xvt_vobj_set_title(Ctl(mWin, 140), "15");
    xvt_vobj_set_title(Ctl(mWin, 143), "15");
    EXPECT_EQ(-1, mDlg->CheckEntry(mWin, msg));
    EXPECT_STREQ(GetStr1(3688), msg);
}

TEST_F(ProfileDlogTest, AValueFieldWithoutDecimalsGivesAFormatThatStillWorks)
{
    auto fields = ProfileFields("N(3,0)");
    Open({Rec({{"S0", "0.5"}, {"T0", "0"}}, fields)}, FieldSpec(fields));
    ASSERT_FALSE(HasFatalFailure());
    Edit(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ((std::vector<std::string>{"00:00\t50%"}), Rows(mWin)) << "width 1, no decimals";
    EXPECT_EQ(40u, HourValueText(HourFormatOfField(254, 200), 1.5).size()) << "a wide field is held to 40";
    EXPECT_EQ(0, HourFormatOfField(1, 0).Width);
    EXPECT_EQ(0, HourFormatOfField(1, 0).Decimals);
}

TEST_F(ProfileDlogTest, TheValidityDialogChecksDatesAndKinds)
{
    Open({Rec({{"PROFILBZ", "'A'"}, {"DATEA1", "'20240601'"}, {"DATEA2", "'15.06'"}, {"FAKTOR_MO", "100"},
               {"FAKTOR_DI", "-1"}})});
    ASSERT_FALSE(HasFatalFailure());
    mDlg->mCurRec = 0;
    const WINDOW v = CreateResDlg(242, WD_MODELESS, EM_ALL,
                                  [](WINDOW w, EVENT* e) -> long {
                                      auto* d = reinterpret_cast<CProfileListDlog*>(xvt_vobj_get_data(w));
                                      return ProfileValidityEvent(*d, w, e);
                                  },
                                  long(mDlg.get()));
    ASSERT_NE(NULL_WIN, v);
    EXPECT_EQ("01.06.2024", Title(v, 142));
    EXPECT_EQ("15.06", Title(v, 143));
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(v, 300)));
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(v, 6202))) << "factors of 100 and -1 only: kinds chosen";
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(v, 546)));
    EXPECT_FALSE(xvt_ctl_is_checked(Ctl(v, 547)));

    xvt_vobj_set_title(Ctl(v, 144), "32.1");
    Press(v, 1);
    ASSERT_TRUE(xvt_vobj_is_valid(v)) << "day 32: the dialog stays (3235)";
    xvt_vobj_set_title(Ctl(v, 144), "31.2");
    xvt_vobj_set_title(Ctl(v, 145), "31.02.2024");
    Press(v, 1);
    ASSERT_TRUE(xvt_vobj_is_valid(v)) << "a long date must be a real date";
    xvt_vobj_set_title(Ctl(v, 145), "28.02.2024");
    Press(v, 546);
    Press(v, 1);
    ASSERT_TRUE(xvt_vobj_is_valid(v)) << "no kind chosen (3607)";
    Press(v, 547);
    Press(v, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(v)) << "31.2 passes the short form";
    const std::string out = Python(R"(
import sys
from dbfread import DBF
r = list(DBF(sys.argv[1]))[0]
print(r['DATEA1'], r['DATEA2'], r['DATEB1'], r['DATEB2'], r['FAKTOR_MO'], r['FAKTOR_DI'], r['FAKTOR_FF'])
)",
                                   {Path().string()});
    EXPECT_EQ("20240601 15.06 31.2 20240228 -1.0 100.0 -1.0", out);
}

long FamilyEvents(WINDOW win, EVENT* ev)
{
    auto* list = reinterpret_cast<CStructArrDlg*>(xvt_vobj_get_data(win));
    return list ? list->EventHandler(win, ev) : 0;
}

TEST_F(ProfileDlogTest, TheFamilyEditMovesBetweenRecordsAndCancelPutsThemBack)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Open({Rec({{"PROFILBZ", "'A'"}, {"FAKTOR", "1"}, {"S0", "0.5"}, {"T0", "0"}, {"DAYTYP", "'C'"}}),
          Rec({{"PROFILBZ", "'B'"}, {"S0", "0.1"}, {"T0", "0"}}),
          Rec({{"PROFILBZ", "'a'"}, {"FAKTOR", "1"}, {"S0", "0.7"}, {"T0", "0"}, {"S1", "0.9"}, {"T1", "12"},
               {"DAYTYP", "'C'"}})});
    ASSERT_FALSE(HasFatalFailure());
    mDlg->mSortDBF->mDB = mDlg->mDB.get();
    const std::string s0 = "import sys\nfrom dbfread import DBF\nprint([r['S0'] for r in DBF(sys.argv[1])])";
    for (const bool ok : {false, true}) {
        CDbfDlogMultipleEdit family(mDlg.get(), 0);
        const WINDOW win = CreateResDlg(PROFILE_DLG_RES, WD_MODELESS, EM_ALL, FamilyEvents, long(&family));
        ASSERT_NE(NULL_WIN, win);
        ASSERT_EQ(2, family.Count()) << "the records of A, whatever their case";
        EXPECT_EQ(2, xvt_list_count_all(Ctl(win, 10)));
        const int first = family.RecOf(0);
        EXPECT_EQ(first == 0 ? 1 : 2, ProfileHourRowCount(win));
        xvt_list_set_sel(Ctl(win, 90), 0, true);
        Press(win, 90);
        Type(win, 95, "80");
        xvt_list_set_sel(Ctl(win, 10), 1, true);
        Press(win, 10);
        EXPECT_EQ(first == 0 ? 2 : 1, ProfileHourRowCount(win)) << "the other record is shown";
        EXPECT_EQ(family.RecOf(1), mDlg->mCurRec);
        Press(win, ok ? 1 : 2);
        EXPECT_FALSE(xvt_vobj_is_valid(win));
        EXPECT_EQ(ok ? 1 : 2, gDlgData.Result);
        mDlg->mDB->Close();
        EXPECT_EQ(ok ? (first == 0 ? "[0.8, 0.1, 0.7]" : "[0.5, 0.1, 0.8]") : "[0.5, 0.1, 0.7]",
                  Python(s0, {Path().string()}))
            << (ok ? "OK keeps the change" : "Cancel puts the records back");
        ASSERT_EQ(0, mDlg->mDB->Open(Path().string().c_str(), 0));
        mDlg->mSortDBF->mDB = mDlg->mDB.get();
    }
}

} // namespace
