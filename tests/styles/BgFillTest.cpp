// The background fill: the cells' three nearest objects and their blended
// colour, spreading with an explicit stack in the order of the recursive
// walk, the coarse and fine passes against scipy's three nearest objects,
// a view larger than the network, nodes without their fill bit, objects
// without a position, a very large view, the bitmap on the window and the
// style that applies it all.
#include "tests/base/BaseFixture.h"
#include "tests/elements/DrawWindowFixture.h"
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/Oracle.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/AreaCaches.h"
#include "SOURCE/styles/BgFill.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kRed = 0xFF0000;
constexpr int32_t kBlue = 0x0000FF;

// A freely movable object that has no position.
class PositionlessObj : public CFreeMoveObj {
public:
    using CFreeMoveObj::CFreeMoveObj;
    int16_t Typ() override { return 1018; }
};

class BgFillTest : public zlxtest::BaseFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("PIPE", 0, 1002, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("LABEL", 0, 1018, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1001);
        Make(3, "LABEL", 1018);
        mSavedView = gApplWin.WinRect;
        mSavedUnit = gSize.LineUnitX;
        gSize.LineUnitX = 1;
        View(0, 0, 800, 600);
        Border(-10000, -10000, 10000, 10000);
    }
    void TearDown() override
    {
        FreeBGRaster();
        gDxfExportActive = 0;
        gDrawWin = NULL_WIN;
        if (mApp)
            xvt_app_destroy();
        gApplWin.WinRect = mSavedView;
        gSize.LineUnitX = mSavedUnit;
        ReleaseArrays();
        gElementMngr = nullptr;
        BaseFixture::TearDown();
    }

    static void View(double l, double b, double r, double t) { gApplWin.WinRect.Set(l, b, r, t, GSS); }
    void Border(double l, double b, double r, double t) { mNetz->Data()->Border.Set(l, b, r, t, GSS); }

    // Nodes at the positions, numbered from 1, with their fill bit.
    void Nodes(const std::vector<std::pair<int, int>>& at)
    {
        Arr(1).AddObjects(int32_t(at.size()));
        for (size_t i = 0; i < at.size(); ++i) {
            CKnoObj* kno = Node(int32_t(i + 1));
            kno->Pos()->SetDev(at[i].first, at[i].second);
            kno->SetStateBits(KNOSTATE_ACTIVE);
        }
    }
    CKnoObj* Node(int32_t n) { return dynamic_cast<CKnoObj*>(Arr(1).GetObj(n)); }

    // The fine raster worked out for the nodes with the colours (index =
    // array number).
    const BGRaster& Fill(const std::vector<int32_t>& rgb)
    {
        MakeBGColorPixelArray(1, rgb);
        const BGRaster* raster = BGFillRaster();
        EXPECT_NE(nullptr, raster);
        static const BGRaster none;
        return raster ? *raster : none;
    }

    // A white window as the drawing target, the view its client area.
    void Window()
    {
        mApp = true;
        int w = 0;
        ASSERT_TRUE(OpenWhiteDrawWindow(200, 150, w, mH));
        View(0, 0, w, mH);
    }
    uint32_t Pixel(int x, int y) { return kit::GetPixel(gDrawWin, x, mH - y) & 0xFFFFFF; }

    // Every cell reached has the colour, and every cell under the view is
    // reached. (Cells of the raster's last row or column beyond the view
    // may lie between an object's steps.)
    static void ExpectOneColour(const BGRaster& raster, int32_t colour)
    {
        for (const BGCell& cell : raster.Cells) {
            if (!cell.HasCandidate())
                continue;
            ASSERT_EQ(colour, cell.Color);
        }
        const CWRect& v = gApplWin.WinRect;
        for (int y = int(v.y1); y <= int(v.y2); y += raster.CellSize)
            for (int x = int(v.x1); x <= int(v.x2); x += raster.CellSize)
                ASSERT_TRUE(raster.CellAt({x, y}).HasCandidate()) << x << " " << y;
    }

    std::string TraceSince(size_t from)
    {
        std::fflush(gTraceFile);
        const std::string text = TraceText();
        return from < text.size() ? text.substr(from) : std::string();
    }
    size_t TraceSize()
    {
        std::fflush(gTraceFile);
        return TraceText().size();
    }

    CElementMngr mTypes;
    CWRect mSavedView{GSS};
    int32_t mSavedUnit = 1;
    bool mApp = false;
    int mH = 0;
};

BGCell CellOf(std::initializer_list<BGCandidate> cands)
{
    BGCell cell;
    size_t k = 0;
    for (const BGCandidate& c : cands)
        cell.Cand[k++] = c;
    return cell;
}

TEST_F(BgFillTest, CellInsertKeepsTheThreeNearestInOrderWithoutRepeats)
{
    struct Case {
        const char* what;
        BGCell before;
        int32_t arrNo;
        int spacing;
        int changed;
        std::vector<std::pair<int, int>> after; // spacing, arrNo per slot
    } cases[] = {
        {"empty cell", CellOf({}), 4, 9, 1, {{9, 4}, {0, 0}, {0, 0}}},
        {"behind a closer one", CellOf({{5, 1}}), 4, 9, 1, {{5, 1}, {9, 4}, {0, 0}}},
        {"equal spacing goes behind", CellOf({{9, 1}}), 4, 9, 1, {{9, 1}, {9, 4}, {0, 0}}},
        {"in front, the last falls out", CellOf({{5, 1}, {6, 2}, {7, 3}}), 4, 2, 1, {{2, 4}, {5, 1}, {6, 2}}},
        {"into the middle", CellOf({{5, 1}, {8, 2}, {9, 3}}), 4, 6, 1, {{5, 1}, {6, 4}, {8, 2}}},
        {"all three closer", CellOf({{5, 1}, {6, 2}, {7, 3}}), 4, 7, 0, {{5, 1}, {6, 2}, {7, 3}}},
        {"same object nearer", CellOf({{5, 1}, {8, 4}}), 4, 6, 1, {{5, 1}, {6, 4}, {0, 0}}},
        {"same object not nearer", CellOf({{5, 1}, {8, 4}}), 4, 8, 0, {{5, 1}, {8, 4}, {0, 0}}},
        // A farther entry of the same object goes instead of moving back.
        {"same object in slot 2", CellOf({{5, 1}, {6, 2}, {9, 4}}), 4, 3, 1, {{3, 4}, {5, 1}, {6, 2}}},
        {"same object in slot 1", CellOf({{5, 1}, {8, 4}, {9, 3}}), 4, 2, 1, {{2, 4}, {5, 1}, {9, 3}}},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.changed, CellInsert(c.before, c.arrNo, c.spacing)) << c.what;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(c.after[k].first, c.before.Cand[k].Spacing) << c.what << " slot " << k;
            EXPECT_EQ(c.after[k].second, c.before.Cand[k].ArrNo) << c.what << " slot " << k;
        }
    }
    // Array numbers below 1 are refused with the assertion.
    const size_t before = TraceSize();
    BGCell cell;
    EXPECT_EQ(0, CellInsert(cell, 0, 5));
    EXPECT_FALSE(cell.HasCandidate());
    EXPECT_NE(std::string::npos, TraceSince(before).find("ArrNo > 0"));
}

TEST_F(BgFillTest, CellColourBlendsByTheInverseSquareOfTheSpacings)
{
    const std::vector<int32_t> rgb = {0, kRed, kBlue, 0x00FF00, 0x808080};
    BGCell two = CellOf({{4, 1}, {4, 2}});
    CellColor(two, rgb);
    EXPECT_EQ(0x7F007F, two.Color) << "red 127, green 0, blue 127";
    BGCell one = CellOf({{30, 4}});
    CellColor(one, rgb);
    EXPECT_EQ(0x808080, one.Color);
    // Weights 1/4, 1/16 and 1/64 of 21/64: red 16/21, green 4/21, blue
    // 1/21 of 255, truncated.
    BGCell three = CellOf({{2, 1}, {4, 3}, {8, 2}});
    CellColor(three, rgb);
    EXPECT_EQ((194 << 16) | (48 << 8) | 12, three.Color);
    BGCell none;
    none.Color = 0x123456;
    CellColor(none, rgb);
    EXPECT_EQ(0, none.Color);
}

// The spreading as the recursive walk it replaces, on a small raster.
void SpreadRecursively(BGRaster& r, int32_t arrNo, BGPoint o, BGPoint c, int dx, int dy)
{
    if (!r.Contains(c))
        return;
    ++r.Visits;
    const double d = std::sqrt(double(c.x - o.x) * (c.x - o.x) + double(c.y - o.y) * (c.y - o.y));
    const int spacing = std::min(32767, int(std::floor(d)) + r.SpacingOffset);
    if (!CellInsert(r.CellAt(c), arrNo, spacing) && (c.x != o.x || c.y != o.y))
        return;
    if (dx == 0 && dy == 0)
        return;
    SpreadRecursively(r, arrNo, o, {c.x + dx * r.CellSize, c.y}, dx, dy);
    SpreadRecursively(r, arrNo, o, {c.x, c.y + dy * r.CellSize}, dx, dy);
}

TEST_F(BgFillTest, SpreadingVisitsAsTheRecursiveWalkDoes)
{
    // Objects at equal spacings from many cells: which one a full cell
    // keeps depends on the order the cells are visited in.
    const std::vector<BGPoint> objects = {{10, 10}, {50, 10}, {10, 50}, {50, 50}, {30, 30}, {31, 29}, {0, 60}};
    BGRaster mine, reference;
    ASSERT_EQ(0, SetupBGRaster(mine, 0, 0, 60, 60, 3, 1));
    ASSERT_EQ(0, SetupBGRaster(reference, 0, 0, 60, 60, 3, 1));
    for (size_t i = 0; i < objects.size(); ++i) {
        const BGPoint p = objects[i];
        const int32_t n = int32_t(i + 1);
        SpreadObject(mine, p, n);
        for (const auto& [dx, dy] : {std::pair{1, 1}, {1, -1}, {-1, 1}})
            SpreadRecursively(reference, n, p, p, dx, dy);
        SpreadRecursively(reference, n, p, {p.x - 3, p.y - 3}, -1, -1);
    }
    EXPECT_EQ(reference.Visits, mine.Visits);
    ASSERT_EQ(reference.Cells.size(), mine.Cells.size());
    for (size_t i = 0; i < mine.Cells.size(); ++i)
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(reference.Cells[i].Cand[k].ArrNo, mine.Cells[i].Cand[k].ArrNo) << i;
            EXPECT_EQ(reference.Cells[i].Cand[k].Spacing, mine.Cells[i].Cand[k].Spacing) << i;
        }
}

TEST_F(BgFillTest, OneObjectColoursEveryCellAndTwoAtEqualSpacingMix)
{
    Nodes({{120, 150}});
    const BGRaster& one = Fill({0, 0x336699});
    ASSERT_FALSE(one.Cells.empty());
    EXPECT_EQ(2, one.CellSize);
    // The fine raster covers the view enlarged by a quarter on every side.
    EXPECT_EQ(-200, one.Left);
    EXPECT_EQ(1000, one.Right);
    EXPECT_EQ(-150, one.Bottom);
    EXPECT_EQ(750, one.Top);
    ExpectOneColour(one, 0x336699);
    // The object's own cell has the spacing offset alone.
    EXPECT_EQ(2, one.CellAt({120, 150}).Cand[0].Spacing);

    ReleaseArrays();
    OpenNet();
    Make(1, "NODE", 1001);
    Border(-10000, -10000, 10000, 10000);
    Nodes({{100, 150}, {200, 150}});
    const BGRaster& two = Fill({0, kRed, kBlue});
    EXPECT_EQ(0x7F007F, two.CellAt({150, 150}).Color);
    EXPECT_EQ(0x7F007F, two.CellAt({150, 40}).Color);
    EXPECT_EQ(1, two.CellAt({100, 150}).Cand[0].ArrNo);
    EXPECT_EQ(2, two.CellAt({100, 150}).Cand[1].ArrNo);
}

TEST_F(BgFillTest, NodesTakePartOnlyWithTheirFillBitAndCellsWithoutCandidatesStayWhite)
{
    Window();
    Nodes({{40, 100}, {110, 100}});
    Node(2)->ClearStateBits(KNOSTATE_ACTIVE);
    const BGRaster& raster = Fill({0, kRed, kBlue});
    ExpectOneColour(raster, kRed);
    ASSERT_EQ(1, BitMapOutput());
    EXPECT_EQ(uint32_t(kRed), Pixel(110, 100));

    // No node with the bit: no candidates anywhere, and the bitmap is
    // white.
    Node(1)->ClearStateBits(KNOSTATE_ACTIVE);
    Fill({0, kRed, kBlue});
    xvt_dwin_clear(gDrawWin, 0x00FF00);
    ASSERT_EQ(1, BitMapOutput());
    EXPECT_EQ(0xFFFFFFu, Pixel(40, 100));
    EXPECT_EQ(0xFFFFFFu, Pixel(100, 20));
}

TEST_F(BgFillTest, AnObjectWithoutPositionIsLeftOutAndTheRestSpread)
{
    Arr(3).AddObjects(3);
    for (int32_t n : {1, 3})
        dynamic_cast<CFreeMoveObj*>(Arr(3).GetObj(n))->Pos()->SetDev(n * 100, 100);
    Arr(3).SetSlot(2, std::make_unique<PositionlessObj>(&Arr(3)));
    const size_t before = TraceSize();
    MakeBGColorPixelArray(3, {0, kRed, 0x00FF00, kBlue});
    const BGRaster* raster = BGFillRaster();
    ASSERT_NE(nullptr, raster);
    EXPECT_EQ(3, raster->CellAt({300, 100}).Cand[0].ArrNo) << "the object after it still spreads";
    EXPECT_EQ(1, raster->CellAt({100, 100}).Cand[0].ArrNo);
    for (const BGCell& cell : raster->Cells)
        for (const BGCandidate& c : cell.Cand)
            ASSERT_NE(2, c.ArrNo);
    EXPECT_NE(std::string::npos, TraceSince(before).find("BGColor: object 2 of manager 3 has no position"));
}

TEST_F(BgFillTest, LinksSpreadFromBothEndsAndPipesFromTheirBends)
{
    Nodes({{100, 100}, {700, 100}});
    Make(2, "PIPE", 1002);
    Make(4, "CURVEPOINT", 1010);
    Arr(2).mChildArr = &Arr(4);
    Arr(4).AddObjects(2);
    auto* first = dynamic_cast<CKniObj*>(Arr(4).GetObj(1));
    auto* second = dynamic_cast<CKniObj*>(Arr(4).GetObj(2));
    ASSERT_TRUE(first && second);
    first->Pos()->SetDev(400, 500);
    second->Pos()->SetDev(600, 400);
    first->mNextNo = 2;
    Arr(2).AddObjects(1);
    auto* pipe = dynamic_cast<CLeiObj*>(Arr(2).GetObj(1));
    ASSERT_NE(nullptr, pipe);
    pipe->mStart.mKnoNo = 1;
    pipe->mEnd.mKnoNo = 2;
    pipe->mFirstKni = 1;
    ASSERT_EQ(2, pipe->CountKnis());
    MakeBGColorPixelArray(2, {0, kBlue});
    const BGRaster* raster = BGFillRaster();
    ASSERT_NE(nullptr, raster);
    // Each end and each bend is a point of the pipe: the offset alone in
    // its own cell, and its distance in whole cells beside it.
    for (const auto& [x, y] : {std::pair{100, 100}, {700, 100}, {400, 500}, {600, 400}}) {
        EXPECT_EQ(1, raster->CellAt({x, y}).Cand[0].ArrNo) << x << " " << y;
        EXPECT_EQ(2, raster->CellAt({x, y}).Cand[0].Spacing) << x << " " << y;
    }
    EXPECT_EQ(40 + 2, raster->CellAt({400, 540}).Cand[0].Spacing);
    EXPECT_EQ(kBlue, raster->CellAt({0, 700}).Color);
}

TEST_F(BgFillTest, AViewLargerThanTheNetworkFillsTheCellsOutsideFromTheFinePass)
{
    // The network's extent covers only the middle of the view: the coarse
    // raster lies there, and the fine cells outside start empty.
    View(0, 0, 1600, 1200);
    Border(300, 200, 1300, 1000);
    Nodes({{400, 300}, {1200, 900}, {100, 1100}});
    const BGRaster& raster = Fill({0, kRed, kBlue, 0x00FF00});
    ASSERT_FALSE(raster.Cells.empty());
    EXPECT_EQ(-400, raster.Left);
    EXPECT_EQ(1500, raster.Top);
    for (const BGCell& cell : raster.Cells)
        ASSERT_TRUE(cell.HasCandidate());
    // Far outside the extent each corner's nearest object is the one
    // closest to it, at its fine spacing (whole cells of 2 from its cell).
    const BGCell& topLeft = raster.CellAt({-400, 1500});
    EXPECT_EQ(3, topLeft.Cand[0].ArrNo);
    EXPECT_EQ(int(std::floor(std::hypot(500.0, 400.0))) + 2, topLeft.Cand[0].Spacing);
    EXPECT_EQ(1, raster.CellAt({-400, -300}).Cand[0].ArrNo);
    EXPECT_EQ(2, raster.CellAt({2000, -300}).Cand[0].ArrNo);
}

// Our three candidates and colour of every fine cell against the three
// nearest objects by scipy's cKDTree and their inverse-square blend. An
// object's spacing from a cell is the distance of their cells times the
// cell size, rounded down, plus 2 x cell - 2 (the object spreads in whole
// cells from its point). The last row and column, which an object's steps
// may overshoot, are left out. The coarse pass may leave a spacing one or
// two below the fine one, and of a third and fourth nearest one spacing
// apart either may win, so the check is: the same three objects wherever
// the third and fourth nearest lie more than one apart, each channel
// within 2 of the blend there, and most cells exactly the blend. Prints
// the cells compared, those with other objects, those more than 2 off and
// those exactly equal.
constexpr const char* kBlendOracle = R"(
import sys
import numpy as np
from scipy.spatial import cKDTree
cols, rows, cs = map(int, sys.argv[1].split())
objs = np.array([list(map(int, p.split(','))) for p in sys.argv[2].split(';')])
ours = np.fromfile(sys.argv[3], dtype='<i4').reshape(rows * cols, 4)
rgb = objs[:, 2]
tree = cKDTree(objs[:, 0:2])
gy, gx = np.mgrid[0:rows, 0:cols]
q = np.column_stack([gx.ravel(), gy.ravel()])
d, idx = tree.query(q, k=4)
spacing = np.floor(np.sqrt(np.rint(d * d) * cs * cs)) + 2 * cs - 2
w = (1.0 / spacing[:, :3]) ** 2
w = w / w.sum(axis=1, keepdims=True)
off = np.zeros(len(q), dtype=np.int64)
exact = np.ones(len(q), dtype=bool)
for shift in (16, 8, 0):
    want = np.floor((w * ((rgb[idx[:, :3]] >> shift) & 0xFF)).sum(axis=1)).astype(np.int64)
    got = (ours[:, 0] >> shift) & 0xFF
    off = np.maximum(off, np.abs(want - got))
    exact &= want == got
inner = (q[:, 0] < cols - 1) & (q[:, 1] < rows - 1)
clear = inner & (spacing[:, 3] - spacing[:, 2] > 1)
same = np.sort(ours[:, 1:4], axis=1) == np.sort(idx[:, :3] + 1, axis=1)
other = clear & ~same.all(axis=1)
print(int(inner.sum()), int(other.sum()), int((clear & (off > 2)).sum()), int((inner & exact).sum()))
)";

TEST_F(BgFillTest, ThirtyRandomObjectsBlendAsScipysThreeNearest)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> x(0, 800), y(0, 600), colour(0, 0xFFFFFF);
    std::vector<std::pair<int, int>> at;
    std::vector<int32_t> rgb = {0};
    for (int i = 0; i < 30; ++i) {
        at.emplace_back(x(random), y(random));
        rgb.push_back(colour(random));
    }
    Nodes(at);
    const BGRaster& raster = Fill(rgb);
    ASSERT_FALSE(raster.Cells.empty());
    const int cols = raster.RowCells(), rows = int(raster.Cells.size()) / cols;
    std::string objects;
    for (size_t i = 0; i < at.size(); ++i) {
        const BGPoint p{at[i].first, at[i].second};
        char entry[64];
        std::snprintf(entry, sizeof entry, "%s%d,%d,%d", i ? ";" : "", (p.x - raster.Left) / raster.CellSize,
                      (p.y - raster.Bottom) / raster.CellSize, int(rgb[i + 1]));
        objects += entry;
    }
    const std::string file = Temp("cells.bin").string();
    {
        std::ofstream out(file, std::ios::binary);
        auto put = [&out](int32_t v) {
            for (int b = 0; b < 4; ++b)
                out.put(char((v >> (8 * b)) & 0xFF));
        };
        for (const BGCell& cell : raster.Cells) {
            put(cell.Color);
            for (const BGCandidate& c : cell.Cand)
                put(c.ArrNo);
        }
    }
    std::string out;
    char shape[48];
    std::snprintf(shape, sizeof shape, "%d %d %d", cols, rows, raster.CellSize);
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kBlendOracle, shape, objects, file}, out)) << out;
    int compared = 0, other = -1, farOff = -1, exact = 0;
    ASSERT_EQ(4, std::sscanf(out.c_str(), "%d %d %d %d", &compared, &other, &farOff, &exact)) << out;
    EXPECT_EQ((cols - 1) * (rows - 1), compared);
    EXPECT_EQ(0, other) << out;
    EXPECT_EQ(0, farOff) << out;
    EXPECT_GT(exact, compared * 98 / 100) << out;
}

TEST_F(BgFillTest, TheBitmapLiesUnderTheNetworkAndIsLeftOutOfDxf)
{
    Window();
    Nodes({{30, 40}, {170, 110}});
    const BGRaster& raster = Fill({0, kRed, kBlue});
    ASSERT_EQ(1, BitMapOutput());
    for (const auto& [x, y] : {std::pair{30, 40}, {170, 110}, {100, 75}, {5, 140}, {195, 3}})
        EXPECT_EQ(uint32_t(raster.CellAt({x, y}).Color), Pixel(x, y)) << x << " " << y;
    // The network draws it first, unless only filtered managers are drawn.
    (void)TakeDrawRecord();
    mNetz->DrawAll(0);
    std::vector<std::string> record = TakeDrawRecord();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(0u, record.front().rfind("BitMapOutput ", 0)) << record.front();
    mNetz->DrawAll(1);
    for (const std::string& line : TakeDrawRecord())
        EXPECT_NE(0u, line.rfind("BitMapOutput", 0)) << line;
    // Nothing while a DXF file is written, nor without a raster.
    xvt_dwin_clear(gDrawWin, 0x00FF00);
    gDxfExportActive = 1;
    EXPECT_EQ(0, BitMapOutput());
    gDxfExportActive = 0;
    EXPECT_EQ(0x00FF00u, Pixel(100, 75));
    FreeBGRaster();
    EXPECT_EQ(0, BitMapOutput());
    EXPECT_TRUE(TakeDrawRecord().empty());
}

TEST_F(BgFillTest, AVeryLargeViewIsFilledWithoutADeepCallStack)
{
    // 3001 x 2251 fine cells: a recursive walk would go thousands of calls
    // deep.
    View(0, 0, 4000, 3000);
    Nodes({{3990, 2990}});
    const BGRaster& raster = Fill({0, 0x336699});
    ASSERT_EQ(3001, raster.RowCells());
    ASSERT_EQ(size_t(3001) * 2251, raster.Cells.size());
    ExpectOneColour(raster, 0x336699);
}

TEST_F(BgFillTest, TheStyleFillsFromItsObjectsColoursAndFollowsNewPositions)
{
    Nodes({{100, 100}, {700, 100}, {400, 500}});
    auto owned = std::make_unique<CBGFillStyle>();
    CBGFillStyle* style = owned.get();
    style->mMngrIndex = 1;
    style->mFlags = STYLE_AUTOSTEPS;
    style->mStepCount = 3;
    style->mStepAttribs = {10, 11, 12};
    ASSERT_EQ(0, style->CStyle::Activate());
    for (int n = 1; n <= 3; ++n)
        style->SetVal(n, float(4 * n - 3));
    ASSERT_EQ(0, gStyleMngr.AppendStyle(std::move(owned)));
    const int entry = gStyleMngr.Count() - 1;
    ASSERT_EQ(0, style->SetAllAttribs());
    EXPECT_EQ(STYLE_ZEROVALUES | STYLE_FILLED, style->mFlags & (STYLE_ZEROVALUES | STYLE_FILLED));
    ASSERT_EQ(4u, style->mObjRGBColor.size());
    // One blended colour per object.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(style->ShadeColorOfObj(n), style->mObjRGBColor[size_t(n)]) << n;
    EXPECT_NE(style->mObjRGBColor[1], style->mObjRGBColor[3]);
    // The objects keep their own drawing attributes.
    EXPECT_EQ(0, StyleAttribsOf(Arr(1).GetObj(1))->ColorRow());
    const BGRaster* raster = BGFillRaster();
    ASSERT_NE(nullptr, raster);
    EXPECT_EQ(3, raster->CellAt({400, 500}).Cand[0].ArrNo);
    char title[256];
    const std::string text = style->GetTitle(title, sizeof title);
    const std::string kind = GetStr1(3471);
    EXPECT_EQ(kind, text.substr(text.size() - kind.size())) << text;

    // After the positions change the raster follows them.
    Node(3)->Pos()->SetDev(400.0, 300.0);
    EXPECT_EQ(0, ResetBgFillCache());
    raster = BGFillRaster();
    ASSERT_NE(nullptr, raster);
    EXPECT_EQ(3, raster->CellAt({400, 300}).Cand[0].ArrNo);

    style->Deactivate(0);
    EXPECT_EQ(nullptr, BGFillRaster());
    EXPECT_TRUE(style->mObjRGBColor.empty());
    gStyleMngr.DeleteEntry(entry);
}

} // namespace
