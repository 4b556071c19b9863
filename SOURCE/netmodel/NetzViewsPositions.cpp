// Keeping the objects consistent with the view: a new world scaling is
// applied to every stored position, and after a zoom or scroll the
// visibility of every manager is recomputed in the order in which the
// managers depend on each other (stations, links, nodes, the rest). Both
// run their per-manager work on the worker pool.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/loadprof/BorderJobs.h"
#include "SOURCE/netfiles/ProjectStates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/ImageLoadThread.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/styles/AreaCaches.h"
#include "SOURCE/tools/HeightInterpolation.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"

namespace {

constexpr int kTxtPositions = 1555;
constexpr int kTxtLinkVisibles = 1556;
constexpr int kTxtLinkVisiblesAgain = 1557;
constexpr int kTxtOtherVisibles = 1558;

void TraceWorldView()
{
    TraceMsg(2, "gWorldView.AxisxOff = %f\n", gWorldView.AxisxOff);
    TraceMsg(2, "gWorldView.AxisyOff = %f\n", gWorldView.AxisyOff);
    TraceMsg(2, "gWorldView.Scalx = %f\n", gWorldView.Scalx);
    TraceMsg(2, "gWorldView.Scaly = %f\n", gWorldView.Scaly);
}

void TraceNewPositions(const CViewTransform& addScale, int line)
{
    TraceMsg(2, "================================\n");
    TraceMsg(2, "Trace %3d, %s, %d\n", 0, __FILE__, line);
    TraceMsg(2, "addScale.AxisxOff = %f\n", addScale.AxisxOff);
    TraceMsg(2, "addScale.AxisyOff = %f\n", addScale.AxisyOff);
    TraceMsg(2, "addScale.Scalx = %f\n", addScale.Scalx);
    TraceMsg(2, "addScale.Scaly = %f\n", addScale.Scaly);
    TraceMsg(2, "gApplWin.UseRect.Left() = %f\n", gApplWin.UseRect.Left());
    TraceMsg(2, "gApplWin.UseRect.Bottom() = %f\n", gApplWin.UseRect.Bottom());
    TraceWorldView();
}

// Every scale must be nonzero and the additional factors not negative;
// each violated condition is reported.
bool ScalesValid(const CViewTransform& addScale)
{
    bool valid = true;
    const auto check = [&valid](bool ok, const char* expression, int line) {
        if (!ok) {
            AssertFailed(expression, __FILE__, line);
            valid = false;
        }
    };
    check(gWorldView.Scalx != 0, "gWorldView.Scalx != d_f0", __LINE__);
    check(gWorldView.Scaly != 0, "gWorldView.Scaly != d_f0", __LINE__);
    check(addScale.Scalx != 0, "addScale.Scalx != d_f0", __LINE__);
    check(addScale.Scaly != 0, "addScale.Scaly != d_f0", __LINE__);
    check(addScale.Scalx >= 0, "addScale.Scalx >= d_f0", __LINE__);
    check(addScale.Scaly >= 0, "addScale.Scaly >= d_f0", __LINE__);
    return valid;
}

bool IsLinkMngr(const CKyxObjArr* arr)
{
    return arr && arr->Desc() && arr->Desc()->IsStrek();
}

// Every link manager computes the visibility of its links.
void LinkVisibles(CNetzManager& net)
{
    for (int m = 1; m <= net.mMaxObj; ++m)
        if (IsLinkMngr(net.mObjects[size_t(m)]))
            net.mObjects[size_t(m)]->SetVisibles(0, 0);
}

// Every manager of node-dependent objects computes their visibility.
void KnoDependentVisibles(CNetzManager& net)
{
    for (int m = 1; m <= net.mMaxObj; ++m) {
        CKyxObjArr* arr = net.mObjects[size_t(m)];
        if (arr && arr->Desc() && arr->Desc()->IsKnoDependent())
            arr->SetVisibles(0, 0);
    }
}

// The node manager m (1 or 37), or null.
CKnoArr* KnoMngr(CNetzManager& net, int m)
{
    return m <= net.mMaxObj ? dynamic_cast<CKnoArr*>(net.mObjects[size_t(m)]) : nullptr;
}

// Loads the pictures the new view shows.
void ReloadPictures(CKyxObjArr* arr)
{
    const double start = GetLocalTimeMs();
    auto* pics = dynamic_cast<CPicArr*>(arr);
    if (!pics || pics->mCount == 0) {
        TraceMsg(1, "((CPicArr*)gNetzMngr->Obj(PICMNGR))->StorageMngr skipped...\n");
        return;
    }
    pics->LoadPictures();
    TraceMsg(1, "Bilder nachlesen %lf Millisekunden;\n", GetLocalTimeMs() - start);
}

} // namespace

void CNetzManager::SetNewPositions(const CViewTransform& addScale)
{
    if (!ScalesValid(addScale))
        return;
    const double start = GetLocalTimeMs();
    StatusBarTextId(0, kTxtPositions);
    if (gTraceLevel > 1)
        TraceNewPositions(addScale, __LINE__);
    for (int m = 1; m <= mMaxObj; ++m) {
        CKyxObjArr* arr = mObjects[size_t(m)];
        if (!arr || arr->mCount == 0 || (arr->Desc() && arr->Desc()->IsPointClient()))
            continue;
        CSetNewPositionsThread job(int16_t(m), &addScale);
        gMultiThreader.Execute(&job, OBJARR_JOB_FLAGS, &job);
    }
    if (gTraceLevel > 1)
        TraceWorldView();
    gWorldView.Chain(addScale);
    mNetMngrData->Border.Transform(addScale);
    ResetStrPartCache();
    if (gTraceLevel > 1)
        TraceWorldView();
    // The overlays computed for the old view and the recorded picture of
    // the window are dropped unless the picture is being recorded right
    // now.
    if (!gRecordingPicture) {
        ResetHeightInterpolation();
        ResetVoronoiCache();
        ResetBgFillCache();
        FreePictCache();
    }
    mSetNewPositionsMs = GetLocalTimeMs() - start;
    TraceMsg(1, "CNetzManager::SetNewPositions: %lf Millisekunden;\n", mSetNewPositionsMs);
}

void CNetzManager::StartAutoScaleLayers()
{
    const int updateLayerWin = mNetMngrData->ProjectMap().TakeLayerWinUpdate();
    for (int m = 1; m < mMaxObj; ++m) {
        CKyxObjArr* arr = mObjects[size_t(m)];
        if (!arr || arr->mCount == 0 || !arr->DataInMem() || !HasLayerFld(m))
            continue;
        CSetAutoScaleLayersThread job{int16_t(m)};
        gMultiThreader.Execute(&job, OBJARR_JOB_FLAGS, &job);
    }
    if (updateLayerWin)
        UpdateLayerWin();
}

void CNetzManager::SetVisibles()
{
    const double start = GetLocalTimeMs();
    CalcViewTransform();
    // The projects' derived states at this view come first: the scale jobs
    // of the types take over their effective flags.
    mNetMngrData->ProjectMap().UpdateStati();
    StartAutoScaleLayers();
    for (int m : {KNOMNGR, HKNOMNGR})
        if (CKnoArr* kno = KnoMngr(*this, m))
            kno->SetKnoEbenen();
    if (STATIONMNGR <= mMaxObj && mObjects[STATIONMNGR])
        mObjects[STATIONMNGR]->SetVisibles(0, 0);
    StatusBarTextId(0, kTxtLinkVisibles);
    LinkVisibles(*this);
    for (int m : {KNOMNGR, HKNOMNGR})
        if (m <= mMaxObj && mObjects[size_t(m)])
            mObjects[size_t(m)]->SetVisibles(0, 0);
    // Links drawn in a second pass see the nodes' visibility only now.
    if (gViewSecondPass) {
        gViewSecondPass = 0;
        StatusBarTextId(0, kTxtLinkVisiblesAgain);
        LinkVisibles(*this);
        gViewSecondPass = 1;
        ResetStrPartCache();
    }
    StatusBarTextId(0, kTxtOtherVisibles);
    for (int m = 1; m <= mMaxObj; ++m) {
        CKyxObjArr* arr = mObjects[size_t(m)];
        if (!arr || m == KNOMNGR || m == HKNOMNGR || m == STATIONMNGR || IsLinkMngr(arr) ||
            (arr->Desc() && arr->Desc()->IsPointSrvr()))
            continue;
        arr->SetVisibles(0, 0);
    }
    for (int m : {KNOMNGR, HKNOMNGR})
        if (CKnoArr* kno = KnoMngr(*this, m))
            kno->SetKnotenSizes();
    // Node-dependent objects show by their node's display class, which the
    // size pass has only now set for this view.
    KnoDependentVisibles(*this);
    mSetVisiblesMs = GetLocalTimeMs() - start;
    TraceMsg(1, "CNetzManager::SetVisibles(): %lf Millisekunden;\n", mSetVisiblesMs);
    if (!gNoPictureReload)
        ReloadPictures(PICMNGR <= mMaxObj ? mObjects[PICMNGR] : nullptr);
    PixRect win;
    gApplWin.WinRect.GetPixRect(&win);
    const int rect[4] = {int(win.left), int(win.bottom), int(win.right), int(win.top)};
    InvalidateGrafWinRect(rect);
    gSubWinMgr.UpdateSubs(LEGENDWIN);
}

