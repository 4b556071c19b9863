// Links with bends: the chain of bends walked part by part, the cached
// bend count and route rectangle, and the link operations that follow the
// bends: hit tests, lasso, view test, selection, lengths, moves and
// deletion.
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSrc = "KYXSKNI";
// Critical section of the route rectangles.
constexpr int kKniRectSection = 13;
constexpr uint16_t kBendCode = 1010;

} // namespace

CStrKniObj::CStrKniObj(CKyxObjArr* manager) : CStrObj(manager) {}

CStrKniObj::~CStrKniObj() = default;

CKyxObjArr* CStrKniObj::KniMngr()
{
    CKyxObjArr* own = Manager();
    if (!own)
        return nullptr;
    // The bend manager is the parent type of the link's type whose objects
    // are bends.
    if (CElementDesc* desc = own->Desc(); desc && gNetzMngr)
        for (int k = 0; k < desc->ParentCount(); ++k) {
            const int m = desc->Parent(k);
            CKyxObjArr* arr = m >= 1 && m <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(m)] : nullptr;
            if (arr && arr->Typ() == kBendCode)
                return arr;
        }
    CKyxObjArr* child = own->mChildArr;
    return child && child->Typ() == kBendCode ? child : nullptr;
}

CKniObj* CStrKniObj::FirstKni()
{
    if (mFirstKni == 0)
        return nullptr;
    CKyxObjArr* mngr = KniMngr();
    if (!mngr || mFirstKni < 0 || mFirstKni > mngr->Count()) {
        InternalError("mFirstKni <= KniMngr()->Count()", mFirstKni, kSrc, __LINE__);
        return nullptr;
    }
    return AsKni(mngr->GetObj(mFirstKni));
}

int CStrKniObj::CountKnis()
{
    if (mKniCount >= 0)
        return mKniCount;
    mKniCount = 0;
    CKniObj* b = FirstKni();
    if (!b)
        return 0;
    CKyxObjArr* mngr = KniMngr();
    int i = 0;
    for (; b; b = AsKni(b->Next()))
        if (++i > mngr->Count()) {
            // A chain that runs in a circle: the link is taken as one
            // without bends.
            AssertFailed("i <= KniMngr()->Count()", kSrc, __LINE__);
            return 0;
        }
    mKniCount = int16_t(i);
    CalcKniRect();
    return i;
}

void CStrKniObj::InvalidateKnis()
{
    mKniCount = -1;
    mKniFlags &= ~KNIFLAGS_RECTVALID;
}

int CStrKniObj::IsPartVisible(int n, CKniObj* start)
{
    if (start && start->IsInactive())
        return 0;
    if (n == 0 && !mStart.IsLinked())
        return 0;
    if (n == CountKnis() && !mEnd.IsLinked())
        return 0;
    return 1;
}

void CStrKniObj::CalcKniRect()
{
    CCritSectLock lock(kKniRectSection);
    mKniRect.reset();
    CWRect r(GSS);
    r.SetEmpty();
    if (mStart.IsLinked())
        if (const CWorldPoint* p = StartPos(0))
            r.IncludePointObj(*p);
    if (mEnd.IsLinked())
        if (const CWorldPoint* p = EndPos(0))
            r.IncludePointObj(*p);
    const CWRect ends = r;
    CKyxObjArr* mngr = KniMngr();
    int32_t steps = 0;
    for (CKniObj* b = FirstKni(); b && mngr && ++steps <= mngr->Count(); b = AsKni(b->Next()))
        if (!b->IsInactive())
            r.IncludePointObj(b->mPos);
    if (!ends.Contains(r))
        mKniRect = std::make_unique<CWRect>(r);
    mKniFlags |= KNIFLAGS_RECTVALID;
}

int CStrKniObj::RefreshKnis()
{
    for (CKniIter it(this); it.More(); it.Next())
        if (CKniObj* b = it.Bend())
            b->RecordChanged(0);
    InvalidateKnis();
    return 0;
}

CWorldPoint* CStrKniObj::EndDrawPos()
{
    if (mEnd.IsLinked())
        return EndPos(2);
    CWorldPoint* own = EndPos(1);
    if (FirstKni() && own && own->x == 0 && own->y == 0)
        return BeforeEndPos();
    return own;
}

CWorldPoint* CStrKniObj::StartDrawPos()
{
    if (mStart.IsLinked())
        return StartPos(2);
    CWorldPoint* own = StartPos(1);
    if (FirstKni() && own && own->x == 0 && own->y == 0)
        return AfterStartPos();
    return own;
}

int CStrKniObj::CleanUp()
{
    mKniRect.reset();
    return CStrObj::CleanUp();
}

CWorldPoint* CStrKniObj::BeforeEndPos()
{
    CKniObj* first = FirstKni();
    if (!first)
        return StartPos(0);
    CKniObj* lastActive = nullptr;
    CKyxObjArr* mngr = KniMngr();
    int32_t steps = 0;
    for (CKniObj* b = first; b && ++steps <= mngr->Count(); b = AsKni(b->Next()))
        if (!b->IsInactive())
            lastActive = b;
    return lastActive ? &lastActive->mPos : &first->mPos;
}

CWorldPoint* CStrKniObj::AfterStartPos()
{
    CKniObj* first = FirstKni();
    return first ? &first->mPos : EndPos(0);
}

double CStrKniObj::Length(int n, int noHeight)
{
    if (!FirstKni())
        return CStrObj::Length(n, noHeight);
    const CWorldPoint* start = StartPos(0);
    const CWorldPoint* end = EndPos(0);
    if (!mStart.IsLinked() || !mEnd.IsLinked() || !start || !end)
        return 0;
    const double sx = gWorldView.Scalx != 0 ? gWorldView.Scalx : 1;
    const double sy = gWorldView.Scaly != 0 ? gWorldView.Scaly : 1;
    double sum = 0;
    CWorldPoint p = *start;
    const auto add = [&](const CWorldPoint& b) {
        sum += std::hypot((b.x - p.x) / sx, (b.y - p.y) / sy);
        p = b;
    };
    CKyxObjArr* mngr = KniMngr();
    int32_t steps = 0;
    for (CKniObj* b = FirstKni(); b && ++steps <= mngr->Count(); b = AsKni(b->Next()))
        if (!b->IsInactive())
            add(b->mPos);
    add(*end);
    if (!(gNetzMngr && gNetzMngr->mLengthInMetres))
        sum *= 1000.0;
    double ha = 0;
    double hb = 0;
    if (!noHeight && GetHeights(&ha, &hb) == 0 && ha != 0 && hb != 0)
        sum = std::sqrt(sum * sum + (ha - hb) * (ha - hb));
    return sum;
}

int CStrKniObj::IsInView()
{
    if (!(mKniFlags & KNIFLAGS_RECTVALID))
        CalcKniRect();
    return CStrObj::IsInView();
}

float* CStrKniObj::CalcRect(float* out)
{
    if (!(mKniFlags & KNIFLAGS_RECTVALID))
        CalcKniRect();
    CCritSectLock lock(kKniRectSection);
    if (!mKniRect)
        return CStrObj::CalcRect(out);
    out[0] = float(mKniRect->x1);
    out[1] = float(mKniRect->y1);
    out[2] = float(mKniRect->x2);
    out[3] = float(mKniRect->y2);
    return out;
}

CKniIter::CKniIter(CStrKniObj* link)
{
    mCount = link ? link->CountKnis() : 0;
    mNext = link && mCount > 0 ? link->FirstKni() : nullptr;
}

void CKniIter::Next()
{
    ++mIndex;
    mCurrent = mNext;
    mNext = mCurrent ? AsKni(mCurrent->Next()) : nullptr;
}
