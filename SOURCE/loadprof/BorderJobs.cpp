// The border job of one manager: each clone collects its slice, the
// master unites what the clones found. The repositioning job re-maps the
// positions of its slice with the new world scaling.
#include "SOURCE/loadprof/BorderJobs.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ObjRescale.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/ApplWin.h"

int ExtendRectByPoint(BorderJobData& data, const CWorldPoint& point, double originX, double originY)
{
    if (point.x == originX && point.y == originY)
        return -1;
    CWRect r(GSS);
    r.Set(point.x, point.y, point.x, point.y, GSS);
    if (data.found)
        data.border.Union(r);
    else
        data.border = r;
    data.found = 1;
    return 0;
}

void CGetBorderThread::Run()
{
    GetBorderSlice(this, mData, mMngrIndex, mFirst, mLast);
}

void CGetBorderThread::Merge(CZOLVEXThread* target)
{
    auto* master = dynamic_cast<CGetBorderThread*>(target);
    if (!master || !mData.found)
        return;
    if (master->mData.found)
        master->mData.border.Union(mData.border);
    else
        master->mData.border = mData.border;
    master->mData.found = 1;
}

void CSetNewPositionsThread::Run()
{
    CKyxObjArr* arr = gNetzMngr && mMngrIndex >= 1 && mMngrIndex <= gNetzMngr->mMaxObj
                          ? gNetzMngr->mObjects[size_t(mMngrIndex)]
                          : nullptr;
    if (!arr || !mScale)
        return;
    // The same origin as the world view's chain and the border's transform
    // (the used area of the window), so stored positions stay on the view.
    const CZoomRecord zoom{mScale->Scalx,     mScale->Scaly,
                           mScale->AxisxOff,  mScale->AxisyOff,
                           gApplWin.UseRect.Left(), gApplWin.UseRect.Bottom()};
    for (int32_t i = mFirst; i <= mLast; ++i)
        if (CCoreGraficObj* obj = arr->GetObj(i))
            RescaleObject(obj, zoom);
}
