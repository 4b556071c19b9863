// The curve catalogue dialogs over tables made by GDAL: the point fields
// of a stem, reading and writing the points, the order checks of the five
// tables, the record dialog's scrolling rows and its question on OK, the
// chart lines, and the "[CURVES]" section of the storm-water model input.
#include "SOURCE/catalogs/CurveListDlog.h"
#include "SOURCE/catalogs/PumpListDlog.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Window.h"
#include "tests/tables/TablesFixture.h"
#include "tests/support/GdalTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CurveDlog : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        // The record dialog needs the application running.
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        xvt_app_destroy();
        TablesFixture::TearDown();
    }

    // A curve table: NAME, TEXT, then the point fields of the stems.
    fs::path Table(const std::string& Name, const std::vector<std::string>& Stems, int Points, const char* Format,
                   const std::vector<std::vector<std::string>>& Rows, bool PumpType = false)
    {
        std::vector<std::string> specs{"NAME:C:20", "TEXT:C:10"};
        if (PumpType)
            specs.push_back("PUMTYP:N:2:0");
        for (int i = 1; i <= Points; ++i)
            for (const std::string& s : Stems) {
                char name[16];
                std::snprintf(name, sizeof name, Format, s.c_str(), i);
                specs.push_back(std::string(name) + ":N:8:2");
            }
        return zlxtest::MakeDbfWithGdal(mScratch.path(), Name, specs, Rows);
    }

    static void Open(CCurveListDlog& Dlg, const fs::path& Path)
    {
        Dlg.mDB = std::make_unique<CDbObj>();
        ASSERT_EQ(0, Dlg.mDB->Open(Path.c_str(), 0));
    }

    // A record: name, text, (pump type,) then the values as given.
    static std::vector<std::string> Rec(const std::string& Name, std::vector<std::string> Values)
    {
        Values.insert(Values.begin(), {Name, ""});
        return Values;
    }

    std::string Export(CCurveListDlog& Dlg, int Swap)
    {
        const fs::path out = mScratch.path() / "curves.inp";
        std::FILE* f = std::fopen(out.c_str(), "w");
        EXPECT_EQ(0, Dlg.ExportCurves(f, "\t", Swap));
        std::fclose(f);
        std::string text(fs::file_size(out), '\0');
        f = std::fopen(out.c_str(), "r");
        EXPECT_EQ(text.size(), std::fread(text.data(), 1, text.size(), f));
        std::fclose(f);
        return text;
    }
};

TEST_F(CurveDlog, PointFieldsOfTwoDigitsAndTheEndOfACurve)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::vector<std::string> values;
    for (int i = 1; i <= 12; ++i)
        for (double v : {i < 4 ? i * 1.5 : 0.0, i < 4 ? 10.0 - i : 0.0})
            values.push_back(std::to_string(v));
    const fs::path path = Table("CURVE12", {"X", "Y"}, 12, "%s%02d", {Rec("K1", values)});
    CSWMMDrosselListDlog dlg;
    Open(dlg, path);
    EXPECT_EQ(12, dlg.PointFldCount());
    EXPECT_EQ(dlg.mDB->FldNo("X01"), dlg.PointFld(dlg.mXFld, 0));
    EXPECT_EQ(0, dlg.PointFld(dlg.mZFld, 0)) << "no second x value";
    dlg.mCurRec = 0;
    EXPECT_EQ(3, dlg.ReadPoints()) << "a point after the first with all values 0 ends the curve";
    EXPECT_DOUBLE_EQ(4.5, dlg.mPoints[2].x);
    dlg.mPoints.push_back({6, 5, 0});
    EXPECT_EQ(12, dlg.WritePoints());
    EXPECT_EQ(4, dlg.ReadPoints());
    EXPECT_DOUBLE_EQ(5, dlg.mPoints[3].y);
}

TEST_F(CurveDlog, TheOrderChecksOfTheTables)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path pumps = Table("PUMPS", {"X", "Y"}, 3, "%s%d",
                                 {{"P1", "", "3", "5", "1", "3", "2", "1", "3"},
                                  {"P2", "", "1", "1", "1", "3", "2", "5", "3"}},
                                 true);
    CSWMMPumpsListDlog pump;
    Open(pump, pumps);
    char msg[512] = {};
    struct Case {
        int Rec;
        std::vector<CurvePoint> Points;
        int Good;
    } cases[] = {
        {0, {{5, 1, 0}, {3, 2, 0}, {1, 3, 0}}, 1}, // type 3: falling x
        {0, {{1, 1, 0}, {3, 2, 0}}, 0},
        {1, {{1, 1, 0}, {3, 2, 0}, {5, 3, 0}}, 1}, // type 1: rising x
        {1, {{1, 1, 0}, {1, 2, 0}}, 0},
        {1, {{1, 1, 0}, {3, 2, 0}, {0, 0, 0}, {2, 4, 0}}, 1}, // an x of 0 ends the checked points
    };
    for (const Case& c : cases) {
        pump.mCurRec = c.Rec;
        pump.mPoints = c.Points;
        EXPECT_EQ(c.Good, pump.CheckCurve(NULL_WIN, msg)) << c.Rec;
    }
    char type[CURVETYPE_TEXT_SIZE];
    EXPECT_STREQ("Pump3", pump.CurveTypeText(type, 0));
    EXPECT_STREQ("Pump1", pump.CurveTypeText(type, 1));

    CRegKlappListDlog flap;
    flap.mPoints = {{0, 1, 0}, {50, 0.5, 0}, {100, 0.1, 0}};
    EXPECT_EQ(1, flap.CheckCurve(NULL_WIN, msg));
    flap.mPoints[2].y = 0.6;
    EXPECT_EQ(0, flap.CheckCurve(NULL_WIN, msg));
    EXPECT_NE(nullptr, std::strstr(msg, "steigen und die Beiwerte fallen"));
}

TEST_F(CurveDlog, AShapeMustNotBeNamedLikeABuiltInShape)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path path = Table("SHAPES", {"XL", "XR", "Y"}, 2, "%s%d",
                                {Rec("7", {"0", "0", "0", "1", "1", "1"}), Rec("12", {"0", "0", "0", "1", "1", "1"}),
                                 Rec("7b", {"0", "0", "0", "1", "1", "1"})});
    CDrainShapesListDlog shape;
    Open(shape, path);
    char msg[512] = {};
    for (const auto& [rec, good] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
        shape.mCurRec = rec;
        shape.ReadPoints();
        EXPECT_EQ(good, shape.CheckCurve(NULL_WIN, msg)) << rec;
    }
    EXPECT_NE(nullptr, std::strstr(msg, "\"7b\""));
}

TEST_F(CurveDlog, ChartLinesOfCurvesStorageAndShapes)
{
    CChartLine line(LINECHART, 4);
    CSWMMDrosselListDlog rating;
    rating.mPoints = {{0, 1, 0}, {2, 3, 0}, {4, 0, 0}, {5, 6, 0}};
    rating.DrawCurve(&line);
    ASSERT_EQ(2, line.Count()) << "a point whose y is 0 ends the line";
    EXPECT_FLOAT_EQ(3, line.GetX(1)) << "attribute 0x100 swaps the axes";
    EXPECT_FLOAT_EQ(2, line.GetY(1, 1));

    CSWMMBeckenListDlog storage;
    storage.mPoints = {{0, 0, 0}, {1, 2, 0}, {3, 4, 0}};
    storage.DrawCurve(&line);
    EXPECT_EQ(6, line.Count()) << "three points, mirrored back";
    EXPECT_FLOAT_EQ(-4, line.GetX(3));

    CDrainShapesListDlog shape;
    shape.mPoints = {{1, 0, 1}, {2, 1, 3}, {1, 2, 1}};
    shape.DrawCurve(&line);
    ASSERT_EQ(7, line.Count());
    EXPECT_FLOAT_EQ(-1, line.GetX(0));
    EXPECT_EQ(2, line.IsBreak(3)) << "the right wall starts with a paired point";
    EXPECT_FLOAT_EQ(1, line.GetX(4));
}

// One section head for every table of an export run; the pumps are written
// y before x; a shape whose points all have y = 0 writes nothing; names
// with blanks and commas become model identifiers.
TEST_F(CurveDlog, TheCurvesSection)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CDrainShapesListDlog shapes;
    Open(shapes, Table("SHAPES2", {"XL", "XR", "Y"}, 2, "%s%d",
                       {Rec("Ei 1,2", {"0.5", "0.5", "0", "0.5", "0.5", "2"}), Rec("Flach", {"1", "1", "0", "2", "2", "0"})}));
    CSWMMPumpsListDlog pumps;
    Open(pumps, Table("PUMPS2", {"X", "Y"}, 3, "%s%d", {{"P 1", "", "3", "5", "1", "3", "2", "0", "0"}}, true));
    ArmCurvesSectionHead();
    // The shapes are written first, then the pumps.
    std::string text = Export(shapes, 0);
    text += Export(pumps, 1);
    EXPECT_EQ("\n[CURVES]\n"
              ";;Name\tType\tX-value1\tY-value1\tX-value 2\n"
              ";;\t\thead difference [m]\tflow [m3/s]\n"
              "Ei$1$2          \tShape     \t0.00      \t0.50      \n"
              "Ei$1$2          \t          \t1.00      \t0.50      \n"
              "P$1             \tPump3     \t1.00      \t5.00      \n"
              "P$1             \t          \t2.00      \t3.00      \n",
              text);

    CSWMMDrosselListDlog missing;
    missing.mTypeTableIndex = -1;
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(-1, missing.ExportCurves(f, "\t", 0));
    EXPECT_EQ(0L, std::ftell(f)) << "nothing written";
    std::fclose(f);
}

long DialogEvents(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CCurveListDlog*>(xvt_vobj_get_data(win));
    return dlg ? dlg->EditEventHandler(win, ev) : 0;
}

TEST_F(CurveDlog, TheRowsScrollWithinThePointFields)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::vector<std::string> values;
    for (int i = 1; i <= 10; ++i)
        for (double v : {double(i), 20.0 - i})
            values.push_back(std::to_string(v));
    CSWMMDrosselListDlog dlg;
    Open(dlg, Table("TEN", {"X", "Y"}, 10, "%s%d", {Rec("Zehn", values)}));
    dlg.mCurRec = 0;
    const WINDOW win = CreateResDlg(CURVE_EDIT_DLG_RES, WD_MODELESS, EM_ALL, DialogEvents, long(&dlg));
    ASSERT_NE(NULL_WIN, win);
    const auto row = [win](int Id) {
        char t[32] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(win, Id), t, sizeof t);
        std::string s = t;
        s.erase(0, s.find_first_not_of(' '));
        return s;
    };
    const auto scroll = [win](short what) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 500;
        ev.v.ctl.ci.v.scroll.what = what;
        xvt_win_dispatch_event(win, &ev);
    };
    EXPECT_EQ("1", row(250));
    EXPECT_EQ("Zehn", row(101));
    scroll(SC_PAGE_DOWN);
    EXPECT_EQ("3", row(250));
    EXPECT_EQ("10", row(257));
    EXPECT_EQ("10.00", row(207));
    scroll(SC_LINE_DOWN);
    EXPECT_EQ("3", row(250)) << "the last page is the end";
    scroll(SC_LINE_UP);
    EXPECT_EQ("2", row(250));
    // A bad curve asks; the first answer keeps the dialog open.
    xvt_vobj_set_title(xvt_win_get_ctl(win, 200), "30");
    EVENT ok = MakeEvent(E_CONTROL);
    ok.v.ctl.id = 1;
    xvt_win_dispatch_event(win, &ok);
    EXPECT_TRUE(xvt_vobj_is_valid(win));
    xvt_vobj_destroy(win);
}

TEST_F(CurveDlog, FewerThanEightPointFieldsCannotScroll)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CSWMMDrosselListDlog dlg;
    Open(dlg, Table("FIVE", {"X", "Y"}, 5, "%s%d", {Rec("Fuenf", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})}));
    dlg.mCurRec = 0;
    const WINDOW win = CreateResDlg(CURVE_EDIT_DLG_RES, WD_MODELESS, EM_ALL, DialogEvents, long(&dlg));
    ASSERT_NE(NULL_WIN, win);
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 500;
    ev.v.ctl.ci.v.scroll.what = SC_PAGE_DOWN;
    xvt_win_dispatch_event(win, &ev);
    char t[32] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(win, 250), t, sizeof t);
    EXPECT_STREQ("1", t);
    // OK stores the rows and closes.
    xvt_vobj_set_title(xvt_win_get_ctl(win, 201), "4.5");
    ev.v.ctl.id = 1;
    xvt_win_dispatch_event(win, &ev);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(5, dlg.ReadPoints());
    EXPECT_DOUBLE_EQ(4.5, dlg.mPoints[1].x);
}

} // namespace
