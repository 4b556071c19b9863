// Connecting free link ends on networks written by python3-dbf and read
// back by dbfread: the nearer of two nodes, the nearer end of a short pipe,
// new nodes named after the end or from the pattern, ends placed on their
// end curve points, the layer rule, networks far from the origin; the
// nearest node of the cell grid against scipy's cKDTree on a random
// network; and the options dialog.
#include "tests/netfiles/ReorgFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgFreeEnds.h"
#include "SOURCE/netfiles/ReorgFreeGrid.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

constexpr const char* kGenCols = "MEDI C(1); KTEX C(40); OPTNMETER L";
constexpr const char* kNodeCols = "KNAM C(10); XRECHTS N(14,3); YHOCH N(14,3); XRECHTS2 N(14,3); YHOCH2 N(14,3)";
// Pipe tables keep their end points in XRA, YHA, XRB and YHB.
constexpr const char* kPipeCols = "ANFNAM C(10); ENDNAM C(10); ANFNR N(8,0); ENDNR N(8,0); XRA N(14,3); "
                                  "YHA N(14,3); XRB N(14,3); YHB N(14,3); LAYER C(6); ZOLVEXID C(24)";
constexpr const char* kCurveCols = "ANFNAM C(10); ENDNAM C(10); KNICKNO N(4,0); XRECHTS N(14,3); YHOCH N(14,3)";

class ReorgFreeEndsTest : public ReorgFixture {
protected:
    void TearDown() override
    {
        ReorgFreeGrid();
        ReorgFixture::TearDown();
    }

    // The field maps of nodes and pipes and the extent of their points, as
    // the node and link passes leave them.
    void AfterLinkPass()
    {
        for (const int typ : {int(KNOMNGR), int(LEIMNGR)}) {
            CDbObj table;
            ASSERT_EQ(0, table.Open(PathOf(typ).c_str(), 1));
            ASSERT_EQ(1, ReorgSetFldMap(typ, &table));
            for (int32_t r = 0; r < table.RecCount(); ++r) {
                table.ReadRec(r);
                ReorgUpdateExtent(typ, &table);
            }
        }
    }

    static ReorOptions Options(float tolerance, const char* prefix, int layers)
    {
        ReorOptions o;
        o.connectFreeEnds = 1;
        o.tolerance = tolerance;
        o.createNodes = 1;
        std::snprintf(o.prefix, sizeof o.prefix, "%s", prefix);
        o.layers = layers;
        return o;
    }
};

// Every case of the free-end pass on one network (metres, tolerance 0.1):
// P1 takes the nearer of KA (0.05) and KB (0.08); P2 (0.02 long, both ends
// near K) joins K with its nearer end and gets a new node from the pattern
// for the other; P3's free end N17 becomes a node N17; P4's start without
// coordinates takes its first curve point's place and both end curve
// points go; P6 on layer 3 may not take KL, which pipes of layers 3 and 4
// reach (names of any case), so it gets a node of its own; P7 takes KM,
// which no pipe reaches; P9 without coordinates or curve points stays
// free.
TEST_F(ReorgFreeEndsTest, FreeEndsJoinTheNearestNodeOrANewOne)
{
    MakeTables({{GENMNGR, kGenCols, "('W', 'Titel', True)"},
                {KNOMNGR, kNodeCols,
                 "('KA', 100.05, 100, 0, 0), ('KB', 100, 100.08, 0, 0), ('KC', 150, 100, 0, 0), "
                 "('K', 200, 100, 0, 0), ('KD', 400, 100, 0, 0), ('KL', 500, 100, 0, 0), ('KM', 600, 100, 0, 0)"},
                {LEIMNGR, kPipeCols,
                 "('', 'KC', 0, 3, 100, 100, 150, 100, '', 'Z-P1'), "
                 "('', '', 0, 0, 200.03, 100, 200.01, 100, '', 'Z-P2'), "
                 "('N17', 'KC', 0, 3, 300, 100, 150, 100, '', 'Z-P3'), "
                 "('', 'KC', 0, 3, 0, 0, 150, 100, '', 'Z-P4'), "
                 "('KL', 'KC', 6, 3, 500, 100, 150, 100, '3', 'Z-P5'), "
                 "('KC', 'kl', 3, 6, 150, 100, 500, 100, '4', 'Z-P6'), "
                 "('', 'KC', 0, 3, 500.01, 100, 150, 100, '3', 'Z-P7'), "
                 "('', 'KC', 0, 3, 600.02, 100, 150, 100, '3', 'Z-P8'), "
                 "('Q1', 'Q2', 0, 0, 0, 0, 0, 0, '', 'Z-P9')"},
                {KNIMNGR, kCurveCols,
                 "('X1', 'X2', 1, 1, 1), ('', '', 1, 400.02, 100), ('', '', 2, 400.3, 100), ('', '', 3, 400.5, 100)"}});
    ASSERT_FALSE(HasFatalFailure());
    AfterLinkPass();
    ASSERT_FALSE(HasFatalFailure());
    // The curve-point pass found P4's first and last curve point.
    CReorEntry& p4 = gReorData.idIndex.Add(CReorEntry("Z-P4", 4, LEIMNGR));
    p4.firstCurveOrder = 1;
    p4.firstCurveRec = 1;
    p4.point1 = CWorldPoint(400.02, 100.0);
    p4.lastCurveOrder = 3;
    p4.lastCurveRec = 3;
    p4.point2 = CWorldPoint(400.5, 100.0);
    // P9 is known by its end names but has no curve points: its ends stay
    // free, and no curve point of another pipe is taken or deleted.
    gReorData.nameIndex.Add(CReorEntry("Q1 Q2 0", 9, 0));
    const ReorOptions o = Options(0.1f, "R0100", 1);

    ASSERT_EQ(0, ReorgConnectFreeEnds("TEST", mDir, &o));

    EXPECT_EQ("R KA|KC|1|3|100.0|100.0|150.0|100.0||Z-P1\n"
              "R R0101|K|8|4|200.03|100.0|200.01|100.0||Z-P2\n"
              "R N17|KC|9|3|300.0|100.0|150.0|100.0||Z-P3\n"
              "R KD|KC|5|3|400.02|100.0|150.0|100.0||Z-P4\n"
              "R KL|KC|6|3|500.0|100.0|150.0|100.0|3|Z-P5\n"
              "R KC|kl|3|6|150.0|100.0|500.0|100.0|4|Z-P6\n"
              "R R0102|KC|10|3|500.01|100.0|150.0|100.0|3|Z-P7\n"
              "R KM|KC|7|3|600.02|100.0|150.0|100.0|3|Z-P8\n"
              "R Q1|Q2|0|0|0.0|0.0|0.0|0.0||Z-P9\n",
              Records(LEIMNGR));
    const std::string nodes = Records(KNOMNGR);
    EXPECT_NE(std::string::npos, nodes.find("R KM|600.0|100.0|0.0|0.0\n"
                                            "R R0101|200.03|100.0|200.03|100.0\n"
                                            "R N17|300.0|100.0|300.0|100.0\n"
                                            "R R0102|500.01|100.0|500.01|100.0\n"))
        << nodes;
    EXPECT_EQ("R X1|X2|1|1.0|1.0\nR ||2|400.3|100.0\nD ||1|400.02|100.0\nD ||3|400.5|100.0\n", Records(KNIMNGR));
    EXPECT_EQ(3, gReorData.snapCreated);
    EXPECT_EQ(4, gReorData.snapConnected);
    EXPECT_STREQ("R0102", gReorData.options.prefix);
}

// All coordinates negative and millions of cells from the origin: the
// extent is right and the free end still finds its node; an end without
// coordinates and without curve points stays free and is counted.
TEST_F(ReorgFreeEndsTest, FarNegativeCoordinates)
{
    MakeTables({{GENMNGR, kGenCols, "('W', 'Titel', False)"},
                {KNOMNGR, kNodeCols, "('W1', -5000000, -3000000, 0, 0), ('W2', -4000, -2000, 0, 0)"},
                {LEIMNGR, kPipeCols,
                 "('', 'W1', 0, 1, -4000.05, -2000, -5000000, -3000000, '', 'Z-P1'), "
                 "('', 'W1', 0, 1, 0, 0, -5000000, -3000000, '', 'Z-P2')"}});
    ASSERT_FALSE(HasFatalFailure());
    AfterLinkPass();
    EXPECT_EQ(-5000000.0, gReorData.minX);
    EXPECT_EQ(-4000.0, gReorData.maxX);
    EXPECT_EQ(-2000.0, gReorData.maxY);
    const ReorOptions o = Options(0.1f, "R1", 0);
    ASSERT_EQ(0, ReorgConnectFreeEnds("TEST", mDir, &o));
    EXPECT_EQ("R W2|W1|2|1|-4000.05|-2000.0|-5000000.0|-3000000.0||Z-P1\n"
              "R |W1|0|1|0.0|0.0|-5000000.0|-3000000.0||Z-P2\n",
              Records(LEIMNGR));
    EXPECT_EQ(1, gReorData.snapConnected);
    EXPECT_EQ(0, gReorData.snapCreated);
}

// A node drawn as a line is found from anywhere within the tolerance of the
// line, also far from its two ends; the cells stay 64-bit far out.
TEST_F(ReorgFreeEndsTest, GridCellsOfPointsAndLines)
{
    CReorGrid grid;
    grid.Setup(-10, -10, 0.5);
    EXPECT_EQ((CReorCell{0, 0}), grid.CellOf(-10, -9.75));
    EXPECT_EQ((CReorCell{40000000000, -1}), grid.CellOf(2e10 - 10, -10.2));
    grid.AddLine(0, 0, 20, 7, 1);
    grid.Add(3, 3, 2);
    for (const double x : {0.0, 4.3, 10.0, 17.7, 20.0}) {
        const double y = x * 7 / 20 + 0.4;
        bool found = false;
        for (const CReorCell& c : CReorGrid::SearchOrder(grid.CellOf(x, y)))
            if (const auto* e = grid.At(c); e && std::find(e->begin(), e->end(), 1) != e->end())
                found = true;
        EXPECT_TRUE(found) << x;
    }
    EXPECT_LT(grid.CellCount(), 80u);
}

// A new node that cannot be written stops the pass as a failed write, not
// as a cancel: the end that wanted it stays free, no later link is changed
// after the error and the node table holds no blank record.
TEST_F(ReorgFreeEndsTest, UnwrittenNewNodeStopsThePass)
{
    MakeTables({{GENMNGR, kGenCols, "('W', 'Titel', True)"},
                {KNOMNGR, kNodeCols, "('K1', 100, 100, 0, 0), ('K2', 300, 100, 0, 0)"},
                {LEIMNGR, kPipeCols,
                 "('', 'K1', 0, 1, 200, 100, 100, 100, '', 'Z-P1'), "
                 "('', 'K1', 0, 1, 300.05, 100, 100, 100, '', 'Z-P2')"}});
    ASSERT_FALSE(HasFatalFailure());
    AfterLinkPass();
    ASSERT_FALSE(HasFatalFailure());
    const ReorOptions o = Options(0.1f, "R1", 0);
    int result = 0;
    {
        // The node table cannot grow by a record.
        const zlxtest::FileSizeLimit limit(std::filesystem::file_size(PathOf(KNOMNGR)));
        result = ReorgConnectFreeEnds("TEST", mDir, &o);
    }
    EXPECT_EQ(kReorWriteFailed, result);
    EXPECT_EQ("R |K1|0|1|200.0|100.0|100.0|100.0||Z-P1\n"
              "R |K1|0|1|300.05|100.0|100.0|100.0||Z-P2\n",
              Records(LEIMNGR));
    EXPECT_EQ("R K1|100.0|100.0|0.0|0.0\nR K2|300.0|100.0|0.0|0.0\n", Records(KNOMNGR));
    EXPECT_EQ(0, gReorData.snapCreated);
    EXPECT_EQ(0, gReorData.snapConnected);
}

// The options of the free-end pass stay from one run to the next.
TEST_F(ReorgFreeEndsTest, OptionsOutliveTheRun)
{
    gReorData.options = Options(0.7f, "N100", 1);
    gReorData.Init(1);
    EXPECT_FLOAT_EQ(0.7f, gReorData.options.tolerance);
    EXPECT_STREQ("N100", gReorData.options.prefix);
    EXPECT_EQ(1, gReorData.options.layers);
}

// The nearest node within the tolerance of 600 points among 3000 random
// nodes, from the 3 x 3 cells of the grid, equals the brute-force answer
// of scipy's cKDTree on the same rounded coordinates.
TEST_F(ReorgFreeEndsTest, NearestNodeAgreesWithKdTree)
{
    const std::string script = R"(
import struct, sys, random
import numpy as np
from scipy.spatial import cKDTree
random.seed(7)
pts = [(round(random.uniform(0, 1000), 3), round(random.uniform(0, 1000), 3)) for _ in range(3000)]
qs = [(round(random.uniform(0, 1000), 3), round(random.uniform(0, 1000), 3)) for _ in range(600)]
fields = [(b'KNAM', b'C', 10, 0), (b'XRECHTS', b'N', 12, 3), (b'YHOCH', b'N', 12, 3)]
recsize = 1 + sum(f[2] for f in fields)
hdr = struct.pack('<BBBBIHH20x', 3, 126, 1, 1, len(pts), 32 + 32 * len(fields) + 1, recsize)
with open(sys.argv[1], 'wb') as f:
    f.write(hdr)
    for name, t, l, d in fields:
        f.write(struct.pack('<11sc4xBB14x', name, t, l, d))
    f.write(b'\r')
    for i, (x, y) in enumerate(pts):
        f.write(b' ' + ('N%d' % i).ljust(10).encode() + ('%12.3f' % x).encode() + ('%12.3f' % y).encode())
    f.write(b'\x1a')
d, i = cKDTree(np.array(pts)).query(np.array(qs), distance_upper_bound=5.0)
for (x, y), dd, ii in zip(qs, d, i):
    print('%.3f %.3f %d' % (x, y, ii + 1 if ii < len(pts) else 0))
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, PathOf(KNOMNGR).string()}, out)) << out;
    CDbObj nodes;
    ASSERT_EQ(1, [&] {
        CDbObj t;
        return t.Open(PathOf(KNOMNGR).c_str(), 1) == 0 ? ReorgSetFldMap(KNOMNGR, &t) : 0;
    }());
    gReorData.options.tolerance = 5.0f;
    ReorgFreeEndData().grid.Setup(0, 0, 5.0);
    ASSERT_EQ(0, ReorgReadKnoGrid("TEST", mDir, nodes));
    std::istringstream lines(out);
    double x = 0, y = 0;
    int32_t expected = 0;
    int count = 0, found = 0;
    while (lines >> x >> y >> expected) {
        ++count;
        found += expected != 0;
        EXPECT_EQ(expected, ReorgNearestKno(nodes, x, y, 0, nullptr, "", "")) << x << " " << y;
    }
    EXPECT_EQ(600, count);
    EXPECT_GT(found, 50);
}

// The options dialog: OK stores every control (a comma as the decimal
// point, the pattern in the OEM code page); Cancel and an unanswered
// dialog leave the block as it was. On the run's own block the house ids
// are hidden and connecting is checked and fixed.
TEST_F(ReorgFreeEndsTest, OptionsDialog)
{
    Interactive();
    ReorOptions o = Options(0.1f, "K1", 0);
    o.createNodes = 0;
    kit::PostToGuiThread([] {
        const WINDOW win = ReorgOptionsWin();
        ASSERT_NE(NULL_WIN, win);
        EXPECT_FALSE(xvt_vobj_is_enabled(xvt_win_get_ctl(win, 513)));
        xvt_vobj_set_title(xvt_win_get_ctl(win, 503), "0,25");
        xvt_vobj_set_title(xvt_win_get_ctl(win, 513), "N\xE4#");
        EVENT ev{};
        ev.type = E_CONTROL;
        for (const int id : {502, 1425, 1}) {
            ev.v.ctl.id = id;
            xvt_win_dispatch_event(win, &ev);
        }
    });
    ASSERT_EQ(0, RunReorgOptionsDlg(&o));
    EXPECT_FLOAT_EQ(0.25f, o.tolerance);
    EXPECT_EQ(1, o.createNodes);
    EXPECT_EQ(1, o.layers);
    EXPECT_EQ(1, o.connectFreeEnds);
    EXPECT_STREQ("N\x84#", o.prefix);

    gReorData.freeLinkEnds = 17;
    gReorData.options = o;
    kit::PostToGuiThread([] {
        const WINDOW win = ReorgOptionsWin();
        ASSERT_NE(NULL_WIN, win);
        EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 512)));
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(win, 510)));
        EXPECT_FALSE(xvt_vobj_is_enabled(xvt_win_get_ctl(win, 510)));
        char text[256] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(win, 100), text, sizeof text);
        EXPECT_NE(nullptr, std::strstr(text, "17")) << text;
        EVENT ev{};
        ev.type = E_CONTROL;
        ev.v.ctl.id = 2;
        xvt_win_dispatch_event(win, &ev);
    });
    EXPECT_EQ(-1, RunReorgOptionsDlg(&gReorData.options));
    EXPECT_FLOAT_EQ(0.25f, gReorData.options.tolerance);
    // Nobody answers: cancelled.
    EXPECT_EQ(-1, RunReorgOptionsDlg(&o));
}

// Without options the pass starts from the configured pattern and rules
// and keeps what the dialog chose as the new configuration (the pattern
// cut to 11 characters); a cancelled dialog changes nothing.
TEST_F(ReorgFreeEndsTest, DialogChoicesBecomeTheConfiguration)
{
    MakeTables({{GENMNGR, kGenCols, "('W', 'Titel', True)"}, {KNOMNGR, kNodeCols, ""}, {LEIMNGR, kPipeCols, ""}});
    ASSERT_FALSE(HasFatalFailure());
    AfterLinkPass();
    Interactive();
    std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "%s", "K1000");
    gOptn.DenyConnectLayers = 1;
    gOptn.DenyConnectPressClass = 0;
    EXPECT_EQ(-1, ReorgConnectFreeEnds("TEST", mDir, nullptr));
    EXPECT_STREQ("K1000", gNewObjPrefs.KNam);
    kit::PostToGuiThread([] {
        const WINDOW win = ReorgOptionsWin();
        ASSERT_NE(NULL_WIN, win);
        char text[64] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(win, 513), text, sizeof text);
        EXPECT_STREQ("K1000", text);
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(win, 1425)));
        xvt_vobj_set_title(xvt_win_get_ctl(win, 513), "NETZKNOTEN-0001");
        EVENT ev{};
        ev.type = E_CONTROL;
        for (const int id : {1425, 1619, 1}) {
            ev.v.ctl.id = id;
            xvt_win_dispatch_event(win, &ev);
        }
    });
    EXPECT_EQ(0, ReorgConnectFreeEnds("TEST", mDir, nullptr));
    EXPECT_STREQ("NETZKNOTEN-", gNewObjPrefs.KNam);
    EXPECT_EQ(0, gOptn.DenyConnectLayers);
    EXPECT_EQ(1, gOptn.DenyConnectPressClass);
    std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "%s", "K1000");
    gOptn.DenyConnectLayers = 0;
    gOptn.DenyConnectPressClass = 0;
}

} // namespace
