// The height interpolation over real networks: elevation points (or the
// nodes themselves) give the nodes their heights, written to the node
// table as python3-dbfread reads it back, with the protocol HiPol.log, its
// error file and the record in the network's log table.
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/tools/HeightInterpolation.h"
#include "SOURCE/tools/ContourLines.h"
#include "SOURCE/tools/HiPolDlog.h"
#include "tests/dialogs/DlogTestKit.h"
#include "tests/tools/ToolsNetFixture.h"
#include "platform/kit/DlgControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kKnoCols = "KNAM C(20); XRECHTS N(14,6); YHOCH N(14,6); GEOH N(10,3)";
constexpr const char* kFixCols = "PUNKTNO C(10); XRECHTS N(14,6); YHOCH N(14,6); GEOH N(10,3)";

std::string Row(const std::string& name, double x, double y, double h)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", " << y << ", " << h << ")";
    return s.str();
}

// The plane the elevation points of the tests lie on.
double Plane(double x, double y)
{
    return 100 + 0.1 * x + 0.2 * y;
}

std::string LogText(int type)
{
    char path[512] = {};
    gLogTypes[size_t(type)]->Path(path, sizeof path);
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HiPolRunTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        mSaved = gHiPolOptions;
    }
    void TearDown() override
    {
        gHiPolOptions = mSaved;
        ToolsNetFixture::TearDown();
    }
    void OpenHeights(const std::vector<std::string>& nodes, const std::vector<std::string>& fixes,
                     bool metres = true)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(mDir, {
                                          {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                          {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {metres ? "('W', True)" : "('W', False)"}},
                                          {"KTEST.DBF", kKnoCols, nodes},
                                          {"STEST.DBF", kPipeCols, {}},
                                          {"ETEST.DBF", kFixCols, fixes},
                                          {"LTEST.DBF", kLogCols, {}},
                                      });
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        SetView();
        mNetz->GetExtrem();
    }
    // GEOH of every node after the network was closed, by name.
    std::map<std::string, std::string> Heights()
    {
        std::map<std::string, std::string> h;
        const auto tables = Closed({"KTEST.DBF"});
        for (const auto& row : tables.at("KTEST.DBF"))
            h[row.at("KNAM")] = row.at("GEOH");
        return h;
    }
    HiPolOptions mSaved;
};

double Num(const std::string& s)
{
    return std::strtod(s.c_str(), nullptr);
}

// Elevation points on a plane: a node inside their triangle gets the
// plane's height, one on an edge the linear height, one on a point that
// point's height, one out of reach -1; a node with a height is computed
// anew when existing heights are not kept; heights 0 and -1 never serve.
TEST_F(HiPolRunTest, ElevationPointsGiveTheNodesTheirHeights)
{
    OpenHeights({Row("K1", 30, 20, 0), Row("K2", 50, 0, 0), Row("K3", 0, 0, 0), Row("K4", 5000, 5000, 0),
                 Row("K5", 70, 70, 55)},
                {Row("P1", 0, 0, Plane(0, 0)), Row("P2", 100, 0, Plane(100, 0)), Row("P3", 0, 100, Plane(0, 100)),
                 Row("P4", 100, 100, Plane(100, 100)), Row("Z0", 32, 22, 0), Row("Z1", 68, 68, -1)});
    ASSERT_FALSE(HasFatalFailure());
    gHiPolOptions = HiPolOptions{};
    gHiPolOptions.TargetTyp = KNOMNGR;
    gHiPolOptions.SourceTyp = FIXMNGR;
    gHiPolOptions.KeepExisting = 0;
    RunHeightInterpolation();
    const std::string log = LogText(17);
    const std::string err = LogText(18);
    const auto h = Heights();
    EXPECT_NEAR(Plane(30, 20), Num(h.at("K1")), 1e-3) << log;
    EXPECT_NEAR(Plane(50, 0), Num(h.at("K2")), 1e-3) << log;
    EXPECT_NEAR(Plane(0, 0), Num(h.at("K3")), 1e-3) << log;
    EXPECT_NEAR(-1, Num(h.at("K4")), 1e-9) << log;
    EXPECT_NEAR(Plane(70, 70), Num(h.at("K5")), 1e-3) << "recomputed: " << log;
    EXPECT_NE(std::string::npos, log.find("00 linear:")) << log;
    EXPECT_NE(std::string::npos, err.find(" 4:")) << "the node without height is an error line: " << err;
    EXPECT_EQ(std::string::npos, err.find(" 1:")) << err;
    const auto logTable = zlxtest::ReadBackTables(mDir, {"LTEST.DBF"});
    ASSERT_EQ(1u, logTable.at("LTEST.DBF").size());
    EXPECT_NE(std::string::npos, logTable.at("LTEST.DBF")[0].at("TEXT").find("maxDist 100, maxDistNext 500"));
}

// Without the fallback, a node exactly on an elevation point still gets
// its height along an edge ending there; a node beside a segment without
// a third point gets none.
TEST_F(HiPolRunTest, WithoutTheFallbackOnlyInterpolationCounts)
{
    OpenHeights({Row("K1", 0, 0, 0), Row("K2", 25, 0.2, 0), Row("K3", 25, 20, 0)},
                {Row("P1", 0, 0, 10), Row("P2", 50, 0, 20)});
    ASSERT_FALSE(HasFatalFailure());
    gHiPolOptions = HiPolOptions{};
    gHiPolOptions.TargetTyp = KNOMNGR;
    gHiPolOptions.SourceTyp = FIXMNGR;
    gHiPolOptions.DoNearest = 0;
    RunHeightInterpolation();
    const auto h = Heights();
    EXPECT_NEAR(10, Num(h.at("K1")), 1e-3);
    EXPECT_NEAR(15, Num(h.at("K2")), 1e-3) << "within the tolerance of the segment";
    EXPECT_NEAR(-1, Num(h.at("K3")), 1e-9);
}

// Two supporting points within the tolerance of each other give no linear
// height; the protocol says why (text 2412) and the node is marked -1.
TEST_F(HiPolRunTest, PointsTooCloseTogetherAreReported)
{
    OpenHeights({Row("K1", 0.2, 0.2, 0)}, {Row("P1", 0, 0, 10), Row("P2", 0.5, 0.5, 20)});
    ASSERT_FALSE(HasFatalFailure());
    gHiPolOptions = HiPolOptions{};
    gHiPolOptions.TargetTyp = KNOMNGR;
    gHiPolOptions.SourceTyp = FIXMNGR;
    gHiPolOptions.DoNearest = 0;
    RunHeightInterpolation();
    const std::string err = LogText(18);
    EXPECT_NE(std::string::npos, err.find("zu dicht")) << err;
    EXPECT_NEAR(-1, Num(Heights().at("K1")), 1e-9);
}

// Coordinates in kilometres: the tolerance of 1 m is 0.001 coordinate
// units, the radii stay metres.
TEST_F(HiPolRunTest, KilometreCoordinatesScaleTheTolerance)
{
    OpenHeights({Row("K1", 0.025, 0.0002, 0), Row("K2", 0.025, 0.002, 0)},
                {Row("P1", 0, 0, 10), Row("P2", 0.05, 0, 20)}, false);
    ASSERT_FALSE(HasFatalFailure());
    gHiPolOptions = HiPolOptions{};
    gHiPolOptions.TargetTyp = KNOMNGR;
    gHiPolOptions.SourceTyp = FIXMNGR;
    gHiPolOptions.DoNearest = 0;
    RunHeightInterpolation();
    const auto h = Heights();
    EXPECT_NEAR(15, Num(h.at("K1")), 1e-3) << "0.2 m beside the segment";
    EXPECT_NEAR(-1, Num(h.at("K2")), 1e-9) << "2 m beside it";
}

// Heights from the nodes themselves: nodes with a height are kept and
// serve, heights made in this run never do.
TEST_F(HiPolRunTest, SameTypeNeverUsesHeightsOfThisRun)
{
    OpenHeights({Row("K1", 0, 0, 100), Row("K2", 100, 0, 110), Row("K3", 40, 0, 0), Row("K4", 41, 0.5, -1)}, {});
    ASSERT_FALSE(HasFatalFailure());
    gHiPolOptions = HiPolOptions{};
    gHiPolOptions.TargetTyp = KNOMNGR;
    gHiPolOptions.Dateiart = 2;
    gHiPolOptions.DoInterpolate = 0;
    kit::PushScriptedAnswer(0); // OK to the same-type question
    RunHeightInterpolation();
    const auto h = Heights();
    EXPECT_NEAR(100, Num(h.at("K1")), 1e-9);
    EXPECT_NEAR(110, Num(h.at("K2")), 1e-9);
    EXPECT_NEAR(100, Num(h.at("K3")), 1e-9) << "nearest: K1";
    EXPECT_NEAR(100, Num(h.at("K4")), 1e-9) << "K3 is nearer, but its height was made in this run";
}

struct ContourCase {
    const char* what;
    std::vector<std::string> nodes;
    const char* field;
    int32_t gridOff;
    const char* message; // part of the message shown, "" for none
    bool levels;
};

// The failures of the contour lines and a computation that draws them.
TEST_F(HiPolRunTest, ContourLinesOfTheNodeHeights)
{
    const std::vector<std::string> four = {Row("K1", 0, 0, 5), Row("K2", 100, 0, 5), Row("K3", 0, 100, 5),
                                           Row("K4", 100, 100, 5)};
    const std::vector<std::string> varied = {Row("K1", 0, 0, 10), Row("K2", 100, 0, 20), Row("K3", 0, 100, 30),
                                             Row("K4", 100, 100, 40), Row("K5", 50, 50, 25)};
    const ContourCase cases[] = {
        {"text field", varied, "KNAM", 20, "nicht numerisch", false},
        {"missing field", varied, "NOFIELD", 20, "", false},
        {"three objects", {four[0], four[1], Row("K3", 0, 100, 9)}, "GEOH", 20, "", false},
        {"all values equal", four, "GEOH", 20, "(minval == maxval)", false},
        {"grid spacing 0", varied, "GEOH", 0, "(EvLinesGridOff <= 0)", false},
        {"heights", varied, "GEOH", 20, "", true},
    };
    const int32_t savedOff = gOptnTool.EvLinesGridOff;
    Window();
    for (const ContourCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenHeights(c.nodes, {});
        ASSERT_FALSE(HasFatalFailure());
        gOptnTool.EvLinesGridOff = c.gridOff;
        (void)Messages();
        CFldRef field(c.field);
        ComputeContours(KNOMNGR, field, nullptr);
        const std::string shown = Messages();
        if (*c.message)
            EXPECT_NE(std::string::npos, shown.find(c.message)) << shown;
        else
            for (const char* text : {"nicht berechnet", "nicht numerisch"})
                EXPECT_EQ(std::string::npos, shown.find(text)) << shown;
        EXPECT_EQ(c.levels, !gContourLevels.levels.empty());
        if (c.levels) {
            // A range of 30: interval 0.5 from 10 to 40, labels without
            // decimals.
            ASSERT_EQ(61u, gContourLevels.levels.size());
            EXPECT_DOUBLE_EQ(0.5, gContourLevels.interval);
            EXPECT_EQ("%.0lf", gContourLevels.labelFormat);
            EXPECT_FALSE(gContourLevels.levels[20].segments.empty());
            // Lines for the levels, labels only on the thick ones (every
            // 5), each with its value.
            (void)TakeDrawRecord();
            DrawContours();
            int lines = 0;
            int labels = 0;
            for (const std::string& line : TakeDrawRecord()) {
                lines += line.rfind("HcDevDrawPolyline", 0) == 0;
                if (line.rfind("PlotTextDraw ", 0) == 0) {
                    ++labels;
                    EXPECT_EQ(0, std::atoi(line.c_str() + 13) % 5) << line;
                }
            }
            EXPECT_GT(lines, 0);
            EXPECT_GT(labels, 0);
        }
        mNetz->CloseNetwork();
        EXPECT_TRUE(gContourLevels.levels.empty()) << "closing the network drops them";
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
    gOptnTool.EvLinesGridOff = savedOff;
}

// The dialog offers the types whose tables hold the height and the
// coordinates, enables what its check boxes and radio buttons allow, and
// runs the tool on OK with the chosen types.
TEST_F(HiPolRunTest, TheDialogChoosesTheTypesAndRuns)
{
    OpenHeights({Row("K1", 30, 20, 0)}, {Row("P1", 0, 0, Plane(0, 0)), Row("P2", 100, 0, Plane(100, 0)),
                                          Row("P3", 0, 100, Plane(0, 100))});
    ASSERT_FALSE(HasFatalFailure());
    if (!dlgtest::Registered(CHiPolDlog::RES_ID))
        RegisterVarDlogs();
    Window();
    kit::SetUnattended(false);
    gHiPolOptions = HiPolOptions{};
    gHiPolOptions.TargetTyp = FIXMNGR;
    gHiPolOptions.SourceTyp = FIXMNGR;
    dlgtest::WhenOpen(CHiPolDlog::RES_ID, [](WINDOW win) {
        const WINDOW targets = xvt_win_get_ctl(win, CHiPolDlog::CTL_TARGETS);
        ASSERT_EQ(2, xvt_list_count_all(targets)) << "nodes and elevation points";
        EXPECT_TRUE(dlgtest::Checked(win, CHiPolDlog::CTL_OTHER_TYPE));
        EXPECT_TRUE(dlgtest::Enabled(win, CHiPolDlog::CTL_SOURCES));
        dlgtest::Press(win, CHiPolDlog::CTL_SAME_TYPE);
        EXPECT_FALSE(dlgtest::Enabled(win, CHiPolDlog::CTL_SOURCES));
        dlgtest::Press(win, CHiPolDlog::CTL_OTHER_TYPE);
        dlgtest::Press(win, 1698); // off
        EXPECT_FALSE(dlgtest::Enabled(win, 1667));
        EXPECT_TRUE(dlgtest::Enabled(win, 1546));
        dlgtest::Press(win, 1697); // off
        EXPECT_FALSE(dlgtest::Enabled(win, 1546));
        EXPECT_FALSE(dlgtest::Enabled(win, 1)) << "without a method there is nothing to run";
        dlgtest::Press(win, 1697); // on again
        xvt_list_set_sel(targets, 0, true); // the nodes
        dlgtest::Press(win, 1);
    });
    RunDlogByNo(CHiPolDlog::RES_ID, 0);
    EXPECT_EQ(KNOMNGR, gHiPolOptions.TargetTyp);
    EXPECT_EQ(0, gHiPolOptions.DoNearest);
    EXPECT_NEAR(Plane(30, 20), Num(Heights().at("K1")), 1e-3);
}

} // namespace
