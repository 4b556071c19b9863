// The chart window's construction and its answers while it has no charts,
// the result-table manager of an element type, and the chart marker sizes
// that are not held yet.
#include "tests/objects/ObjectsFixture.h"

#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/conflists/ChartDefList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ChartServices = ObjectsFixture;

TEST_F(ChartServices, ChartWindowsOfTheThreeTypes)
{
    for (const int type : {OPTICHARTWIN, SPATIALCHARTWIN, TIMECHARTWIN}) {
        CChartWin win(type);
        EXPECT_EQ(win.WinType(), type);
        EXPECT_EQ(win.mKind, W_DOC);
        EXPECT_EQ(win.mFlags, 131);
        EXPECT_EQ(win.mCursor, 0);
        EXPECT_STREQ(win.Title(), "Diagramm");
        EXPECT_EQ(win.mChartCount, 0);
        // No control has a hint, and no object can be dropped on it yet.
        EXPECT_EQ(win.ShowCtlHint(1, PNT{5, 5}), 0);
        EXPECT_EQ(win.MoveObjTo(nullptr, NULL_WIN, PNT{5, 5}, 0), 0);
        EXPECT_EQ(win.MoveObjTo(nullptr, NULL_WIN, PNT{5, 5}, 1), 0);
    }
    CloseTraceFile();
    EXPECT_NE(TraceText().find("CChartWin::MoveObjTo: the object is not added"), std::string::npos);
}

TEST_F(ChartServices, ManagerOfAnElementTypesResultTable)
{
    Build();
    const struct {
        int typ;
        int mngr;
    } cases[] = {{1, 63}, {2, 64}, {5, 71}, {4, 94}, {34, 99}, {8, 0}, {0, 0}, {-1, 0}, {63, 0}, {9999, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetMngrNoOfTyp(c.typ), c.mngr) << c.typ;
    CloseTraceFile();
    EXPECT_EQ(TraceText().find("i >= 0 && i < mCount"), std::string::npos) << "no lookup out of range";
}

TEST_F(ChartServices, WithoutElementManagerNoTypeHasOne)
{
    EXPECT_EQ(GetMngrNoOfTyp(1), 0);
}

TEST_F(ChartServices, MarkerArmsAreNotHeldYet)
{
    int arms[2] = {7, 7};
    EXPECT_EQ(GetChartMarkerArms(arms, 3), -1);
    EXPECT_EQ(arms[0], 0);
    EXPECT_EQ(arms[1], 0);
    CloseTraceFile();
    EXPECT_NE(TraceText().find("GetChartMarkerArms: size 3: the chart marker sizes are not available yet"),
              std::string::npos);
}

} // namespace
