// The border of the network: every drawn, free-movable manager collects
// the extent (or the positions) of its objects on the worker pool, and the
// network's border is the union of what they found; pictures count only
// when nothing else is placed.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/loadprof/BorderJobs.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzViews.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/StatusBar.h"

namespace {

constexpr int kTxtBorder = 1559;
constexpr uint16_t kGisCode = 1101;

// Types whose objects make up the border.
bool TakesPartInBorder(const CElementDesc* desc)
{
    return desc && desc->IsFreeMoveable() && !desc->IsPointSrvr() && !desc->IsInLineStrDep() &&
           desc->TypeCode() != kGisCode && !desc->IsDxfChild();
}

// The view position of the world origin: objects there are unplaced.
void OriginInView(double* x, double* y)
{
    WorldToDev(0, 0, x, y, 0);
}

void Include(BorderJobData& acc, double x1, double y1, double x2, double y2)
{
    CWRect r(GSS);
    r.Set(x1, y1, x2, y2, GSS);
    if (acc.found)
        acc.border.Union(r);
    else
        acc.border = r;
    acc.found = 1;
}

// Whether an object is drawn in some view: a node when the node layer pass
// shows it (a bar by its own view test), any other object when it is
// visible by its layer and state. Whether it lies in the current view does
// not matter: the border is that of the whole network, also when the view
// shows only part of it or none of it (as right after opening).
bool DrawnInSomeView(const CKyxDrawObj& obj)
{
    if (const auto* kno = dynamic_cast<const CKnoObj*>(&obj))
        return kno->IsShown() || (kno->HasState(KNOSTATE_SHOWN) && !kno->IsDeleted());
    return obj.IsVisible() != 0;
}

} // namespace

void GetBorderSlice(CZOLVEXThread* job, BorderJobData& acc, int mngr, int32_t first, int32_t last)
{
    CKyxObjArr* arr = gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(mngr)] : nullptr;
    if (!arr || (acc.visibleOnly && IsMngrScaleHidden(mngr)))
        return;
    double ox = 0;
    double oy = 0;
    OriginInView(&ox, &oy);
    for (int32_t i = first; i <= last; ++i) {
        if (job && job->mOwner && job->mOwner->IsAborted())
            return;
        auto* obj = dynamic_cast<CKyxDrawObj*>(arr->GetObj(i));
        if (!obj || (acc.visibleOnly && !DrawnInSomeView(*obj)) || obj->IsDegenerate())
            continue;
        // A power bus drawn as a bar counts by its two end points.
        auto* bus = mngr == KNOMNGR && acc.isElectric ? dynamic_cast<CPwrBusObj*>(obj) : nullptr;
        if (bus && !acc.positionsOnly && bus->IsBar()) {
            (void)ExtendRectByPoint(acc, bus->mPos, ox, oy);
            (void)ExtendRectByPoint(acc, bus->mSecondPos, ox, oy);
            continue;
        }
        // A picture placed by its corner points has no position of its
        // own: it counts by its extent also where positions count.
        auto* placed = dynamic_cast<CFreeMoveObj*>(obj);
        const CWorldPoint* pos = placed ? placed->Pos() : nullptr;
        if (!acc.positionsOnly || (mngr == PICMNGR && !pos)) {
            float r[4];
            obj->Rect(r);
            if (double(r[0]) == float(ox) && double(r[1]) == float(oy))
                continue;
            Include(acc, r[0], r[1], r[2], r[3]);
            continue;
        }
        if (pos)
            (void)ExtendRectByPoint(acc, *pos, ox, oy);
    }
}

void ExtentOfKnoDeps(CWRect& rect)
{
    if (!gNetzMngr)
        return;
    for (int m = 1; m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(m)];
        if (!arr || !arr->Desc() || !arr->Desc()->IsKnoDependent())
            continue;
        for (int32_t i = 1; i <= arr->mCount; ++i) {
            auto* obj = dynamic_cast<CGraficObjwRect*>(arr->GetObj(i));
            if (!obj || !obj->IsShown())
                continue;
            int d[4];
            obj->DevRect(d);
            double x1 = 0;
            double y1 = 0;
            double x2 = 0;
            double y2 = 0;
            DevToWorld(d[0], d[1], &x1, &y1, 0);
            DevToWorld(d[2], d[3], &x2, &y2, 0);
            CWRect r(World);
            r.Set(x1, y1, x2, y2, World);
            if (!rect.Contains(r))
                rect.Union(r);
        }
    }
}

void CNetzManager::GetExtrem()
{
    const double start = GetLocalTimeMs();
    CWRect& border = mNetMngrData->Border;
    border.SetType(GSS);
    border.SetEmpty();
    StatusBarTextId(0, kTxtBorder);
    int found = 0;
    BorderJobData pictures;
    for (int m = 1; m <= mMaxObj; ++m) {
        CKyxObjArr* arr = mObjects[size_t(m)];
        const CElementDesc* desc = arr ? arr->Desc() : nullptr;
        if (!TakesPartInBorder(desc) || arr->mCount == 0 || (m == PICMNGR && found))
            continue;
        BorderJobData data;
        data.positionsOnly = m == LBLMNGR || desc->IsPointClient() ? 1 : 0;
        data.visibleOnly = m == KNOMNGR && !(desc->ViewFlags() & 1) ? 0 : 1;
        data.isElectric = IsElectricMedium(mMedium);
        CGetBorderThread job(int16_t(m), data);
        gMultiThreader.Execute(&job, OBJARR_JOB_FLAGS, &job);
        if (!job.mData.found)
            continue;
        // Pictures give the border only of a network with nothing else
        // placed; they are combined last.
        if (m == PICMNGR) {
            pictures = job.mData;
            continue;
        }
        // The border holds everything drawn: the union of the managers'
        // extents.
        if (found)
            border.Union(job.mData.border);
        else
            border = job.mData.border;
        found = 1;
    }
    if (!found && pictures.found) {
        border = pictures.border;
        found = 1;
    }
    // A network without positions over the online maps is a geographic
    // network over their default region.
    if (!found && gWebOptions.useWebMaps)
        SetDefaultGeoExtent();
    else if (!found)
        border.SetPoint(1, 1, GSS);
    if (gWebOptions.useWebMaps)
        OnlineMapRefresh();
    StatusBarDefault();
    mGetExtremMs = GetLocalTimeMs() - start;
    TraceMsg(1, "CNetzManager::GetExtrem: %lf Millisekunden;\n", mGetExtremMs);
}
