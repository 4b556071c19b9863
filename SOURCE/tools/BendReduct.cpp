// Bend reduction over the links of one link manager.
#include "SOURCE/tools/BendReduct.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tools/NodeReductText.h"

#include <cmath>

namespace {

CKniObj* NextBend(CKniObj* bend)
{
    return bend ? dynamic_cast<CKniObj*>(bend->Next()) : nullptr;
}

// 1 when t lies strictly inside the window of maxAngle around e, the
// window wrapping through 0 where it must.
bool InWindow(float t, float e, float maxAngle)
{
    float hi = e + maxAngle;
    if (hi > 360)
        hi -= 360;
    float lo = e - maxAngle;
    if (lo < 0)
        lo += 360;
    return lo <= hi ? (lo < t && t < hi) : (t < hi || t > lo);
}

} // namespace

float PseudoAngle(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double sum = std::fabs(dx) + std::fabs(dy);
    const float f = sum == 0 ? 0.0f : float(dy / sum);
    float g = f;
    if (dx < 0)
        g = 2 - f;
    else if (dy < 0)
        g = f + 4;
    return g * 90;
}

CKniReducer::CKniReducer(int linkMngr, float maxDist, float maxAngle)
    : mMaxDist(maxDist), mMaxAngle(maxAngle), mLinks(gNetzMngr ? gNetzMngr->Obj(uint16_t(linkMngr)) : nullptr)
{
    (void)NextStr();
}

int CKniReducer::NextStr()
{
    mCur = nullptr;
    while (mLinks && mNo < mLinks->Count()) {
        auto* link = dynamic_cast<CStrKniObj*>(mLinks->GetObj(++mNo));
        if (link && !link->IsDeleted() && !link->IsStateHidden()) {
            mCur = link;
            return 1;
        }
    }
    return 0;
}

void CKniReducer::Remove(CKniObj* bend)
{
    CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_BEND_REMOVED), bend->TypeName(), int(bend->ArrNo()));
    const int saved = gDontAskDelete;
    gDontAskDelete = 1;
    if (bend->Delete() != 0)
        CurLogPrintf(LOG_ERROR, "%s %d: could not be deleted.\n", bend->TypeName(), int(bend->ArrNo()));
    gDontAskDelete = saved;
    ++mRemoved;
    mCur->InvalidateKnis();
}

int CKniReducer::ReduceStr(int pass)
{
    if (!mCur)
        return 1;
    CWorldPoint q = *mCur->StartPos();
    double x0 = q.WorldX();
    double y0 = q.WorldY();
    float e = -1;
    CKniObj* r = mCur->FirstKni();
    if (!r)
        return 0;
    CKniObj* s = nullptr;
    bool toggle = true;
    const double scale = gWorldView.Scalx;
    while (r || s) {
        const CWorldPoint p = r ? r->mPos : *mCur->EndPos();
        const double x = p.WorldX();
        const double y = p.WorldY();
        CKniObj* n = NextBend(r);
        const double d = q.Dist(p) / scale;
        if (d == 0 && pass == 0) {
            if (s) {
                Remove(s);
                s = nullptr;
            } else if (r) {
                Remove(r);
                r = nullptr;
            }
        } else if (float(d) < mMaxDist) {
            const float t = PseudoAngle(x0, y0, x, y);
            if (e == -1 || (pass == 1 && !toggle)) {
                e = t;
            } else if (!s) {
                InternalError("prevknickpunkt", mCur->ArrNo(), __FILE__, __LINE__);
                return 0;
            } else if (InWindow(t, e, mMaxAngle)) {
                Remove(s);
                s = nullptr;
            } else {
                e = t;
            }
        }
        q = p;
        x0 = x;
        y0 = y;
        s = r;
        r = n;
        toggle = !toggle;
    }
    return 0;
}

int CKniReducer::Run()
{
    mRemoved = 0;
    CKyxObjArr* bends = mCur ? mCur->KniMngr() : nullptr;
    const char* bendName = bends ? bends->Name() : "";
    const long count = mLinks ? mLinks->Count() : 0;
    const bool ownWindow = gStatusWindow == nullptr;
    (void)StatusWinText(1, int(count), GetStr1(TXT_REDUCT_STATUS), bendName);
    CurLogPrintf(LOG_MAIN, "\n\n");
    CurLogPrintf(LOG_MAIN, GetStr1(TXT_REDUCT_STATUS), bendName);
    CurLogPrintf(LOG_MAIN, "\n\n");
    for (long i = 1; mCur; ++i) {
        if (StatusProgress(10, 0, i, count, GetStr1(TXT_REDUCT_PROGRESS), mRemoved, bendName, "", 0))
            break;
        (void)ReduceStr(1);
        (void)ReduceStr(0);
        if (!NextStr())
            break;
    }
    if (ownWindow)
        CloseStatusWin(0);
    (void)SendStatusEmail(GetStr1(TXT_REDUCT_TITLE), 0, nullptr, GetStr2(TXT_REDUCT_RESULT), mRemoved, bendName);
    return 0;
}
