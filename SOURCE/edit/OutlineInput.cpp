// Input of objects drawn as outlines: rectangles and ovals dragged from a
// corner, polygons entered point by point with undo recording held off
// until the polygon is closed.
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"

namespace {

constexpr int kRubberPen = 9;
constexpr int kOvalTypeCode = 1026;
constexpr double kSquareSlope = 45.0;

bool IsSecondary(const EVENT* ev)
{
    return ev && ev->v.mouse.button == 1;
}

CPolObj* NewestPolygon(CKyxObjArr* mngr)
{
    return mngr && mngr->Count() > 0 ? dynamic_cast<CPolObj*>(mngr->GetObj(mngr->Count())) : nullptr;
}

// The last point of the polygon, or null.
const CWorldPoint* LastPoint(CPolObj* pol)
{
    return pol && pol->Count() > 0 ? pol->PntPos(pol->Start() + pol->Count() - 1) : nullptr;
}

} // namespace

int CRectInputMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    // The frame follows the mouse as a rubber band; the object gets its
    // corners at the release.
    const int flags = mFlags;
    mFlags |= OPMODE_NODRAG;
    const int result = CInputMode::MouseDown(pnt, ev);
    mFlags = flags;
    if (result == 0 && mFoundObj)
        mDragging = 1;
    return result;
}

int CRectInputMode::MouseMove(const CWorldPoint& pnt, EVENT*)
{
    if (!mButton || !mDragging || gApplWin.GrafWin == NULL_WIN)
        return 0;
    CWorldPoint p = pnt;
    ConstrainPoint(mDownPnt, p, kSquareSlope);
    CKyxObjArr* mngr = Mngr();
    const bool oval = mngr && mngr->Desc() && mngr->Desc()->TypeCode() == kOvalTypeCode;
    if (oval)
        DrawRubberOval(gApplWin.GrafWin, mDownPnt.IntX(), mDownPnt.IntY(), p.IntX(), p.IntY(), kRubberPen);
    else
        DrawRubberRect(gApplWin.GrafWin, mDownPnt.IntX(), mDownPnt.IntY(), p.IntX(), p.IntY(), kRubberPen);
    return 0;
}

int CRectInputMode::MouseUp(const CWorldPoint&, EVENT* ev)
{
    EraseRubberRect();
    mDragging = 0;
    CWorldPoint corner = mLastPnt;
    ConstrainPoint(mDownPnt, corner, kSquareSlope);
    // The object takes its corners, draws itself and opens its element
    // dialog.
    if (auto* rect = dynamic_cast<CRectObj*>(mFoundObj))
        if (rect->CreateFromCorners(mDownPnt, corner) != 0) {
            mFoundObj = nullptr;
            if (CKyxObjArr* mngr = Mngr())
                mngr->RemoveLast();
            return -1;
        }
    const int result = CInputMode::MouseUp(corner, ev);
    if (result == 0)
        (void)FollowUpStep();
    return result;
}

int CPolyInputMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    if (IsSecondary(ev))
        return 0;
    if (!mPolyStarted) {
        CKyxObjArr* polygons = Mngr2();
        auto* pol = polygons ? dynamic_cast<CPolObj*>(polygons->AddObjects(1)) : nullptr;
        if (!pol)
            return -1;
        CWorldPoint p = pnt;
        if (pol->NewMouseDown(&p) != 0) {
            polygons->RemoveLast();
            return -1;
        }
        mPolyStarted = 1;
        mFirstPoint = 1;
        SetUndoOff(1);
    }
    if (CInputMode::MouseDown(pnt, ev) != 0 && mPolyStarted)
        if (CPolObj* pol = NewestPolygon(Mngr2()))
            (void)pol->FinishInput(); // the polygon reports its own refusal
    (void)MouseMove(pnt, ev);
    return 0;
}

int CPolyInputMode::MouseMove(const CWorldPoint& pnt, EVENT* ev)
{
    if (IsSecondary(ev))
        return 0;
    if (mPolyStarted && !mFirstPoint)
        if (const CWorldPoint* last = LastPoint(NewestPolygon(Mngr2()))) {
            CWorldPoint p = pnt;
            if (mShift) {
                ConstrainLineEnd(*last, p, 0.0f);
                mLastPnt = p;
            }
            if (gGridSnap)
                p.SnapToGrid();
            DrawRubberStrokeInGrafWin(last->IntX(), last->IntY(), p.IntX(), p.IntY(), kRubberPen);
        }
    return CInputMode::MouseMove(pnt, ev);
}

int CPolyInputMode::MouseUp(const CWorldPoint& pnt, EVENT* ev)
{
    EraseRubberStroke();
    mFirstPoint = 0;
    if (IsSecondary(ev))
        return MouseDouble(pnt, ev);
    const int result = CInputMode::MouseUp(mLastPnt, ev);
    CPolObj* pol = NewestPolygon(Mngr2());
    if (pol && pol->FixedCount() > 0 && pol->Count() >= pol->FixedCount())
        (void)FinishPolygon();
    return result;
}

int CPolyInputMode::MouseDouble(const CWorldPoint&, EVENT*)
{
    return FinishPolygon();
}

int CPolyInputMode::ForgetObj()
{
    mPolyStarted = 0;
    mFirstPoint = 0;
    return COpMode::ForgetObj();
}

void CPolyInputMode::EndMode()
{
    // Leaving the mode is itself a switch: the polygon is closed without
    // switching modes once more.
    (void)ClosePolygon();
    CInputMode::EndMode();
}

int CPolyInputMode::FinishPolygon()
{
    if (!mPolyStarted)
        return -1;
    const int result = ClosePolygon();
    (void)FollowUpStep();
    return result;
}

int CPolyInputMode::ClosePolygon()
{
    if (!mPolyStarted)
        return -1;
    SetUndoOff(0);
    mPolyStarted = 0;
    CPolObj* pol = NewestPolygon(Mngr2());
    return pol ? pol->FinishInput() : -1;
}
