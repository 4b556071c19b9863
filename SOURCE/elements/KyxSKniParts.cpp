// Links with bends, part by part: the midpoint, hit tests, lasso,
// selection bands, drawn length, symbol room, rubber lines, and moving
// and deleting the bends with the link.
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>
#include <cmath>

namespace {

// The shared part record on the interface thread, else a record of the
// calling thread's own.
StrPartGeom& PartRecord()
{
    if (IsApplThread())
        return SharedStrPartGeom();
    thread_local StrPartGeom own;
    own = StrPartGeom{};
    return own;
}

} // namespace

int* CStrKniObj::Center(int* out)
{
    if (CountKnis() <= 0)
        return CStrObj::Center(out);
    const int part = StrPartAtPercent(this, 50.0f, nullptr, nullptr);
    CKniObj* start = nullptr;
    for (CKniIter it(this); it.More() && it.Index() <= part; it.Next())
        start = it.Bend();
    StrPartGeom& rec = PartRecord();
    StrPartSetClipped(&rec, this, part, 0, start);
    out[0] = rec.mMidX;
    out[1] = rec.mMidY;
    return out;
}

int CStrKniObj::IsPointInRect(const CWorldPoint* p)
{
    if (!p)
        return 0;
    int hit = 0;
    ForEachDrawnPart(this, [&](int i, CKniObj* bend) {
        StrPartGeom rec{};
        StrPartSetClipped(&rec, this, i, 1, bend);
        if (StrPartDistToPoint(&rec, *p, nullptr) > gOptn.SearchWStr)
            return true;
        // The caller finds the hit part in the shared record.
        if (IsApplThread())
            SharedStrPartGeom() = rec;
        hit = 1;
        return false;
    });
    return hit;
}

int CStrKniObj::CrossesBand(int yMax, int yMin, int xMin, int xMax)
{
    int crosses = 0;
    ForEachDrawnPart(this, [&](int i, CKniObj* bend) {
        StrPartGeom rec{};
        StrPartSetClipped(&rec, this, i, 1, bend);
        crosses = StrPartCrossesBand(rec, yMax, yMin, xMin, xMax);
        return crosses == 0;
    });
    return crosses;
}

int CStrKniObj::CornerInPolygon(int byColumns, int count, const int* X, const int* Y)
{
    if (mStart.IsLinked())
        if (const CWorldPoint* p = StartPos(0); p && PointInLasso(*p, byColumns, count, X, Y))
            return 1;
    for (CKniIter it(this); it.More(); it.Next())
        if (CKniObj* b = it.Bend(); b && !b->IsInactive() && PointInLasso(b->mPos, byColumns, count, X, Y))
            return 1;
    if (mEnd.IsLinked())
        if (const CWorldPoint* p = EndPos(0); p && PointInLasso(*p, byColumns, count, X, Y))
            return 1;
    return 0;
}

int CStrKniObj::Selected()
{
    if (CStrObj::Selected())
        return 1;
    for (CKniIter it(this); it.More(); it.Next())
        if (CKniObj* b = it.Bend(); b && (b->mSelected & OBJSEL_SELECTED))
            return 1;
    return 0;
}

void CStrKniObj::MarkSelected()
{
    if (CountKnis() <= 0) {
        CStrObj::MarkSelected();
        return;
    }
    if (IsShown())
        ForEachDrawnPart(this, [&](int i, CKniObj* bend) {
            StrPartSetClipped(&SharedStrPartGeom(), this, i, 1, bend);
            DrawSelectBand();
            return true;
        });
    if (!(mSelected & OBJSEL_SELECTED))
        Select();
}

void CStrKniObj::UnmarkSelected(int deselect)
{
    if (CountKnis() <= 0 || !(mSelected & OBJSEL_SELECTED)) {
        CStrObj::UnmarkSelected(deselect);
        return;
    }
    if (IsShown())
        ForEachDrawnPart(this, [&](int i, CKniObj* bend) {
            StrPartSetClipped(&SharedStrPartGeom(), this, i, 1, bend);
            DrawSelectBand();
            return true;
        });
    if (deselect)
        Deselect();
}

void CStrKniObj::Reconnect()
{
    for (CKniIter it(this); it.More(); it.Next())
        if (CKniObj* b = it.Bend())
            b->Reconnect();
    CStrObj::Reconnect();
    CalcKniRect();
}

int CStrKniObj::IsChildOf(CKyxDrawObj* parent)
{
    if (CStrObj::IsChildOf(parent))
        return 1;
    if (!parent || parent->Typ() != 1010)
        return 0;
    for (CKniIter it(this); it.More(); it.Next())
        if (it.Bend() == parent)
            return 1;
    return 0;
}

int CStrKniObj::Delete()
{
    const int r = CStrObj::Delete();
    if (r != 0)
        return r;
    // Each bend takes itself out of the chain; a bend that cannot leaves
    // the loop rather than running in it.
    for (CKniObj* b = FirstKni(); b; b = FirstKni()) {
        b->Delete();
        if (FirstKni() == b)
            break;
    }
    mFirstKni = 0;
    InvalidateKnis();
    return 0;
}

float CStrKniObj::PixLength()
{
    if (CountKnis() <= 0)
        return CStrObj::PixLength();
    float sum = 0;
    StrPartGeom& rec = PartRecord();
    ForEachDrawnPart(this, [&](int i, CKniObj* bend) {
        StrPartSetClipped(&rec, this, i, 1, bend);
        sum += rec.mLen;
        return true;
    });
    return sum;
}

int CStrKniObj::SymbolSpace()
{
    const int part = CStrObj::SymbolSpace();
    if (CountKnis() <= 0)
        return part;
    StrPartGeom& shared = PartRecord();
    const StrPartGeom saved = shared;
    shared.mCached = nullptr;
    StrPartSetStr(&shared, this, 0);
    const int straight = DevInt(shared.mLen);
    shared = saved;
    return std::max(part, straight);
}

void CStrKniObj::DrawMoveRects(int eraseOld, const CWorldPoint& newOff, const CWorldPoint& oldOff)
{
    if (CountKnis() <= 0) {
        CStrObj::DrawMoveRects(eraseOld, newOff, oldOff);
        return;
    }
    if (!Selected())
        return;
    ForEachDrawnPart(this, [&](int i, CKniObj* bend) {
        StrPartSetClipped(&SharedStrPartGeom(), this, i, 1, bend);
        if (eraseOld)
            DrawMoveLine(oldOff);
        DrawMoveLine(newOff);
        return true;
    });
}

void CStrKniObj::DrawDragLineParts(const CWorldPoint& offset)
{
    ForEachDrawnPart(this, [&](int i, CKniObj* bend) {
        StrPartSetClipped(&SharedStrPartGeom(), this, i, 1, bend);
        DrawMoveLine(offset);
        return true;
    });
}
