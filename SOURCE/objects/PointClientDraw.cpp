// How a point client shows itself through its points: the shown bit, the
// hit and area tests over the points' device positions, invalidation,
// selection marks on the client and its points, and the zero-position
// test.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/ApplWin.h"

#include <algorithm>

namespace {

// The modifier flag the current operating mode took from its last
// mouse-down event.
int ModeDownModifier()
{
    const int cur = gModes.CurOpMode;
    if (cur < 0 || cur > MaxOpModes || !gModes.OpModes[size_t(cur)])
        return 0;
    return gModes.OpModes[size_t(cur)]->mDownModifier;
}

// 1 when [a, b] lies within [lo, hi] (either order of each pair).
int Within(double a, double b, double lo, double hi)
{
    if (lo > hi)
        std::swap(lo, hi);
    return std::min(a, b) >= lo && std::max(a, b) <= hi ? 1 : 0;
}

} // namespace

int CPointClientObj::SetShown(int on)
{
    const int result = CBasicPaintObj::SetShown(on);
    for (int32_t i = mStart; i < mStart + Count(); ++i)
        if (CPointSrvrObj* p = PntSrvr(i))
            p->SetShown(on);
    return result;
}

int CPointClientObj::IsPointInRect(const CWorldPoint* p)
{
    if (!CBasicPaintObj::IsPointInRect(p))
        return 0;
    if (ModeDownModifier())
        return 1;
    int r[4];
    DevRect(r);
    DblRect win;
    gApplWin.WinRect.GetDblRect(&win);
    return Within(r[0], r[2], win.x1, win.x2) || Within(r[1], r[3], win.y1, win.y2) ? 1 : 0;
}

int CPointClientObj::CrossesBand(int yHigh, int yLow, int xLow, int xHigh)
{
    for (int32_t i = mStart; i < mStart + Count(); ++i) {
        const CWorldPoint* p = PntPos(i);
        if (p && p->IntX() > xLow && p->IntX() < xHigh && p->IntY() > yLow && p->IntY() < yHigh)
            return 1;
    }
    return 0;
}

int CPointClientObj::CornerInPolygon(int byColumns, int count, const int* X, const int* Y)
{
    for (int32_t i = mStart; i < mStart + Count(); ++i) {
        const CWorldPoint* p = PntPos(i);
        if (!p)
            continue;
        const int key = byColumns ? p->IntX() : p->IntY();
        const int other = byColumns ? p->IntY() : p->IntX();
        int below = 0;
        int notBelow = 0;
        for (int k = 1; k <= count; ++k)
            if (X[k] == key)
                ++(Y[k] < other ? below : notBelow);
        if (below % 2 == 1 && notBelow % 2 == 1)
            return 1;
    }
    return 0;
}

int CPointClientObj::UnDraw(int a, int b)
{
    return CKyxDrawObj::UnDraw(a, b);
}

void CPointClientObj::MarkSelected()
{
    for (int32_t i = mStart; i < mStart + Count(); ++i)
        if (CPointSrvrObj* p = PntSrvr(i); p && !p->Selected())
            p->MarkSelected();
    CBasicPaintObj::MarkSelected();
}

void CPointClientObj::UnmarkSelectedPoints(int deselect)
{
    for (int32_t i = mStart; i < mStart + Count(); ++i)
        if (CPointSrvrObj* p = PntSrvr(i); p && p->Selected())
            p->UnmarkSelected(deselect);
}

void CPointClientObj::UnmarkSelected(int deselect)
{
    UnmarkSelectedPoints(deselect);
    // An unselected client has no mark to take away.
    if (Selected())
        CBasicPaintObj::UnmarkSelected(deselect);
}

void CPointClientObj::MarkSelectedPoints()
{
    for (int32_t i = mStart; i < mStart + Count(); ++i)
        if (CPointSrvrObj* p = PntSrvr(i); p && p->Selected())
            p->MarkSelected();
}

int CPointClientObj::IsAtZeroPos()
{
    for (int32_t i = mStart; i < mStart + Count(); ++i) {
        const CWorldPoint* p = PntPos(i);
        if (p && (p->WorldX() != 0.0 || p->WorldY() != 0.0))
            return 0;
    }
    return 1;
}
