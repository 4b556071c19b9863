// The Helmert point list: collecting pairs and starting the fit.
#include "SOURCE/objects/HelmPointList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/maps/HelmertFit.h"

#include <cmath>

int CHelmPointList::AddHelmPair(const CWorldPoint& src, const CWorldPoint& dst)
{
    if (mPntCount >= MAX_HELM_POINTS - 1) {
        InternalError("pntcount < MAX_HELM_POINTS", mPntCount, __FILE__, __LINE__);
        return -1;
    }
    ++mPntCount;
    mSrc[mPntCount] = {src.WorldX(), src.WorldY()};
    mDst[mPntCount] = {dst.WorldX(), dst.WorldY()};
    return 0;
}

int CHelmPointList::ComputeHelmert()
{
    if (mPntCount < 2) {
        MessageDlogTxt(TXT_HELM_TOO_FEW_PAIRS);
        return -1;
    }
    using Step = int (*)(CHelmPointList&);
    for (Step step : {HelmertCentroids, HelmertParameters, HelmertResiduals}) {
        if (const int error = step(*this))
            return error;
    }
    // A fit without scale is degenerate; a quarter turn (a = 0) is not.
    if (std::hypot(double(mTrans.mA), double(mTrans.mB)) < 1e-6) {
        MessageDlogTxt(TXT_HELM_NO_SCALE);
        return -1;
    }
    return 0;
}
