// Objects inside a pipe: the offset along the pipe from the position and
// the position from the offset, reading both from the record, placing a
// new object, following the pipe when it changes, what the object depends
// on, and its symbol geometry on its part of the pipe.
#include "SOURCE/elements/OnStr.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSrc = "KYXONSTR";
constexpr int16_t kHConCode = 1035;
constexpr int kMaxDependDepth = 12;
// A position moved onto the changed pipe nearer than this (pixels) stays
// on the line; farther away the object keeps its distance from the start.
constexpr double kFollowLineDist = 10.0;
// Clip mode of the part records here: the device range, so that objects
// outside the window keep their place.
constexpr int kClipDevice = 1;

// The point at fraction r of the part bound in rec.
CWorldPoint PointOnPart(const StrPartGeom& rec, double r)
{
    return CWorldPoint(rec.mX1d + r * (rec.mX2d - rec.mX1d), rec.mY1d + r * (rec.mY2d - rec.mY1d));
}

// Binds rec to part of pipe (with bends), cut at the nodes when asked.
void BindBendPart(StrPartGeom* rec, CStrObj* pipe, int part, int withEnds)
{
    if (withEnds) {
        StrPartSetClipped(rec, pipe, part, kClipDevice, nullptr);
        return;
    }
    StrPartSelect(rec, pipe, part, nullptr);
    StrPartCalcGeom(rec);
    StrPartFinish(rec, pipe, kClipDevice);
}

// Binds rec to a pipe without bends as one part, shifted when parallel.
void BindWholePipe(StrPartGeom* rec, CStrObj* pipe, int withEnds)
{
    rec->mPart = 0;
    StrPartSetEnds(rec, pipe);
    if (withEnds)
        StrPartClipToNodes(rec, pipe);
    if (pipe->ParallelNo() != 0 && !pipe->mStart.KnoIsBar() && !pipe->mEnd.KnoIsBar())
        StrPartParallelOffset(rec, pipe, pipe->ParallelNo());
    StrPartFinish(rec, pipe, kClipDevice);
    rec->mCached = nullptr;
}

} // namespace

int gInLineDragging = 0;

StrPartGeom& InLineWorkRec(StrPartGeom& local)
{
    return IsApplThread() ? SharedStrPartGeom() : local;
}

CStrObj* InLinePipe(CInLineStrDepObj* obj)
{
    return obj && obj->mLeiNo > 0 ? dynamic_cast<CStrObj*>(obj->Lei()) : nullptr;
}

namespace {

// Whether the pipe is known with both of its end nodes: only then has it
// a route that objects can be placed on.
bool HasEnds(CStrObj* pipe)
{
    return pipe && pipe->mStart.IsLinked() && pipe->mEnd.IsLinked();
}

} // namespace

int GetPointAtStrPos(CWorldPoint* out, CStrObj* pipe, float percent, int withEnds)
{
    if (!out || !pipe)
        return -1;
    StrPartGeom local{};
    StrPartGeom& rec = InLineWorkRec(local);
    double r = percent / 100.0;
    if (StrBendCount(pipe) > 0) {
        float lo = 0, hi = 0;
        const int part = StrPartAtPercent(pipe, percent, &lo, &hi);
        rec.mCached = nullptr;
        BindBendPart(&rec, pipe, part, withEnds);
        rec.mPart = part;
        r = hi == lo ? (percent - lo) / 100.0 : (percent - lo) / double(hi - lo);
    } else {
        BindWholePipe(&rec, pipe, withEnds);
    }
    *out = PointOnPart(rec, r);
    return 0;
}

CWorldPoint CInLineStrDepObj::PointAtOffset(float percent)
{
    CWorldPoint p = mPos;
    GetPointAtStrPos(&p, InLinePipe(this), percent, 0);
    return p;
}

float CInLineStrDepObj::UpdateOffset()
{
    CStrObj* pipe = InLinePipe(this);
    if (!pipe)
        return mOffset;
    StrPartGeom local{};
    StrPartGeom& rec = InLineWorkRec(local);
    rec.mCached = nullptr;
    CWorldPoint foot;
    int part = 0;
    mOffset = float(StrPartNearestPos(&rec, pipe, mPos, &part, &foot));
    mPartNo = part;
    const double length = pipe->Length(0, 1);
    const double m = mOffset <= 50 ? mOffset : 100 - mOffset;
    const double d = m / 100 * length;
    if (Typ() == kHConCode || !(gSize.MinOffsetOnStr > d)) {
        mPos = foot;
        return mOffset;
    }
    // Too near an end: the minimum distance from it, at most the middle (a
    // pipe without length has only its middle).
    float newOff = length > 0 ? std::min(float(gSize.MinOffsetOnStr / length * 100), 50.0f) : 50.0f;
    if (!(newOff > 0)) {
        InternalError("newOff > 0.", int32_t(100 * mOffset), kSrc, __LINE__);
        return mOffset;
    }
    if (!(newOff <= 100)) {
        InternalError("newOff <= 100.", int32_t(100 * mOffset), kSrc, __LINE__);
        return mOffset;
    }
    if (mOffset > 50)
        newOff = 100 - newOff;
    mOffset = newOff;
    if (!(mOffset > 0) || !(mOffset <= 100)) {
        AssertFailed(mOffset > 0 ? "mxyOff <= 100." : "mxyOff > 0.", kSrc, __LINE__);
        return mOffset;
    }
    mPos = PointAtOffset(mOffset);
    rec.mCached = nullptr;
    StrPartNearestPos(&rec, pipe, mPos, &part, &foot);
    mPartNo = part;
    return mOffset;
}

void CInLineStrDepObj::PreparePart(StrPartGeom* rec)
{
    if (!rec) {
        AssertFailed("theMap", kSrc, __LINE__);
        return;
    }
    if (gApplState.ReadingNetz && mPos.IsNull() && mOffset != 0)
        mPos = PointAtOffset(mOffset);
    if (mPartNo == -1)
        UpdateOffset();
    CStrObj* pipe = InLinePipe(this);
    if (!pipe)
        return;
    const int part = std::max(0, int(mPartNo));
    rec->mCached = nullptr;
    StrPartSetClipped(rec, pipe, part, kClipDevice, nullptr);
    if (rec->mLen < 2) {
        // Cut at the node symbols hardly anything is left: the whole part.
        if (StrBendCount(pipe) > 0)
            BindBendPart(rec, pipe, part, 0);
        else
            BindWholePipe(rec, pipe, 0);
    }
    rec->mPart = part;
}

float CInLineStrDepObj::SymbolHalfLen(StrPartGeom* rec)
{
    if (!rec) {
        AssertFailed("theMap", kSrc, __LINE__);
        return 1;
    }
    if (!InLinePipe(this))
        return StrFittingSymbolSize();
    const float nominal = float(rec->mSymSize);
    if (gOptnGraf.DontShrinkHys)
        return nominal;
    const float toStart = float(std::hypot(mPos.x - rec->mX1d, mPos.y - rec->mY1d));
    const float toEnd = float(std::hypot(mPos.x - rec->mX2d, mPos.y - rec->mY2d));
    return std::min({toStart, toEnd, nominal});
}

void CInLineStrDepObj::CalcDrawGeom(StrPartGeom* rec)
{
    if (!rec) {
        AssertFailed("theMap", kSrc, __LINE__);
        return;
    }
    PreparePart(rec);
    const bool onPipe = InLinePipe(this) != nullptr;
    CWorldPoint c = mPos;
    if (onPipe)
        StrPartClampPoint(rec, &c);
    mDrawX = DevInt(c.x);
    mDrawY = DevInt(c.y);
    const float half = SymbolHalfLen(rec);
    if (!onPipe) {
        mHalfDY = 0;
        mHalfDX = DevInt(half);
        return;
    }
    mHalfDY = DevInt(float(half * rec->mUy));
    mHalfDX = DevInt(float(half * rec->mUx));
}

int CInLineStrDepObj::DrawGeom(int* x, int* y, int* halfDy, int* halfDx)
{
    CalcDrawGeom(&SharedStrPartGeom());
    if (x)
        *x = mDrawX;
    if (y)
        *y = mDrawY;
    if (halfDy)
        *halfDy = mHalfDY;
    if (halfDx)
        *halfDx = mHalfDX;
    return mHalfDX;
}

void CInLineStrDepObj::ReadFromDB(CDbObj* db)
{
    CStrDepObj::ReadFromDB(db);
    if (ParentUnread())
        return;
    CStrObj* pipe = InLinePipe(this);
    // A pipe read without its end nodes has no route yet: the stored place
    // is kept until PlaceOnLinkedPipe, with no length remembered.
    const bool routed = HasEnds(pipe);
    mLeiLen = routed ? float(pipe->Length(0, 1)) : 0.0f;
    CDbObj* table = db ? db : (HasDB() ? static_cast<CDbObj*>(DB()) : nullptr);
    const int16_t offCol = TableCol(table, "OFFSET");
    if (offCol <= 0 || !mPos.IsNull()) {
        if (routed || !pipe)
            UpdateOffset();
    } else {
        mOffset = float(table->GetDouble(offCol));
        mPartNo = -1;
        // Without a route a negative offset stays a distance for later.
        if (mOffset < 0 && (routed || !pipe)) {
            // A distance from the start in length units.
            if (mLeiLen > 0) {
                mOffset = std::min(100.0f, -mOffset / mLeiLen * 100);
            } else {
                mOffset = 50;
                CurLogPrintf(LOG_ERROR, "%s %d: its pipe has no length; placed in its middle.\n", TypeName(),
                             int(OwnNo()));
            }
        }
        if (routed)
            mPos = PointAtOffset(mOffset);
    }
    InsertInLei(0);
}

int CInLineStrDepObj::NewMouseDown(const CWorldPoint* pos)
{
    if (CStrDepObj::NewMouseDown(pos) != 0)
        return -1;
    mPartNo = SharedStrPartGeom().mPart;
    return 0;
}

int CInLineStrDepObj::NewMouseMove(const CWorldPoint* pos)
{
    if (!pos)
        return -1;
    CWorldPoint p = *pos;
    if (gOptnGraf.Grid)
        p.SnapToGrid();
    CStrObj* pipe = InLinePipe(this);
    if (pipe) {
        StrPartGeom& rec = SharedStrPartGeom();
        if (mPartNo >= 0) {
            rec.mCached = nullptr;
            StrPartSetClipped(&rec, pipe, mPartNo, kClipDevice, nullptr);
        }
        StrPartClampPoint(&rec, &p);
    }
    mPos = p;
    mLeiLen = pipe ? float(pipe->Length(0, 1)) : 0.0f;
    UpdateOffset();
    const CWorldPoint placed = mPos;
    if (CStrDepObj::NewMouseMove(&placed) != 0)
        return -1;
    // The stored offset goes with the new position: a table without
    // coordinate columns places the object by it when its record is read
    // again.
    if (const int16_t col = ObjCol(this, "OFFSET"); col > 0 && pipe)
        SetFloat(col, mOffset);
    gInLineDragging = 0;
    return 0;
}

int CInLineStrDepObj::AttachToLei(CStrObj* theLei)
{
    if (theLei) {
        int part = 0;
        mOffset = theLei->NearestPosPercent(mPos, &part, nullptr);
        mPartNo = part;
        mLeiLen = float(theLei->Length(0, 1));
    }
    return CStrDepObj::AttachToLei(theLei);
}

void CInLineStrDepObj::Reconnect()
{
    CStrObj* pipe = InLinePipe(this);
    if (pipe) {
        StrPartGeom& rec = SharedStrPartGeom();
        rec.mCached = nullptr;
        int part = 0;
        StrPartNearestPos(&rec, pipe, mPos, &part, nullptr);
        mPartNo = part;
        PreparePart(&rec);
        CWorldPoint onLine = mPos;
        StrPartClampPoint(&rec, &onLine);
        if (onLine.Dist(mPos) < kFollowLineDist) {
            mPos = onLine;
            UpdateOffset();
        } else if (const double length = pipe->Length(0, 1); length != 0) {
            // Far from the new line: the same distance from the start; an
            // object that knows no earlier length keeps its offset.
            if (mLeiLen > 0)
                mOffset = std::min(100.0f, float(mOffset * mLeiLen / length));
            mLeiLen = float(length);
            mPos = PointAtOffset(mOffset);
            mPartNo = SharedStrPartGeom().mPart;
        }
    }
    // The stored offset goes with the position, so that the record never
    // holds two places.
    if (const int16_t col = ObjCol(this, "OFFSET"); col > 0 && pipe)
        SetFloat(col, mOffset);
    if (StorePos(0) < 0)
        CurLogPrintf(LOG_ERROR, "%s %d: the new position was not written.\n", TypeName(), int(OwnNo()));
    if (HasDB())
        EdiRecordChanged(MngrIndex(), RecNo());
    IsInView();
}

int CInLineStrDepObj::DependsOn(CKyxDrawObj* other, int depth)
{
    if (depth > kMaxDependDepth || ParentUnread() || !other)
        return 0;
    CStrObj* pipe = InLinePipe(this);
    if (!pipe)
        return 0;
    auto* bend = dynamic_cast<CKniObj*>(other);
    const bool ownBend = bend && bend->Lei() == pipe;
    if (other != pipe && !ownBend && !pipe->DependsOn(other, depth + 1))
        return 0;
    const int bends = StrBendCount(pipe);
    if (bends == 0)
        return 1;
    if (ownBend) {
        int k = 0;
        auto* kni = dynamic_cast<CStrKniObj*>(pipe);
        for (CKniObj* b = kni ? kni->FirstKni() : nullptr; b && b != bend && k <= bends; b = AsKni(b->Next()))
            ++k;
        return k == mPartNo || k + 1 == mPartNo ? 1 : 0;
    }
    if (other == pipe->StartKno() || other == pipe->EndKno())
        return mPartNo == 0 || mPartNo == bends ? 1 : 0;
    return 1;
}

int CInLineStrDepObj::StoreOffset()
{
    UpdateOffset();
    if (const int16_t col = ObjCol(this, "OFFSET"); col > 0)
        SetFloat(col, mOffset);
    return StorePos(0) < 0 ? -1 : 0;
}

int PlaceOnLinkedPipe(CInLineStrDepObj* obj)
{
    CStrObj* pipe = InLinePipe(obj);
    if (!obj || obj->mLeiLen > 0 || !HasEnds(pipe))
        return 0;
    const float length = float(pipe->Length(0, 1));
    obj->mLeiLen = length;
    if (obj->mPos.IsNull()) {
        // Without coordinates: a negative offset is a distance from the
        // start in length units.
        if (obj->mOffset < 0)
            obj->mOffset = length > 0 ? std::min(100.0f, -obj->mOffset / length * 100) : 50.0f;
        obj->mPos = obj->PointAtOffset(obj->mOffset);
        obj->mPartNo = -1;
    } else {
        obj->UpdateOffset();
    }
    return 1;
}

int CInLineStrDepObj::PlaceUnplaced()
{
    if (!mPos.IsNull())
        return 0;
    mPos = PointAtOffset(mOffset);
    return StorePos(0) < 0 ? -1 : 0;
}
