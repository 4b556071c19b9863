// The tank-type catalogue over tables written by python3-dbf: level and
// volume of each shape against Python's closed forms and numpy's linear
// interpolation, the volume curves, the record dialog (a bad table is
// refused and nothing stored, a good one stores its greatest level, the
// rows scroll and keep typed values, the controls follow the shape) read
// back with python3-dbfread, and the "[CURVES]" section of the EPANET
// input, which EPANET itself reads.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/BehListDlog.h"
#include "SOURCE/catalogs/TankTypes.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/tables/CDbObj.h"
#include "tests/catalogs/CatalogueDlogFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTable = "BEHTABLE.DBF";

std::string TankFields()
{
    std::string fields = "NAME C(20); HMAX N(10,3); FORM C(1); FLAECHE N(10,3)";
    for (int i = 0; i < 40; ++i)
        fields += "; P" + std::to_string(i) + " N(10,3)";
    return fields + "; TEXT C(30)";
}

// A row: name, maximum level, shape, size, points, text.
std::string Tank(const std::string& name, double hMax, const char* shape, double size, std::vector<double> points,
                 const std::string& text = "")
{
    points.resize(40, 0);
    std::string row = "('" + name + "', " + std::to_string(hMax) + ", '" + shape + "', " + std::to_string(size);
    for (double p : points)
        row += ", " + std::to_string(p);
    return row + ", '" + text + "')";
}

// The numbers Python prints for an expression over a list.
std::vector<double> Python(const std::string& code)
{
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", code}, out)) << out;
    std::istringstream in(out);
    std::vector<double> v;
    for (double d; in >> d;)
        v.push_back(d);
    return v;
}

std::string ReadFile(const fs::path& p)
{
    std::string text(fs::file_size(p), '\0');
    std::FILE* f = std::fopen(p.c_str(), "rb");
    EXPECT_EQ(text.size(), std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

long TankEvents(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CBehListDlog*>(xvt_vobj_get_data(win));
    return dlg ? dlg->EditEventHandler(win, ev) : 0;
}

class TankTypeTest : public zlxtest::CatalogueDlogFixture {
protected:
    // The record dialog of record Rec over the catalogue.
    WINDOW Open(int32_t Rec)
    {
        if (!mDlg.mDB) {
            mDlg.mDB = std::make_unique<CDbObj>();
            EXPECT_EQ(0, mDlg.mDB->Open(Master(kTable).c_str(), 0));
        }
        mDlg.mCurRec = Rec;
        return CreateResDlg(TANKTYPE_DLG_RES, WD_MODELESS, EM_ALL, TankEvents, long(&mDlg));
    }
    void CloseTable()
    {
        mDlg.mDB->Close();
        mDlg.mDB.reset();
    }
    CBehListDlog mDlg;
};

// Spheres and cylinders against the closed forms, tables against numpy's
// piecewise linear interpolation from (0, 0).
TEST_F(TankTypeTest, LevelAndVolumeAgainstClosedForms)
{
    Write(kTable, TankFields(),
          {Tank("KUGEL", 2, "k", 2, {}), Tank("HALB", 1.5, "K", 2, {}), Tank("LEER", 5, "Z", 0, {}),
           Tank("ZYL", 4, "z", 12.5, {}), Tank("TAB", 0, "B", 0, {1, 10, 2, 30, 4, 50})});
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<double> levels = {0.1, 0.5, 1, 1.5, 1.9, 2};
    const std::vector<double> caps =
        Python("import math\nfor h in (0.1, 0.5, 1, 1.5, 1.9, 2): print(repr(math.pi*h*h*(3-h)/3))");
    ASSERT_EQ(levels.size(), caps.size());
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(caps[i], ConvertTankLevelVolume("kugel", levels[i], 0, nullptr), 1e-6) << levels[i];
    EXPECT_NEAR(2.0943951, ConvertTankLevelVolume("KUGEL", 1, 0, nullptr), 5e-8);

    // Volume to level: within 0.0001 of the volume, at most the maximum
    // level of the type.
    for (double v : {0.01, 0.5, 2.0943951, 3.5, 4.18}) {
        const double h = ConvertTankLevelVolume("KUGEL", v, 1, nullptr);
        EXPECT_LE(std::fabs(TankSphereVolume(1, h) - v) / v, 1e-4) << v;
        EXPECT_LE(ConvertTankLevelVolume("HALB", v, 1, nullptr), 1.5) << v;
    }
    EXPECT_NEAR(1.5, ConvertTankLevelVolume("HALB", 4.18, 1, nullptr), 1e-12);
    EXPECT_NEAR(caps[3], ConvertTankLevelVolume("HALB", 1.9, 0, nullptr), 1e-6) << "limited to Hmax";

    for (double v : {0.0, 5.0, 100.0})
        EXPECT_EQ(0, ConvertTankLevelVolume("LEER", v, 1, nullptr)) << v;
    EXPECT_DOUBLE_EQ(2, ConvertTankLevelVolume("ZYL", 25, 1, nullptr));
    EXPECT_DOUBLE_EQ(50, ConvertTankLevelVolume("ZYL", 9, 0, nullptr));

    const std::vector<double> xs = {0.5, 1, 1.5, 3, 3.9, 6};
    const std::vector<double> vols = Python("import numpy as np\nprint(*np.interp([0.5, 1, 1.5, 3, 3.9, 6], "
                                            "[0, 1, 2, 4], [0, 10, 30, 50]))");
    const std::vector<double> lvls = Python("import numpy as np\nprint(*np.interp([5, 10, 20, 45, 60], "
                                            "[0, 10, 30, 50], [0, 1, 2, 4]))");
    ASSERT_EQ(6u, vols.size());
    ASSERT_EQ(5u, lvls.size());
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(vols[i], ConvertTankLevelVolume("TAB", xs[i], 0, nullptr), 1e-9) << xs[i];
    const std::vector<double> vs = {5, 10, 20, 45, 60};
    for (size_t i = 0; i < vs.size(); ++i)
        EXPECT_NEAR(lvls[i], ConvertTankLevelVolume("TAB", vs[i], 1, nullptr), 1e-9) << vs[i];
}

// The bisection: at most 25 halvings, within 0.0001 of the volume unless
// the 25th level is reached; an empty sphere is level 0.
TEST_F(TankTypeTest, SphereLevelByBisection)
{
    for (double r : {0.5, 1.0, 7.5}) {
        const double full = TankSphereVolume(r, 2 * r);
        for (double share : {0.0, 1e-3, 0.25, 0.5, 0.9, 1.0}) {
            const double v = share * full;
            const double h = LevelOfSphereVolume(r, v);
            EXPECT_GE(h, 0);
            EXPECT_LE(h, 2 * r);
            const double off = v != 0 ? std::fabs(TankSphereVolume(r, h) - v) / v : TankSphereVolume(r, h) / full;
            EXPECT_LT(off, 1e-4) << r << " " << share;
        }
    }
}

TEST_F(TankTypeTest, VolumeCurvesByShape)
{
    TankValues v{};
    v[TANKFLD_SHAPE] = 'B';
    const double pts[] = {1, 10, 2, 30, 0, 40, 5, 60};
    for (size_t i = 0; i < std::size(pts); ++i)
        v[size_t(TankLevelFld(0)) + i] = pts[i];
    CChartLine line(LINECHART, 4);
    DrawTankCurve(&line, v);
    ASSERT_EQ(3, line.Count()) << "(0, 0), then the points up to one of level 0";
    EXPECT_FLOAT_EQ(2, line.GetX(2));
    EXPECT_FLOAT_EQ(30, line.GetY(2, 1));

    v.fill(0);
    v[TANKFLD_SHAPE] = 'K';
    v[TANKFLD_SIZE] = 2;
    DrawTankCurve(&line, v);
    ASSERT_EQ(41, line.Count());
    EXPECT_FLOAT_EQ(1.95f, line.GetX(40));
    EXPECT_NEAR(TankSphereVolume(1, 1.95), line.GetY(40, 1), 1e-5);

    v[TANKFLD_SHAPE] = 'Z';
    v[TANKFLD_SIZE] = 10;
    v[TANKFLD_HMAX] = 5;
    DrawTankCurve(&line, v);
    ASSERT_EQ(2, line.Count());
    EXPECT_FLOAT_EQ(5, line.GetX(1));
    EXPECT_FLOAT_EQ(50, line.GetY(1, 1));
}

// OK refuses a table without points (its first level 0), with falling
// levels or with two points of one volume: message 3519, the dialog stays
// open and nothing of it reaches the table. Good tables store their
// greatest level, spheres their diameter, as the maximum level.
TEST_F(TankTypeTest, OkRefusesBadTablesAndStoresTheMaximumLevel)
{
    Write(kTable, TankFields(),
          {Tank("NULL", 7, "B", 0, {0, 10, 1, 20}), Tank("FALL", 7, "B", 0, {2, 10, 1, 20}),
           Tank("GLEICH", 7, "B", 0, {1, 10, 2, 10}), Tank("GUT", 0, "B", 0, {1, 10, 2, 30, 3.5, 35}),
           Tank("KUGEL", 1, "K", 3, {}), Tank("ZYL", 4, "Z", 2, {})});
    ASSERT_FALSE(HasFatalFailure());
    const std::string refused = "mindestens einen Punkt"; // of message 3519
    for (int rec = 0; rec < 3; ++rec) {
        const WINDOW win = Open(rec);
        ASSERT_NE(NULL_WIN, win);
        Type(win, 101, "GEAENDERT");
        const size_t before = Trace().size();
        Press(win, 1);
        EXPECT_TRUE(xvt_vobj_is_valid(win)) << rec;
        EXPECT_NE(std::string::npos, Trace().find(refused, before)) << rec;
        Press(win, 2);
        EXPECT_FALSE(xvt_vobj_is_valid(win));
        EXPECT_EQ(2, gDlgData.Result);
    }
    for (int rec = 3; rec < 6; ++rec) {
        const WINDOW win = Open(rec);
        Press(win, 1);
        EXPECT_FALSE(xvt_vobj_is_valid(win)) << rec;
        EXPECT_EQ(1, gDlgData.Result);
    }
    CloseTable();
    EXPECT_EQ((std::vector<std::string>{"'NULL'", "'FALL'", "'GLEICH'", "'GUT'", "'KUGEL'", "'ZYL'"}),
              Column(kTable, "NAME"));
    EXPECT_EQ((std::vector<std::string>{"7.0", "7.0", "7.0", "3.5", "3.0", "4.0"}), Column(kTable, "HMAX"));
    EXPECT_EQ((std::vector<std::string>{"'B'", "'B'", "'B'", "'B'", "'K'", "'Z'"}), Column(kTable, "FORM"));
}

// The rows scroll up to point 13 first, keep a typed value (decimal comma)
// across scrolling, and a shape switched to table stores it.
TEST_F(TankTypeTest, RowsScrollAndKeepTypedPoints)
{
    Write(kTable, TankFields(), {Tank("T", 0, "Z", 2, {1, 10, 2, 30}, "Kommentar")});
    ASSERT_FALSE(HasFatalFailure());
    const WINDOW win = Open(0);
    ASSERT_NE(NULL_WIN, win);
    EXPECT_EQ("Kommentar", Text(win, 145));
    EXPECT_EQ("1", Text(win, 201));
    Type(win, 109, "2,5"); // point 3's level
    Type(win, 110, "40");
    for (int i = 0; i < 3; ++i)
        Scroll(win, 500, SC_PAGE_DOWN);
    EXPECT_EQ("13", Text(win, 201));
    EXPECT_EQ("20", Text(win, 208));
    Scroll(win, 500, SC_PAGE_UP);
    Scroll(win, 500, SC_PAGE_UP);
    EXPECT_EQ("1", Text(win, 201));
    EXPECT_EQ("2.500", Text(win, 109));
    Press(win, 6003);
    Press(win, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    CloseTable();
    EXPECT_EQ((std::vector<std::string>{"2.5"}), Column(kTable, "P4"));
    EXPECT_EQ((std::vector<std::string>{"40.0"}), Column(kTable, "P5"));
    EXPECT_EQ((std::vector<std::string>{"2.5"}), Column(kTable, "HMAX"));
    EXPECT_EQ((std::vector<std::string>{"'B'"}), Column(kTable, "FORM"));
}

// Cylinder: maximum level and area; sphere: only the diameter; table: only
// the rows. The size label and unit follow the shape.
TEST_F(TankTypeTest, ControlsFollowTheShape)
{
    Write(kTable, TankFields(), {Tank("T", 3, "Z", 2, {})});
    ASSERT_FALSE(HasFatalFailure());
    const WINDOW win = Open(0);
    ASSERT_NE(NULL_WIN, win);
    struct Case {
        int radio;
        bool hMax, size, rows;
        int sizeText;
        const char* unit;
    };
    for (const Case& c : {Case{6001, true, true, false, 3089, "m2"}, Case{6002, false, true, false, 3090, "m"},
                          Case{6003, false, false, true, 3089, "m2"}}) {
        Press(win, c.radio);
        EXPECT_EQ(c.hMax, Enabled(win, 102)) << c.radio;
        EXPECT_EQ(c.hMax, Enabled(win, 4102)) << c.radio;
        EXPECT_EQ(c.size, Enabled(win, 104)) << c.radio;
        EXPECT_EQ(c.size, Enabled(win, 7000)) << c.radio;
        EXPECT_EQ(c.rows, Enabled(win, 105)) << c.radio;
        EXPECT_EQ(c.rows, Enabled(win, 508)) << c.radio;
        EXPECT_EQ(c.rows, Enabled(win, 500)) << c.radio;
        EXPECT_EQ(GetStr1(c.sizeText), Text(win, 7000)) << c.radio;
        EXPECT_EQ(c.unit, Text(win, 1104)) << c.radio;
    }
    EXPECT_EQ("3", Text(win, 102));
    EXPECT_EQ("2", Text(win, 104));
    Press(win, 2);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
}

TEST_F(TankTypeTest, TheEpanetCurvesOfAllTankTypes)
{
    const fs::path out = mScratch.path() / "tanks.inp";
    std::FILE* f = std::fopen(out.c_str(), "w");
    EXPECT_EQ(-1, ExportTankCurvesOf(f, Master(kTable).c_str()));
    std::fclose(f);
    EXPECT_EQ("", ReadFile(out)) << "no catalogue: nothing written";

    Write(kTable, TankFields(), {});
    ASSERT_FALSE(HasFatalFailure());
    f = std::fopen(out.c_str(), "w");
    ExportTankCurves(f);
    std::fclose(f);
    EXPECT_EQ("\n[CURVES]\n", ReadFile(out)) << "the section head without tank types";

    Write(kTable, TankFields(),
          {Tank("Zyl 1;a", 4, "Z", 2.5, {}, "stehend"), Tank("   ", 4, "Z", 2.5, {}), Tank("TAB", 0, "b", 0, {1, 10, 2, 30}),
           Tank("KUGEL", 2, "K", 2, {})});
    ASSERT_FALSE(HasFatalFailure());
    f = std::fopen(out.c_str(), "w");
    ExportTankCurves(f);
    std::fclose(f);
    const std::string text = ReadFile(out);
    EXPECT_EQ(0u, text.find("\n[CURVES]\n;ID Depth Volume\n;VOLUME:stehend\n"
                            "Zyl_1_a\t0.000000\t0.000000\nZyl_1_a\t4.000000\t10.000000\n\n"
                            ";ID Depth Volume\n;VOLUME:\nTAB\t1.000000\t10.000000\nTAB\t2.000000\t30.000000\n\n"
                            ";ID Depth Volume\n;VOLUME:\nKUGEL\t0.000000\t0.000000\nKUGEL\t0.050000\t0.007723\n"))
        << text;
    size_t sphere = 0;
    for (size_t at = text.find("\nKUGEL\t"); at != std::string::npos; at = text.find("\nKUGEL\t", at + 1))
        ++sphere;
    EXPECT_EQ(40u, sphere);
    EXPECT_NE(std::string::npos, text.find("KUGEL\t1.950000\t4.181067\n\n"));
}

// EPANET reads the written section: a tank whose volume curve is the
// cylinder's opens without error with the points as written.
TEST_F(TankTypeTest, EpanetReadsTheVolumeCurve)
{
    const std::string dir = ZLX_EPANET_DIR;
    if (!fs::exists(dir + "/node_modules/epanet-js")) {
        if (std::getenv("CI"))
            FAIL() << "epanet-js is not installed; run scripts/setup";
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    Write(kTable, TankFields(), {Tank("Hochbehaelter", 6, "Z", 50, {}), Tank("TAB", 0, "B", 0, {1, 10, 3, 50})});
    ASSERT_FALSE(HasFatalFailure());
    const fs::path inp = mScratch.path() / "net.inp";
    std::FILE* f = std::fopen(inp.c_str(), "w");
    std::fputs("[JUNCTIONS]\nJ1 0 1\n[TANKS]\nT1 10 3 0 6 8 0 Hochbehaelter\nT2 10 2 1 3 4 0 TAB\n"
               "[PIPES]\nP1 T1 J1 100 200 100\nP2 T2 J1 100 200 100\n",
               f);
    ExportTankCurves(f);
    std::fputs("[END]\n", f);
    std::fclose(f);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({"node", dir + "/curves.mjs", inp.string()}, out)) << out;
    EXPECT_EQ("C Hochbehaelter 0.00000000000 0.00000000000\n"
              "C Hochbehaelter 6.00000000000 300.000000000\n"
              "C TAB 1.00000000000 10.0000000000\n"
              "C TAB 3.00000000000 50.0000000000\n",
              out);
}

} // namespace
