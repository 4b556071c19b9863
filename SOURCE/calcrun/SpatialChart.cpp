// The profile chart: opening its window and building the chart along the
// profile path. The walk goes from node to node; a pipe between two path
// nodes adds its length and places its profile points along it, a valve,
// pump or other link adds no distance, and two nodes that nothing joins
// are set apart by the definition's gap width with a break in every line.
#include "SOURCE/calcrun/SpatialChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/SpatialChartPrivate.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/views/SubWinMgr.h"

#include <cstdio>
#include <cstring>
#include <memory>

using namespace spatialchart;

namespace {

constexpr int kTxtWinTitle = 3991;
constexpr int kTxtMissingPoints = 2942;

// Handles locked and the network's connection list over nodes and pipes
// built for the walk; both undone however the walk ends.
class WalkScope {
public:
    WalkScope()
    {
        LockHandles(1);
        mBuilt = BuildGlobalConList(KNOMNGR, LEIMNGR) == 0;
    }
    ~WalkScope()
    {
        ClearGlobalConList();
        UnLockHandles(1);
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    bool Built() const { return mBuilt; }

private:
    bool mBuilt = false;
};

// The running values of one walk along the path.
class ProfileWalk {
public:
    explicit ProfileWalk(CCoreChart* chart) : mChart(chart) {}
    // 0, or -1 after an assertion.
    int Run();
    int MissingPoints() const { return mMissingPoints; }
    double LastPointX() const { return mLastPointX; }

private:
    int Node(int u, int last, CGraficObjwDB* kno);
    // The link from the previous node to kno: 1 found, 0 a gap, -1 failed.
    int JoinPrevious(int u, CGraficObjwDB* kno);
    CStrObj* ConnectingPipe(int32_t from, int32_t to) const;
    CCoreGraficObj* OtherLink(CGraficObjwDB* a, CGraficObjwDB* b) const;
    int WalkPipe(CStrObj* pipe, int u, double start, double length);
    void CloseLinesOfType(int typ, double at, int u);
    void BreakAllLines(double at);
    int AddPoints(CGraficObjwDB* obj, double at, int gap, int isNode, const NeighbourPipeHeights* heights, int u)
    {
        return AddAllPointsOfObj(mChart, at, mSectionStart, obj, &mLastPointX, &mLastPointSole, gap, isNode,
                                 heights, u);
    }

    CCoreChart* mChart;
    double mX = 0;
    double mTotal = 0;
    double mSectionStart = 0;
    double mLastPointX = 0;
    double mLastPointSole = 0;
    CGraficObjwDB* mPrevKno = nullptr;
    CCoreGraficObj* mPrevLink = nullptr;
    int mGap = 0;
    int mGapBefore = 0;
    int mMissingPoints = 0;
    int mNodeCounter = 0;
};

int ProfileWalk::Run()
{
    const int count = gCurrentZlxlsObjList.Count();
    for (int u = 0; u < count; ++u) {
        const auto id = gCurrentZlxlsObjList.GetClientID(u);
        // An object deleted since it was picked is passed over.
        if (!id || !id->ObjExists())
            continue;
        CGraficObjwDB* obj = id->Obj();
        if (!obj)
            return Fail("theObj", __LINE__);
        const int rc = obj->MngrIndex() == KNOMNGR ? Node(u, u == count - 1, obj)
                                                    : AddPoints(obj, mX, mGap, 0, nullptr, u);
        if (rc != 0)
            return -1;
    }
    return 0;
}

int ProfileWalk::Node(int u, int last, CGraficObjwDB* kno)
{
    mGap = 0;
    if (mPrevKno) {
        const int joined = JoinPrevious(u, kno);
        if (joined < 0)
            return -1;
        // The pipe lines end where the joined stretch ends: at the end of
        // the path, or before the gap.
        if (!joined || last)
            CloseLinesOfType(LEIMNGR, mX, u);
        if (!joined) {
            mTotal += mChart->mChartDef.BreakGap / 1000.0;
            mX = mTotal;
            BreakAllLines(mX);
            mGap = 1;
        }
    }
    NeighbourPipeHeights heights;
    if (GetNeighbourPipeHeights(u, &heights) != 0)
        return -1;
    if (CGraficObjwDB* pnt = ProfilePointOn(kno)) {
        // No slope spans a gap.
        if (mGap)
            mLastPointSole = PointSole(pnt);
        if (AddPoints(pnt, mX, mGap, 0, nullptr, u) != 0)
            return -1;
    } else {
        mMissingPoints = 1;
    }
    mPrevKno = kno;
    ++mNodeCounter;
    if (mGap)
        mLastPointX = mSectionStart = mX;
    // A gap at the second entry or right after another gap is drawn
    // without the gap kind on the node.
    if (mGap && (mGapBefore || u <= 1)) {
        mGap = 0;
        mGapBefore = 1;
    } else {
        mGapBefore = mGap;
    }
    return AddPoints(kno, mX, mGap, 1, &heights, u);
}

int ProfileWalk::JoinPrevious(int u, CGraficObjwDB* kno)
{
    if (mPrevKno->MngrIndex() != KNOMNGR)
        return Fail("lastKno->MngrIndex() == KNOMNGR", __LINE__);
    if (CStrObj* pipe = ConnectingPipe(mPrevKno->ArrNo(), kno->ArrNo())) {
        mPrevLink = pipe;
        CFldRef length("RORL");
        const double km = pipe->dGetFld(length) / 1000.0;
        const double start = mX;
        mTotal += km;
        mX = mTotal;
        return WalkPipe(pipe, u, start, km) == 0 ? 1 : -1;
    }
    CCoreGraficObj* link = OtherLink(mPrevKno, kno);
    if (!link)
        return 0;
    // The chart marks where the first heat exchanger of the path lies.
    if (link->MngrIndex() == WAEMNGR && mChart->mChartDef.NamesOnLines <= 0)
        mChart->mChartDef.NamesOnLines = int16_t(-mNodeCounter);
    return 1;
}

// A pipe of the previous node's entries that is not inactive, leads to
// this node and is not the link the walk came by (a path that returns
// over a parallel pipe takes the other one).
CStrObj* ProfileWalk::ConnectingPipe(int32_t from, int32_t to) const
{
    for (int32_t i = 0; i < gKnoConList.ConCount(from); ++i) {
        auto* pipe = dynamic_cast<CStrObj*>(gKnoConList.ConListGetObj(from, i));
        if (!pipe || pipe->IsInactive() || pipe == mPrevLink)
            continue;
        const int32_t other = pipe->mStart.mKnoNo == from ? pipe->mEnd.mKnoNo : pipe->mStart.mKnoNo;
        if (other == to)
            return pipe;
    }
    return nullptr;
}

// A link of the other link managers, in ascending manager order, joined
// to both nodes.
CCoreGraficObj* ProfileWalk::OtherLink(CGraficObjwDB* a, CGraficObjwDB* b) const
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    CKyxObjArr* pipes = gNetzMngr ? gNetzMngr->Obj(LEIMNGR) : nullptr;
    auto* from = dynamic_cast<CKyxDrawObj*>(a);
    auto* to = dynamic_cast<CKyxDrawObj*>(b);
    if (!nodes || !from || !to)
        return nullptr;
    const int32_t total = gNetzMngr->StrCount(nodes);
    for (int32_t i = (pipes ? pipes->Count() : 0) + 1; i <= total; ++i) {
        auto* link = dynamic_cast<CKyxDrawObj*>(gNetzMngr->GetStr(nodes, i));
        if (link && !link->IsDeleted() && link->IsChildOf(from) && link->IsChildOf(to))
            return link;
    }
    return nullptr;
}

// The pipe's own points at its start, then its profile points along it:
// from the start when the walk follows the pipe's direction, else from
// its end.
int ProfileWalk::WalkPipe(CStrObj* pipe, int u, double start, double length)
{
    if (AddPoints(pipe, start, 0, 0, nullptr, u) != 0)
        return -1;
    const std::vector<CGraficObjwDB*> points = ProfilePointsAlong(pipe);
    if (points.empty())
        mMissingPoints = 1;
    const bool forward = pipe->mStart.mKnoNo == mPrevKno->ArrNo();
    for (size_t i = 0; i < points.size(); ++i) {
        CGraficObjwDB* pnt = forward ? points[i] : points[points.size() - 1 - i];
        const double share = PointOffset(pnt) / 100.0;
        const double at = start + (forward ? share : 1.0 - share) * length;
        if (AddPoints(pnt, at, 0, 0, nullptr, u) != 0)
            return -1;
    }
    return 0;
}

void ProfileWalk::CloseLinesOfType(int typ, double at, int u)
{
    for (int i = 0; i < mChart->mChartCount; ++i)
        if (CChartLine* line = mChart->Line(i); line->mDef.ObjTyp == typ)
            (void)line->AddPoint(float(at), 0, 0, float(u + 1));
}

void ProfileWalk::BreakAllLines(double at)
{
    for (int i = 0; i < mChart->mChartCount; ++i)
        if (CChartLine* line = mChart->Line(i); line->mDef.FldRef.FldNo() > 0)
            (void)line->AddBreak(float(at));
}

// The chart on the window, with the definition's settings, title and axis.
CCoreChart* NewChart(CChartWin* win, const void* defRec)
{
    win->FreeCharts();
    CCoreChart* chart = win->AddChart(std::make_unique<CCoreChart>(win->mWin));
    if (!chart) {
        (void)Fail("myChart = new CCoreChart(theWin->Win())", __LINE__);
        return nullptr;
    }
    char title[256];
    std::snprintf(title, sizeof title, GetStr1(kTxtWinTitle), gNetzMngr ? gNetzMngr->NetName() : "");
    win->SetTitle(title);
    CHARTDEF def{};
    ReadChartDef(static_cast<const uint8_t*>(defRec), def);
    if (!def.Title[0])
        std::memcpy(def.Title, def.Name, sizeof def.Name);
    chart->SetDef(def);
    std::snprintf(chart->mXTitle, sizeof chart->mXTitle, "km");
    chart->mXFormat = "%0.3f";
    return chart;
}

// One chart line per line definition, in their order, with the element
// type and both fields resolved.
int AddDefinedLines(CCoreChart* chart, CChartLineList* lines)
{
    for (int i = 0; lines && i < lines->Count(); ++i) {
        CHARTLINEDEF def;
        ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(i)), def);
        def.ObjTyp = int16_t(GetMngrIndex(def.MngrTag));
        if (def.ObjTyp == 0)
            return Fail("LineDef->ObjTyp", __LINE__);
        (void)def.FldRef.GetFldNo(uint16_t(def.ObjTyp));
        ResolveSecondFld(def);
        auto line = std::make_unique<CChartLine>(def);
        if (chart->AddChart(line.get()) != 0)
            return Fail("myLine = new CChartLine(*LineDef)", __LINE__);
        (void)line.release();
    }
    return 0;
}

// The first profile-point line of the slope closes at the last profile
// point.
void CloseRaiseLine(CCoreChart* chart, double lastPointX)
{
    for (int i = 0; i < chart->mChartCount; ++i) {
        CChartLine* line = chart->Line(i);
        if (line->mDef.ObjTyp == SUPPORTMNGR && IsFld(line->mDef.FldRef, "RAISE")) {
            (void)line->AddPoint(float(lastPointX), 0, 0, 0);
            return;
        }
    }
}

} // namespace

int spatialchart::Fail(const char* what, int line)
{
    AssertFailed(what, kSpatialSrc, line);
    return -1;
}

int OpenSpatialChart()
{
    if (!gSpatialChartCurSettings)
        return Fail("gSpatialChartCurSettings", __LINE__);
    if (gSpatialChartCurSettings->Count() == 0)
        (void)SetSpatialChartDefaults();
    auto* win = dynamic_cast<CChartWin*>(gSubWinMgr.GetSub(SPATIALCHARTWIN, 1));
    if (!win) {
        win = dynamic_cast<CChartWin*>(gSubWinMgr.CreateSub(SPATIALCHARTWIN));
        if (!win)
            return Fail("theWin = new CChartWin(SPATIALCHARTWIN)", __LINE__);
    } else if (win->mIconic || win->mHidden) {
        win->Show();
    }
    return BuildSpatialChart(win, 1);
}

int BuildSpatialChart(CChartWin* win, int warn)
{
    if (!gSpatialChartCurSettings || gSpatialChartCurSettings->Count() < 1)
        return Fail("Def", __LINE__);
    if (!win)
        return Fail("theWin", __LINE__);
    CCoreChart* chart = NewChart(win, gSpatialChartCurSettings->Data(0));
    if (!chart || AddDefinedLines(chart, gSpatialChartCurSettings->Lines(0)) != 0)
        return -1;
    ProfileWalk walk(chart);
    {
        const WalkScope scope;
        if (!scope.Built())
            return Fail("ConList", __LINE__);
        if (walk.Run() != 0) {
            win->InvalidateCharts();
            return -1;
        }
    }
    CloseRaiseLine(chart, walk.LastPointX());
    win->InvalidateCharts();
    RefreshEdiWinsForType(SUPPORTMNGR, 0);
    if (walk.MissingPoints() && warn && gNetzMngr && gNetzMngr->Medium() != 'S')
        MessageDlogTxt(kTxtMissingPoints);
    return 0;
}

void ReverseProfilePath()
{
    const int n = gCurrentZlxlsObjList.mCount;
    for (int i = 0; i < n / 2; ++i) {
        const auto a = gCurrentZlxlsObjList.Entry(i);
        const auto b = gCurrentZlxlsObjList.Entry(n - 1 - i);
        if (a && b) {
            (void)gCurrentZlxlsObjList.SetEntry(i, *b);
            (void)gCurrentZlxlsObjList.SetEntry(n - 1 - i, *a);
        }
    }
}
