// Objects inside a pipe, moved and drawn: their rectangle (kept while a
// drag runs), dragging along the pipe from part to part, the move that
// ends a drag, and the house connections with their circle and flow
// arrows.
#include "SOURCE/elements/OnStr.h"

#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kClipDevice = 1;
constexpr int kHollow = 1;
// Arrow kind of the flow arrows at a house connection.
constexpr int kHConArrowKind = 3;

// The rectangle kept when the drag of an in-line object began, and
// whether the next drag step is its first.
float sMoveRect[4] = {};
bool sFirstDragStep = true;

// The view's mark sizes in pixels: three device units.
float MarkSizeX()
{
    return 3.0f * float(gSize.UnitX);
}
float MarkSizeY()
{
    return 3.0f * float(gSize.UnitY);
}

// The distance from p to part n of pipe, leaving rec bound to it.
double DistToPart(StrPartGeom& rec, CStrObj* pipe, int n, const CWorldPoint& p)
{
    rec.mCached = nullptr;
    StrPartSetClipped(&rec, pipe, n, kClipDevice, nullptr);
    return StrPartDistToPoint(&rec, p, nullptr);
}

} // namespace

float* CInLineStrDepObj::CalcRect(float* out)
{
    if (gInLineDragging) {
        std::copy(sMoveRect, sMoveRect + 4, out);
        return out;
    }
    StrPartGeom work{};
    CalcDrawGeom(&work);
    const float mx = MarkSizeX();
    const float my = MarkSizeY();
    const float ex = std::max(float(std::abs(mHalfDY)), mx) + 2 * mx;
    const float ey = std::max(float(std::abs(mHalfDX)), my) + 2 * my;
    const float e = std::max(ex, ey);
    out[0] = float(mDrawX) - e;
    out[1] = float(mDrawY) - e;
    out[2] = float(mDrawX) + e;
    out[3] = float(mDrawY) + e;
    return out;
}

void CInLineStrDepObj::BeginMove(const CWorldPoint& start)
{
    UnDraw(1, 0);
    gInLineDragging = 0;
    CalcRect(sMoveRect);
    CWorldPoint s = start;
    if (InLinePipe(this)) {
        StrPartGeom& rec = SharedStrPartGeom();
        PreparePart(&rec);
        StrPartClampPoint(&rec, &s);
    }
    sFirstDragStep = true;
    CStrDepObj::BeginMove(s);
}

CWorldPoint* CInLineStrDepObj::DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber)
{
    CWorldPoint p = mouse;
    if (CStrObj* pipe = InLinePipe(this)) {
        StrPartGeom& rec = SharedStrPartGeom();
        const int bends = StrBendCount(pipe);
        int part = std::clamp(int(mPartNo), 0, bends);
        if (bends > 0) {
            // At most one part farther in each direction per step.
            const double here = DistToPart(rec, pipe, part, p);
            if (part > 0 && DistToPart(rec, pipe, part - 1, p) < here)
                --part;
            else if (part < bends && DistToPart(rec, pipe, part + 1, p) < here)
                ++part;
        }
        rec.mCached = nullptr;
        StrPartSetClipped(&rec, pipe, part, kClipDevice, nullptr);
        StrPartClampPoint(&rec, &p);
        mPartNo = part;
    }
    if (sFirstDragStep)
        CStrDepObj::BeginMove(p);
    else
        gInLineDragging = 1;
    sFirstDragStep = false;
    return CStrDepObj::DragMove(out, p, noRubber);
}

int CInLineStrDepObj::MoveBy(const CWorldPoint& off)
{
    gInLineDragging = 0;
    const int result = CStrDepObj::MoveBy(off);
    UpdateOffset();
    if (const int16_t col = ObjCol(this, "OFFSET"); col > 0)
        SetFloat(col, mOffset);
    InsertInLei(0);
    StrPartGeom& rec = SharedStrPartGeom();
    PreparePart(&rec);
    if (InLinePipe(this))
        StrPartClampPoint(&rec, &mPos);
    UpdateOffset();
    if (StorePos(0) < 0)
        return -1;
    return result;
}

int CHConObj::SymWidth()
{
    return IsScaleAboveThreshold() ? 0 : 3 * gSize.LineWidth;
}

int CHConObj::NewMouseMove(const CWorldPoint* pos)
{
    return CInLineStrDepObj::NewMouseMove(pos) != 0 ? -1 : 0;
}

int CHConObj::PlaceOnPipe(CStrObj* pipe, int partNo, const CWorldPoint* point)
{
    mPartNo = partNo;
    return PlaceOnLei(pipe, point);
}

int CHConObj::DrawShape(int erase)
{
    gInLineDragging = 0;
    StrPartGeom& rec = SharedStrPartGeom();
    CalcDrawGeom(&rec);
    DrawIfDetached(erase);
    CStrObj* pipe = InLinePipe(this);
    int r = SymWidth();
    if (pipe && pipe->mAttribs.LineWidthCode() > 1)
        r = pipe->LineWidth() / 2 + 3 * gSize.LineWidth;
    SetDrawBrush(kHollow, gDrawState.ColorValue);
    const int drawn = HcDevDrawCircle(NULL_WIN, mDrawX, mDrawY, r);
    if (!pipe)
        return drawn;
    const CWorldPoint at(mDrawX, mDrawY);
    if (mHConFlags & 1u) {
        // The stretch from the part's start to the connection.
        PreparePart(&rec);
        rec.mX2d = at.x;
        rec.mY2d = at.y;
        StrPartCalcGeom(&rec);
        StrPartFinish(&rec, pipe, kClipDevice);
        pipe->DrawArrow(&rec, gDrawState.LineWidth, 2, kHConArrowKind);
        rec.mCached = nullptr;
    }
    if (mHConFlags & 2u) {
        PreparePart(&rec);
        rec.mX1d = at.x;
        rec.mY1d = at.y;
        StrPartCalcGeom(&rec);
        StrPartFinish(&rec, pipe, kClipDevice);
        pipe->DrawArrow(&rec, gDrawState.LineWidth, 0, kHConArrowKind);
        rec.mCached = nullptr;
    }
    return drawn;
}
