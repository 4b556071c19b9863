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
        EXPECT_EQ(win.mCurLine, 0);
        EXPECT_EQ(win.mHScroll, NULL_WIN);
        // The panel's controls have their hints, others none; no object
        // is no pick.
        const struct {
            int ctl;
            int text;
        } hints[] = {{50, 1931}, {51, 1932}, {53, 1933}, {55, 1934}, {56, 1934}, {57, 1935}, {58, 1935}, {59, 1936},
                     {60, 1937}, {71, 1938}, {72, 1939}, {73, 1940}, {83, 1941}, {81, 1942}, {82, 1943}, {80, 1944},
                     {1, 0},     {10, 0},    {20, 0}};
        for (const auto& h : hints)
            EXPECT_EQ(win.ShowCtlHint(h.ctl, PNT{5, 5}), h.text) << h.ctl;
        EXPECT_EQ(win.MoveObjTo(nullptr, NULL_WIN, PNT{5, 5}, 0), 0);
        EXPECT_EQ(win.MoveObjTo(nullptr, NULL_WIN, PNT{5, 5}, 1), 0);
        // Chart numbers outside the charts held are assertions.
        EXPECT_EQ(win.Chart(0), nullptr);
        EXPECT_EQ(win.AddChart(nullptr), nullptr);
    }
    CloseTraceFile();
    EXPECT_NE(TraceText().find("No >= 0 && No < mChartCount"), std::string::npos);
    EXPECT_NE(TraceText().find("newChart"), std::string::npos);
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
