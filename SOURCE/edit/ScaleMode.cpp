// The scale mode: a gesture drags one handle of the selection's frame; the
// release moves the selection by the frame's shift or scales it about the
// fixed opposite side with the ratio of the frame's extents. A frame
// dragged flat or turned over changes nothing.
#include "SOURCE/edit/ScaleMode.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/XorShapes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTxtSelectSeveral = 1400;
constexpr int kTxtScaleStatus = 1401;
constexpr int kTxtNoHandle = 2652;
constexpr int kSeveralSelected = 100;

void DrawScaleFrame(const ScaleFrame& f)
{
    const ScaleFrame n = NormalisedFrame(f);
    const int rect[4] = {n.L, n.T, n.R, n.B};
    DrawXorRect(rect);
}

int RoundedInt(double v)
{
    return int(std::lround(v));
}

bool NearEdge(int v, int edge, int d)
{
    return edge - d < v && v < edge + d;
}

// Removes the selection marks; the objects stay selected.
void UnmarkSelection()
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i)
        if (CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)]; mngr && mngr->SelectCount() > 0)
            mngr->HighlightSelected(0, 0);
}

} // namespace

ScaleFrame NormalisedFrame(const ScaleFrame& f)
{
    return {std::min(f.T, f.B), std::min(f.L, f.R), std::max(f.T, f.B), std::max(f.L, f.R)};
}

float FrameAspect(const ScaleFrame& f)
{
    const int w = f.R - f.L;
    return w != 0 ? std::fabs(float(f.B - f.T) / float(w)) : 1.0f;
}

int CScaleMode::StartMode()
{
    mScaled = mMoved = mHandle = mHandleSide = 0;
    if (!gNetzMngr || GetIsSelect() != kSeveralSelected) {
        MessageDlogTxt(kTxtSelectSeveral);
        return -1;
    }
    StatusBarTextId(3, kTxtScaleStatus);
    RCT r{};
    gNetzMngr->SelectionRect(r);
    const ScaleFrame frame{r.top, r.left, r.bottom, r.right};
    DrawScaleFrame(frame);
    mStartFrame = mDragFrame = mCurFrame = mTestFrame = frame;
    mAspect = FrameAspect(frame);
    return 0;
}

int CScaleMode::MouseDown(const CWorldPoint& pnt, EVENT*)
{
    mDownPnt = pnt;
    mLastPnt = pnt;
    return 0;
}

int CScaleMode::MouseMove(const CWorldPoint& pnt, EVENT* ev)
{
    if (mButton == 1) {
        ScaleDrag(pnt, mLastPnt, ev ? ev->v.mouse.shift : mShift);
        mCurFrame = mDragFrame;
        mLastPnt = pnt;
        return 0;
    }
    mHandle = GetCursor(pnt);
    if (gApplWin.GrafWin != NULL_WIN)
        xvt_win_set_cursor(gApplWin.GrafWin, mHandle);
    return 0;
}

int CScaleMode::GetCursor(const CWorldPoint& pnt)
{
    const int x = pnt.IntX(), y = pnt.IntY(), d = kCatch;
    const ScaleFrame& f = mTestFrame;
    mHandleSide = 0;
    if (x <= f.L - d || x >= f.R + d || y <= f.T - d || y >= f.B + d)
        return 0;
    if (f.L + d <= x && x <= f.R - d && f.T + d <= y && y <= f.B - d)
        return SCALE_HANDLE_INSIDE;
    if (NearEdge(x, f.L, d)) {
        mHandleSide = 1;
        return NearEdge(y, f.T, d)   ? SCALE_HANDLE_CORNER1
               : NearEdge(y, f.B, d) ? SCALE_HANDLE_CORNER2
                                     : SCALE_HANDLE_VEDGE;
    }
    if (NearEdge(x, f.R, d))
        return NearEdge(y, f.T, d)   ? SCALE_HANDLE_CORNER2
               : NearEdge(y, f.B, d) ? SCALE_HANDLE_CORNER1
                                     : SCALE_HANDLE_VEDGE;
    if (NearEdge(y, f.T, d))
        return SCALE_HANDLE_HEDGE;
    if (NearEdge(y, f.B, d)) {
        mHandleSide = 1;
        return SCALE_HANDLE_HEDGE;
    }
    InternalError("Fehler in Skalierung, Funktion - GetCursor", 0, __FILE__, __LINE__);
    TraceMsg(0, "%s\n", GetStr1(kTxtNoHandle));
    TraceMsg(0, "Mauskoordinaten: X: %d, Y: %d\n", x, y);
    TraceMsg(0, "Rechteck: T:%d, B:%d, R:%d, L:%d\n", f.T, f.B, f.R, f.L);
    TraceMsg(0, "Fangbereich: %d\n", d);
    return 0;
}

void CScaleMode::ScaleDrag(const CWorldPoint& pnt, const CWorldPoint& prev, int keepProportions)
{
    const int dx = pnt.IntX() - prev.IntX(), dy = pnt.IntY() - prev.IntY();
    ScaleFrame& f = mDragFrame;
    f = mCurFrame;
    const bool side = mHandleSide != 0;
    const bool keep = keepProportions && mAspect > 0;
    switch (mHandle) {
    case SCALE_HANDLE_VEDGE:
        (side ? f.L : f.R) += dx;
        if (keep)
            f.B = f.T + RoundedInt(mAspect * (f.R - f.L));
        mScaled = 1;
        break;
    case SCALE_HANDLE_HEDGE:
        (side ? f.B : f.T) += dy;
        if (keep)
            f.R = f.L + RoundedInt((f.B - f.T) / mAspect);
        mScaled = 1;
        break;
    case SCALE_HANDLE_INSIDE:
        f.T += dy;
        f.B += dy;
        f.L += dx;
        f.R += dx;
        mMoved = 1;
        break;
    case SCALE_HANDLE_CORNER1:
        (side ? f.T : f.B) += dy;
        (side ? f.L : f.R) += dx;
        if (keep && side)
            f.T = f.B - RoundedInt(mAspect * (f.R - f.L));
        else if (keep)
            f.B = f.T + RoundedInt(mAspect * (f.R - f.L));
        mScaled = 1;
        break;
    case SCALE_HANDLE_CORNER2:
        (side ? f.B : f.T) += dy;
        (side ? f.L : f.R) += dx;
        if (keep && side)
            f.B = f.T + RoundedInt(mAspect * (f.R - f.L));
        else if (keep)
            f.T = f.B - RoundedInt(mAspect * (f.R - f.L));
        mScaled = 1;
        break;
    default:
        break;
    }
    mCurFrame = NormalisedFrame(mCurFrame);
    DrawScaleFrame(mCurFrame);
    mTestFrame = mCurFrame;
    DrawScaleFrame(mDragFrame);
}

void CScaleMode::Anchor(double& x, double& y) const
{
    const ScaleFrame& s = mStartFrame;
    const bool side = mHandleSide != 0;
    switch (mHandle) {
    case SCALE_HANDLE_VEDGE:
        x = side ? s.R : s.L;
        y = s.T;
        break;
    case SCALE_HANDLE_HEDGE:
        x = s.L;
        y = side ? s.T : s.B;
        break;
    case SCALE_HANDLE_CORNER1:
        x = side ? s.R : s.L;
        y = side ? s.B : s.T;
        break;
    default:
        x = side ? s.R : s.L;
        y = side ? s.T : s.B;
        break;
    }
}

void CScaleMode::ApplyMove()
{
    // The frame's shift in view units, as the same shift of the world
    // positions.
    const CWorldPoint from(0.0, 0.0);
    const CWorldPoint to(double(mDragFrame.L - mStartFrame.L), double(mDragFrame.B - mStartFrame.B));
    const CPointTransform shift(to.WorldX() - from.WorldX(), to.WorldY() - from.WorldY(), 1.0, 0.0);
    UnmarkSelection();
    gNetzMngr->ScaleSelected(1, shift);
}

void CScaleMode::ApplyScale()
{
    const double startW = mStartFrame.R - mStartFrame.L, startH = mStartFrame.T - mStartFrame.B;
    const double fx = startW != 0 ? (mDragFrame.R - mDragFrame.L) / startW : 0;
    const double fy = startH != 0 ? (mDragFrame.T - mDragFrame.B) / startH : 0;
    if (fx <= 0 || fy <= 0) {
        // Flat or turned over: the selection would collapse onto the
        // anchor or be mirrored. The frame goes back to where it was.
        TraceMsg(1, "CScaleMode: scale factors %g, %g refused\n", fx, fy);
        DrawScaleFrame(mDragFrame);
        mDragFrame = mStartFrame;
        DrawScaleFrame(mDragFrame);
        return;
    }
    CPointTransform scale(0u);
    double x = 0, y = 0;
    Anchor(x, y);
    scale.mRef.SetDev(x, y);
    scale.mA = float(fx);
    scale.mB = float(fy);
    UnmarkSelection();
    gNetzMngr->ScaleSelected(1, scale);
}

int CScaleMode::MouseUp(const CWorldPoint& pnt, EVENT*)
{
    if (gNetzMngr && mMoved)
        ApplyMove();
    if (gNetzMngr && mScaled)
        ApplyScale();
    mMoved = mScaled = 0;
    mDragFrame = NormalisedFrame(mDragFrame);
    mStartFrame = mCurFrame = mTestFrame = mDragFrame;
    (void)GetCursor(pnt); // only the side is refreshed here
    mAspect = FrameAspect(mStartFrame);
    return 0;
}

void CScaleMode::EndMode()
{
    DrawScaleFrame(mDragFrame);
}
