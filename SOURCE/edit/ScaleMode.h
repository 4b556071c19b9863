// The scale mode: the frame round the selection, drawn in XOR, is dragged
// by its inside (the selection moves), an edge or a corner (the selection
// is scaled about the opposite edge or corner). The cursor shows the
// handle under the pointer; Shift keeps the frame's proportions.
#pragma once

#include "SOURCE/edit/OpMode.h"

// Handle codes, which are also the cursor numbers.
inline constexpr int SCALE_HANDLE_VEDGE = 217;  // left or right edge
inline constexpr int SCALE_HANDLE_HEDGE = 218;  // T or B edge
inline constexpr int SCALE_HANDLE_INSIDE = 219;
inline constexpr int SCALE_HANDLE_CORNER1 = 220; // T-L (side 1) or B-R corner
inline constexpr int SCALE_HANDLE_CORNER2 = 221; // B-L (side 1) or T-R corner

// A frame in view coordinates; T <= B and L <= R once normalised.
struct ScaleFrame {
    int T = 0;
    int L = 0;
    int B = 0;
    int R = 0;
};

class CScaleMode : public COpMode {
public:
    using COpMode::COpMode;
    // Needs several selected objects (message 1400 and -1 otherwise);
    // draws the frame of the selection.
    int StartMode() override;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    // With the primary button a drag step, else the handle and cursor
    // under the pointer.
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    // Moves or scales the selection to the dragged frame, which becomes
    // the frame of the next gesture.
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    // Erases the frame.
    void EndMode() override;

    // The handle under the point, tested against the frame of the last
    // step: 0 outside; sets mHandleSide.
    int GetCursor(const CWorldPoint& pnt);
    // One step of the drag from prev to pnt with the handle of the
    // gesture; keepProportions derives the dragged side's second
    // coordinate from mAspect.
    void ScaleDrag(const CWorldPoint& pnt, const CWorldPoint& prev, int keepProportions);

    ScaleFrame mCurFrame;
    ScaleFrame mDragFrame;
    ScaleFrame mStartFrame;
    int mScaled = 0;
    int mMoved = 0;
    int mHandle = 0;
    int mHandleSide = 0;
    // Height over width of the gesture's start frame.
    float mAspect = 1;
    // The frame the handle test uses.
    ScaleFrame mTestFrame;

    // How far from an edge a handle catches the pointer.
    static constexpr int kCatch = 5;

private:
    void ApplyMove();
    void ApplyScale();
    // The opposite of the dragged handle in the start frame.
    void Anchor(double& x, double& y) const;
};

// The frame with T <= B and L <= R; height over width of a frame (1 for a
// frame without width).
ScaleFrame NormalisedFrame(const ScaleFrame& f);
float FrameAspect(const ScaleFrame& f);
