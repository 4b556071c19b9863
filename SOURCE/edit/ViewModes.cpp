// The modes that change or inspect the view of the main graphic window:
// zoom to a rectangle drawn with the mouse, pan by dragging, and measure
// distances. All three keep the standard mode's context menu on the
// secondary button.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/draw/XorShapes.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/ViewTransform.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Draw.h"

#include <cmath>
#include <cstdio>

namespace {

// The y of a zoom rectangle over a geographic network: its latitude is
// moved back out of the stretch that the latitude lines are drawn with.
float GeoZoomY(double y)
{
    if (!gGeoNetwork)
        return float(y);
    return float(WorldToDevY(1000 * StretchLatitude(DevToWorldY(y) / 1000, 1)));
}

constexpr int kPreviewZoomMode = 140;
constexpr int kZoomMode = 136;
// Networks with at least this many nodes repaint only at the release.
constexpr int kPanRepaintNodes = 30000;
// The block of pixels kept under the distance text.
constexpr int kSavedBlock = 200;

bool IsSecondary(const EVENT* ev)
{
    return ev && ev->v.mouse.button == 1;
}

// A status (progress) window is open: the view must not follow the mouse.
bool ViewHeld()
{
    return gStatusWindow != nullptr;
}

bool Near1(double f)
{
    return f > 0.999 && f < 1.001;
}

void MapTooltip(const CWorldPoint& pnt, EVENT* ev)
{
    if (ev && gApplWin.GrafWin != NULL_WIN)
        StartObjectHint(gApplWin.GrafWin, pnt, ev->v.mouse.where);
}

// Shifts the view so that what lay under q lies under p.
void PanBy(const CWorldPoint& p, const CWorldPoint& q)
{
    CViewTransform change;
    change.AxisxOff = (p.IntX() - q.IntX()) - gApplWin.UseRect.x1;
    change.AxisyOff = (p.IntY() - q.IntY()) - gApplWin.UseRect.y1;
    (void)ReflowWorldView(change, gModes.OptnPreview); // a refused change leaves the view
}

void RepaintNow()
{
    InvalidateGrafWin();
    if (gApplWin.GrafWin != NULL_WIN)
        xvt_dwin_update(gApplWin.GrafWin);
}

int NetworkNodes()
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    return nodes ? nodes->Count() : 0;
}

} // namespace

int CZoomMode::StartMode()
{
    if (mModeNo == kZoomMode && gModes.OptnPreview && !(Near1(gPreviewView.Scalx) && Near1(gPreviewView.Scaly)))
        ResetPreviewZoom();
    return COpMode::StartMode();
}

int CZoomMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    if (!IsSecondary(ev))
        return 0;
    if (COpMode* standard = gModes.OpModes[d_None].get(); standard && gApplWin.GrafWin != NULL_WIN)
        (void)standard->MouseHandler(gApplWin.GrafWin, ev);
    (void)pnt;
    return -1;
}

int CZoomMode::MouseMove(const CWorldPoint& pnt, EVENT* ev)
{
    if (mButton == 1) {
        mDragging = 1;
        if (gApplWin.GrafWin != NULL_WIN)
            XorRubberRect(gApplWin.GrafWin, -1);
        return 0;
    }
    if (!mButton)
        MapTooltip(pnt, ev);
    return 0;
}

int CZoomMode::MouseUp(const CWorldPoint& pnt, EVENT*)
{
    const bool moved = pnt.IntX() != mDownPnt.IntX() || pnt.IntY() != mDownPnt.IntY();
    if (mDragging) {
        EraseRubberRect();
        mDragging = 0;
        if (moved)
            (void)ZoomToWorldCoords(float(mDownPnt.x), GeoZoomY(mDownPnt.y), float(pnt.x), GeoZoomY(pnt.y),
                                    mModeNo == kPreviewZoomMode ? 1 : 0);
    }
    InvalidateGrafWin();
    return 0;
}

int CPanMode::StartMode()
{
    mButton = 0;
    return COpMode::StartMode();
}

int CPanMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    if (IsSecondary(ev)) {
        if (gApplWin.GrafWin != NULL_WIN)
            (void)ShowGrafContextMenu(gApplWin.GrafWin, ev);
        return -1;
    }
    mPanPnt = pnt;
    return 0;
}

int CPanMode::MouseMove(const CWorldPoint& pnt, EVENT* ev)
{
    if (mButton == 1 && !ViewHeld()) {
        PanBy(pnt, mLastPnt);
        if (NetworkNodes() < kPanRepaintNodes)
            RepaintNow();
        return 0;
    }
    if (!mButton)
        MapTooltip(pnt, ev);
    return 0;
}

int CPanMode::MouseUp(const CWorldPoint& pnt, EVENT*)
{
    if (pnt.IntX() == mPanPnt.IntX() && pnt.IntY() == mPanPnt.IntY())
        return 0;
    if (ViewHeld())
        PanBy(pnt, mPanPnt);
    RepaintNow();
    return 0;
}

int CMeasureMode::StartMode()
{
    mMeasuring = 0;
    mSaved = 0;
    return COpMode::StartMode();
}

int CMeasureMode::MouseUp(const CWorldPoint& pnt, EVENT* ev)
{
    RestoreBackground();
    if (!IsSecondary(ev)) {
        mStartX = pnt.IntX();
        mStartY = pnt.IntY();
        mMeasuring = 1;
    }
    return 0;
}

int CMeasureMode::MouseMove(const CWorldPoint& pnt, EVENT*)
{
    if (mMeasuring)
        DrawMeasure(pnt);
    return 0;
}

void CMeasureMode::EndMode()
{
    RestoreBackground();
    COpMode::EndMode();
}

void CMeasureMode::DrawMeasure(const CWorldPoint& pnt)
{
    RestoreBackground();
    const CWorldPoint start(mStartX, mStartY);
    const double dist = WorldDist(start, pnt);
    ShowMeasuredLength(dist);
    std::snprintf(mMeasureText, sizeof mMeasureText, "%.02fm", dist);
    mGeom.mX1d = mStartX;
    mGeom.mY1d = mStartY;
    mGeom.mX2d = pnt.IntX();
    mGeom.mY2d = pnt.IntY();
    StrPartCalcGeom(&mGeom);
    const WINDOW win = gApplWin.GrafWin;
    if (win == NULL_WIN)
        return;
    xvt_dwin_update(win);
    mBitmapX = mGeom.mMidX - kSavedBlock / 2;
    mBitmapY = gApplWin.GSSyMax - mGeom.mMidY - kSavedBlock / 2;
    mBitmap = kit::CopyWindowBitmap(win, mBitmapX, mBitmapY, kSavedBlock, kSavedBlock);
    PlotTextPlace(mGeom.mMidX, mGeom.mMidY, mGeom.mUx, mGeom.mUy, 0, 0, 0, 0);
    (void)PlotTextDraw(mMeasureText); // without a window nothing is drawn
    mTextStartX = mStartX;
    mTextStartY = mStartY;
    mSaved = 1;
    const int color = RubberColorIdx();
    DrawRubberStrokeInGrafWin(mStartX, mStartY, pnt.IntX(), pnt.IntY(), color);
    // The distance back in pixels: world units times the view scale.
    const double worldUnits = dist * (gNetzMngr && gNetzMngr->mLengthInMetres ? 1.0 : 0.001);
    DrawRubberCircleInGrafWin(mStartX, mStartY, int(std::lround(worldUnits * gWorldView.Scalx)), color);
}

void CMeasureMode::RestoreBackground()
{
    if (mSaved) {
        EraseRubberCircle();
        EraseRubberStroke();
    }
    if (mBitmap && mTextStartX == mStartX && mTextStartY == mStartY && gApplWin.GrafWin != NULL_WIN)
        kit::DrawBitmap(gApplWin.GrafWin, *mBitmap, mBitmapX, mBitmapY);
    mBitmap.reset();
    mSaved = 0;
}
