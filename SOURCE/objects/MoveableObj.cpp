// Dragging objects with the mouse: the state of the one running drag, the
// XOR rubber band and anchor lines shown meanwhile, the offset snapped to
// the grid or to a picture, and the move that ends the drag. Links draw
// their own move rectangle.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/MoveAnchor.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/KitConst.h"

#include <algorithm>

namespace {

// The colour index of moved objects' outlines.
constexpr int kMoveColor = 12;
// The rubber band's colour index while highlighting.
constexpr int kRubberColor = 9;
// The operating mode that drags without a rubber band.
constexpr int kNoRubberMode = 20;

// The one drag in progress; its start point is gMoveAnchor.
struct MoveState {
    CWorldPoint last;
    CWorldPoint centre;
    CWorldPoint anchor[2];
    int hasAnchor[2] = {0, 0};
    int firstStep = 1;
};
MoveState sMove;

int RubberColor()
{
    return gGraphxState.HiLiteOn || gDrawState.ColorIndex == kRubberColor ? kRubberColor : kMoveColor;
}

// The XOR lines from the anchors to the moved centre (a second call
// erases them).
void DrawAnchorLines()
{
    for (int i = 0; i < 2; ++i) {
        if (!sMove.hasAnchor[i])
            continue;
        const PNT pts[2] = {{sMove.anchor[i].IntY(), sMove.anchor[i].IntX()},
                            {sMove.centre.IntY(), sMove.centre.IntX()}};
        HcDevDrawPolyline(NULL_WIN, 2, pts);
    }
}

// The XOR move rectangle: the device rectangle r, at least 2 pixels wide
// and high, shifted by the offset's device coordinates.
void DrawXorMoveRect(int* r, const CWorldPoint& off)
{
    if (r[2] == r[0])
        r[0] -= 2;
    if (r[3] == r[1])
        r[3] += 2;
    SetDrawBrush(int(PAT_HOLLOW), RubberColor());
    DrawRubberRect(r[0] + off.IntX(), r[1] + off.IntY(), r[2] + off.IntX(), r[3] + off.IntY(), RubberColor(), 0);
}

} // namespace

CWorldPoint gMoveAnchor;

void CMoveableObj::BeginMove(const CWorldPoint& start)
{
    if (gGridSnap && gGridWidth <= 0) {
        StatusBarTextId(2, 1720);
        gGridSnap = 0;
    }
    SetDrawBrush(int(PAT_HOLLOW), kMoveColor);
    gMoveAnchor = start;
    sMove.centre = start;
    sMove.last = start;
    sMove.firstStep = 1;
}

CWorldPoint CMoveableObj::DragOrigin()
{
    return gMoveAnchor;
}

CWorldPoint CMoveableObj::SnapDragOffset(const CWorldPoint& off)
{
    CWorldPoint snapped = off;
    if (gGridSnap && IsSelfPlaced())
        SnapOffsetToGrid(&snapped, CWorldPoint(snapped));
    if (gPictSnap)
        SnapOffsetToPicture(&snapped, CWorldPoint(snapped));
    return snapped;
}

CWorldPoint* CMoveableObj::DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber)
{
    if (!sMove.firstStep)
        DrawAnchorLines();
    CWorldPoint off;
    mouse.Sub(off, gMoveAnchor);
    *out = SnapDragOffset(off);

    float r[4];
    Rect(r);
    const double x1 = r[0] + out->x;
    const double y1 = r[1] + out->y;
    const double x2 = r[2] + out->x;
    const double y2 = r[3] + out->y;
    sMove.centre.SetDev((x1 + x2) / 2, (y1 + y2) / 2);
    const int dev[4] = {DevInt(x1), DevInt(y1), DevInt(x2), DevInt(y2)};

    const bool moved = mouse != sMove.last;
    sMove.last = mouse;
    if (gModes.CurOpMode != kNoRubberMode && !noRubber) {
        EraseRubberRect();
        DrawRubberRect(dev[0], dev[1], dev[2], dev[3], kRubberColor, 0);
    }
    if (moved || sMove.firstStep)
        StatusBarPrintf("x:%.4lf  y:%.4lf", sMove.centre.WorldX(), sMove.centre.WorldY());
    sMove.firstStep = 0;
    DrawAnchorLines();
    return out;
}

CWorldPoint* CMoveableObj::EndMove(CWorldPoint* out)
{
    if (!sMove.firstStep)
        DrawAnchorLines();
    sMove.hasAnchor[0] = sMove.hasAnchor[1] = 0;
    StatusBarDefault();
    EraseRubberRect();
    CWorldPoint off;
    sMove.last.Sub(off, gMoveAnchor);
    *out = SnapDragOffset(off);
    return out;
}

void CMoveableObj::SetMoveAnchors(const CWorldPoint* a, const CWorldPoint* b)
{
    const CWorldPoint* given[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        sMove.hasAnchor[i] = given[i] ? 1 : 0;
        if (given[i])
            sMove.anchor[i] = *given[i];
    }
}

CWorldPoint* CMoveableObj::SnapOffsetToGrid(CWorldPoint* out, const CWorldPoint& off)
{
    float r[4];
    Rect(r);
    const CWorldPoint corner{double(r[0]), double(r[1])};
    CWorldPoint p;
    corner.Add(p, off);
    p.SnapToGrid();
    p.Sub(*out, corner);
    return out;
}

CWorldPoint* CMoveableObj::SnapOffsetToPicture(CWorldPoint* out, const CWorldPoint& off)
{
    float r[4];
    Rect(r);
    const CWorldPoint corner{double(r[0]), double(r[1])};
    CWorldPoint p;
    corner.Add(p, off);
    p.SnapToPicture();
    p.Sub(*out, corner);
    return out;
}

void CMoveableObj::DrawMoveRect(const CWorldPoint& off)
{
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    if (desc && desc->IsPointSrvr())
        return;
    int r[4];
    DevRect(r);
    DrawXorMoveRect(r, off);
}

void CMoveableObj::DrawMoveRects(int eraseOld, const CWorldPoint& newOff, const CWorldPoint& oldOff)
{
    if (eraseOld)
        DrawMoveRect(oldOff);
    DrawMoveRect(newOff);
}

int CMoveableObj::MoveBy(const CWorldPoint& off)
{
    UnDraw(1, 0);
    const int result = Move(off);
    UpdateChildObjs(this);
    UnDraw(0, 0);
    if (HasDB())
        EdiRecordChanged(MngrIndex(), RecNo());
    return result;
}

int CFreeMoveObj::Move(const CWorldPoint& off)
{
    CWorldPoint* pos = Pos();
    if (!pos) {
        SetModified();
        return 0;
    }
    *pos += off;
    // The record follows the position (the pair of the current view), and
    // the window's recorded picture no longer shows the object's place.
    const int stored = StorePos(0);
    FreePictCache();
    return stored < 0 ? -1 : 0;
}

