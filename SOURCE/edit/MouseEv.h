// The mouse protocol shared by the child windows and the interaction
// modes: the kit's mouse events go to MouseHandler, which tracks the held
// button, the drag start and the modifier keys and calls the down, move,
// up and double-click hooks that a window or a mode overrides.
#pragma once

#include "SOURCE/objects/WorldPoint.h"
#include "platform/kit/KitTypes.h"

class CMouseEv {
public:
    CMouseEv() = default;
    virtual ~CMouseEv() = default;

    // A press and release of `button` (button number plus one) at the
    // point without the mouse: MouseDown, and MouseUp when that gave 0.
    virtual int MouseClick(const CWorldPoint& pnt, int button);
    // The protocol: filters, converts the pixel position into a world point
    // and calls the hooks; the hook's result.
    virtual int MouseHandler(WINDOW win, EVENT* ev);
    // Hooks; a MouseDown result of -1 refuses the press.
    virtual int MouseDown(const CWorldPoint&, EVENT*) { return 0; }
    virtual int MouseMove(const CWorldPoint&, EVENT*) { return 0; }
    virtual int MouseUp(const CWorldPoint&, EVENT*) { return 0; }
    virtual int MouseDouble(const CWorldPoint&, EVENT*) { return 0; }
    // Locks the network's memory handles for a drag (once).
    virtual void LockForDrag();
    // With shift held the moving point is kept on the line through the
    // start at the slope `angle` (degrees); 1 when it was changed.
    virtual int ConstrainPoint(const CWorldPoint& start, CWorldPoint& moving, double angle);
    // Moves the point onto a snap point of the network's pictures; 1 when
    // it moved.
    virtual int SnapToPicture(CWorldPoint& pnt);
    // When the pointer left the client area, scrolls the window one step
    // that way (a vertical exit wins); 1 when it scrolled.
    virtual int TestAutoScroll(WINDOW win, EVENT* ev);
    virtual void AutoScroll(WINDOW win, EVENT* scroll);
    // mRubberRect as an XOR rubber band: hollow in a colour index (-1 the
    // rubber colour), filled in colour 0; a cross through the point's
    // device position spanning the kit rectangle.
    virtual void XorRubberRect(WINDOW win, int colorIndex);
    virtual void XorRubberEllipse(WINDOW win);
    virtual void XorCrossHair(WINDOW win, const RCT& span, const CWorldPoint& pnt);
    virtual int ShiftDown() const { return mShift; }
    virtual int ControlDown() const { return mControl; }
    virtual int PressedButton() const { return mButton; }
    // 1 to get TestAutoScroll on every move while a button is held.
    virtual int WantsAutoScroll() const { return 0; }
    // Every open child window's AfterMouseUp; the sub-window manager.
    virtual void NotifyMouseUp();

    int mHighlighted = 0;
    CWorldPoint mDownPnt;
    CWorldPoint mLastPnt;
    // The point of the last press, kept before the press hook runs, so a
    // press the hook refuses (the context menu) still leaves its point.
    CWorldPoint mClickPnt;
    int mShift = 0;
    int mControl = 0;
    int mButton = 0; // the held button plus one; 0 while none
    int mBusy = 0;
    int mDragging = 0;
    RCT mRubberRect{};
    int mLocked = 0;

private:
    int HandleDown(WINDOW win, EVENT* ev, const CWorldPoint& pnt);
    int HandleUp(WINDOW win, EVENT* ev, const CWorldPoint& pnt);
    int HandleMove(WINDOW win, EVENT* ev, const CWorldPoint& pnt);
    // The release of a button that went up without an event.
    int SubstituteUp(WINDOW win, EVENT* ev, const CWorldPoint& pnt);
};
