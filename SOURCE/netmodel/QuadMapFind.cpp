// Queries of the spatial index: the nearest pipe to a point, with its
// foot point and segment, and the nearest object (for pipes the nearer end
// node of the nearest pipe). Only the nine cells around the point are
// looked at; a later candidate must be strictly nearer to win.
#include "SOURCE/netmodel/QuadMap.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/loadprof/ProjectFlags.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXQDMAP";
constexpr int kNeighbours = 9;

bool NameGiven(const char* name)
{
    return name && *name;
}

// Whether obj's ID name is name, without regard to case.
bool HasIDName(CCoreGraficObj* obj, const char* name)
{
    auto* withDB = dynamic_cast<CGraficObjwDB*>(obj);
    char own[IDNAME_BUFSIZE] = {};
    return withDB && GetObjIDNameEx(withDB, own, sizeof own, 1) && strcasecmp(own, name) == 0;
}

const CWorldPoint* PosOf(CCoreGraficObj* obj)
{
    auto* placed = dynamic_cast<CFreeMoveObj*>(obj);
    return placed ? placed->Pos() : nullptr;
}

CCoreGraficObj* LinkedNode(const CKnoLink& end)
{
    return end.IsLinked() ? end.TargetObj() : nullptr;
}

bool ScaleMissing()
{
    if (gWorldView.Scalx != 0.0)
        return false;
    InternalError("gWorldView.Scalx != d_f0", 0, kSrc, __LINE__);
    return true;
}

} // namespace

bool CQuadMap::SkipPipe(CStrObj* pipe, const char* name, CKyxDrawObj* exclude, CObjFilter* filter) const
{
    if ((mFlags & QUADMAP_PROJECT) && (pipe->mState & OBJSTATE_LEINOTINPROJECT))
        return true;
    if (filter && !filter->Accept(pipe))
        return true;
    if (exclude && (pipe == exclude || pipe->IsChildOf(exclude)))
        return true;
    if (NameGiven(name) && !HasIDName(pipe, name))
        return true;
    return (mFlags & QUADMAP_CONNECTABLE) && !LeiConnectKno(pipe);
}

bool CQuadMap::DropForNode(CStrObj* pipe, CKyxDrawObj* node) const
{
    if (pipe->IsChildOf(node))
        return true;
    if (mFlags & QUADMAP_NOCONCHECK)
        return false;
    const int32_t nodeNo = node->ArrNo();
    for (const CKnoLink* end : {&pipe->mStart, &pipe->mEnd})
        if (end->mKnoNo > 0 && FindStrBetweenGlobal(end->mKnoNo, nodeNo))
            return true;
    return false;
}

void CQuadMap::TestPipeStraight(CStrObj* pipe, const CWorldPoint& point)
{
    const CWorldPoint* a = pipe->StartPos();
    const CWorldPoint* b = pipe->EndPos();
    if (!a || !b)
        return;
    const double da = a->Dist(point) / gWorldView.Scalx;
    const double db = b->Dist(point) / gWorldView.Scalx;
    const double d = std::min(da, db);
    if (d > Limit() || (mHitObj && d >= mBestDist))
        return;
    ++mMatches;
    mHitPos = da <= db ? *a : *b;
    mBestDist = d;
    mHitSeg = 0;
    mHitObj = pipe;
}

void CQuadMap::TestPipe(CStrObj* pipe, const CWorldPoint& point, CKyxDrawObj* node)
{
    const int32_t segs = StrBendCount(pipe) + 1;
    const double scale = gWorldView.Scalx;
    const double minLen = mMinSegLen * QuadUnitFactor();
    bool nodeChecked = false;
    StrPartGeom rec{};
    // Skipped short parts leave the start where it was, so that they form
    // one straight piece with the next one.
    double startX = 0;
    double startY = 0;
    for (int32_t k = 0; k < segs; ++k) {
        ++mTestedSegs;
        StrPartSelect(&rec, pipe, k, nullptr);
        if (k == 0) {
            startX = rec.mX1d;
            startY = rec.mY1d;
        }
        rec.mX1d = startX;
        rec.mY1d = startY;
        if (mMinSegLen > 0 && k < segs - 1 && std::hypot(rec.mX2d - startX, rec.mY2d - startY) / scale <= minLen) {
            ++mSkippedPoints;
            continue;
        }
        if (rec.mX2d == 0 || rec.mY2d == 0)
            continue;
        StrPartCalcGeom(&rec);
        CWorldPoint foot;
        const double d = StrPartDistToPoint(&rec, point, &foot) / scale;
        startX = rec.mX2d;
        startY = rec.mY2d;
        if (d > Limit() || (mHitObj && d >= mBestDist))
            continue;
        if (node && !nodeChecked) {
            nodeChecked = true;
            if (DropForNode(pipe, node))
                return;
        }
        ++mMatches;
        mHitPos = foot;
        mBestDist = d;
        mHitSeg = k;
        mHitObj = pipe;
    }
}

CKyxDrawObj* CQuadMap::FindNearestStr(const CWorldPoint* point, const char* name, CKyxDrawObj* node,
                                      CKyxDrawObj* exclude, CObjFilter* filter)
{
    if (ScaleMissing() || !CheckPipes(__LINE__))
        return nullptr;
    mBestDist = 1e20;
    mHitObj = nullptr;
    CKyxObjArr* arr = Mngr();
    if (!point || !arr)
        return nullptr;
    ++mTrials;
    const CQuadCell cell = QuadCellOf(point->WorldX(), point->WorldY());
    std::set<CQuadObjKey> candidates;
    for (int n = 0; n < kNeighbours; ++n) {
        const CQuadCell c = QuadNeighbour(cell, n);
        const auto column = mPipeMatrix.find(c.i);
        if (column == mPipeMatrix.end())
            continue;
        const auto entries = column->second.find(c.j);
        if (entries == column->second.end())
            continue;
        for (const CQuadSegEntry& e : entries->second)
            candidates.insert(CQuadObjKey{e.mngr, e.pipe});
    }
    for (const CQuadObjKey& key : candidates) {
        auto* pipe = dynamic_cast<CStrObj*>(arr->GetObj(key.no));
        if (!pipe)
            continue;
        ++mSearches;
        if (SkipPipe(pipe, name, exclude, filter))
            continue;
        if (mFlags & QUADMAP_STRAIGHT)
            TestPipeStraight(pipe, *point);
        else
            TestPipe(pipe, *point, node);
    }
    return mHitObj;
}

CKyxDrawObj* CQuadMap::HitEndNode(CStrObj* pipe)
{
    // A straight-line hit is an end point: 0 or 100 %.
    double percent = 0;
    if (mFlags & QUADMAP_STRAIGHT) {
        const CWorldPoint* a = pipe->StartPos();
        percent = a && !(*a != mHitPos) ? 0 : 100;
    } else {
        percent = pipe->NearestPosPercent(mHitPos, nullptr, nullptr);
        if (percent < 0)
            return nullptr;
    }
    CCoreGraficObj* near = LinkedNode(percent <= 50 ? pipe->mStart : pipe->mEnd);
    CCoreGraficObj* other = LinkedNode(percent <= 50 ? pipe->mEnd : pipe->mStart);
    if ((mFlags & QUADMAP_PROJECT) && near && (near->mState & OBJSTATE_NOTINPROJECT) && other
        && !(other->mState & OBJSTATE_NOTINPROJECT))
        near = other;
    return dynamic_cast<CKyxDrawObj*>(near);
}

bool CQuadMap::SkipObj(CCoreGraficObj* obj, const char* name, CObjFilter* filter) const
{
    if ((mFlags & QUADMAP_PROJECT) && (obj->mState & OBJSTATE_NOTINPROJECT))
        return true;
    if (filter && !filter->Accept(obj))
        return true;
    if (!NameGiven(name))
        return false;
    const int32_t no = obj->ArrNo();
    return GlobalConCount(no) == 0 || !HasIDName(gKnoConList.ConListGetObj(no, 0), name);
}

CKyxDrawObj* CQuadMap::FindNearestObj(const CWorldPoint* point, const char* name, CObjFilter* filter)
{
    mBestDist = 1e20;
    CKyxObjArr* arr = Mngr();
    if (!point || !arr)
        return nullptr;
    if (arr->IsStrek()) {
        auto* pipe = dynamic_cast<CStrObj*>(FindNearestStr(point, name, nullptr, nullptr, filter));
        return pipe ? HitEndNode(pipe) : nullptr;
    }
    if (ScaleMissing())
        return nullptr;
    if (NameGiven(name) && !gConList) {
        InternalError("ConList", 0, kSrc, __LINE__);
        return nullptr;
    }
    ++mTrials;
    const CQuadCell cell = QuadCellOf(point->WorldX(), point->WorldY());
    CKyxDrawObj* hit = nullptr;
    for (int n = 0; n < kNeighbours; ++n) {
        const auto [first, last] = mMatrix.equal_range(QuadCellKey(QuadNeighbour(cell, n)));
        for (auto it = first; it != last; ++it) {
            CCoreGraficObj* obj = arr->GetObj(it->second);
            const CWorldPoint* pos = obj && !SkipObj(obj, name, filter) ? PosOf(obj) : nullptr;
            if (!pos)
                continue;
            const double d = pos->Dist(*point) / gWorldView.Scalx;
            if (d > Limit() || (hit && d >= mBestDist))
                continue;
            hit = dynamic_cast<CKyxDrawObj*>(obj);
            mBestDist = d;
            mHitPos = *pos;
        }
    }
    return hit;
}
