// The standard mode: selecting objects of the network plan with the mouse
// (click, Ctrl-click, box), moving the selection by dragging, dropping a
// dragged object onto another one, the element dialog on a double click
// and the context menu on the secondary button.
#pragma once

#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/ObjRef.h"

class CLeiObj;

class CStandardMode : public COpMode {
public:
    using COpMode::COpMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseDouble(const CWorldPoint& pnt, EVENT* ev) override;
    // Forgets the object found by the last press.
    void ForgetFound();
    // The drag cursor over the window under the event's position: over
    // another window 260 when it takes the object and 270 when not, over
    // the graphic window itself 260 only for a table editor, else 0. Set
    // when it changed; true for 260.
    bool DragOverWindow(EVENT* ev, CKyxDrawObj* obj);

    // The object highlighted as drop target during a drag.
    CKyxDrawObj* mDropObj = nullptr;
    // 1 when the press drags a vertex of a pipe instead of the pipe.
    int mPipePart = 0;
    // The part of the pipe whose middle marker the press hit.
    int mVertexPart = 0;

protected:
    // The cursor over the selected objects at the point, set on the
    // graphic window when it changed or when forced.
    void UpdateMoveCursor(const CWorldPoint& pnt, int force);
    // -1 (the press ends) when the found object may not be moved: rights,
    // a fixed object, or a fixed one among several selected; else 0.
    int CheckMoveAllowed();
    // Shows the found object's record in the table editor.
    void ShowFoundInEditor(const CWorldPoint& pnt, EVENT* ev);
    // The found object again from its manager and number (arrays may have
    // moved); null when it is gone.
    CKyxDrawObj* ResolveFound();
    void RememberFound();
    // Starts moving the found object (the selection, or a link's node)
    // from the press point: its outline follows the pointer from here on
    // and the release moves it. -1 when the object cannot be moved.
    int StartDrag(const CWorldPoint& pnt);

    int mMoveCursor = 0;
    int mDragCursor = 0;

private:
    int PrimaryDown(const CWorldPoint& pnt, EVENT* ev);
    int SecondaryDown(const CWorldPoint& pnt, EVENT* ev);
    // Replaces a link (or an object on a bar-drawn node) by the node when
    // the pointer is near a bar-drawn end; -1 on a broken object.
    int GrabBarNode(const CWorldPoint& pnt);
    bool MayDrag(const CWorldPoint& pnt);
    void DragStep(const CWorldPoint& pnt, EVENT* ev);
    void DrawOutlines(const CWorldPoint& pnt);
    // mPipePart for the press point: the found object is a pipe selected
    // alone whose middle marker of a part the press hit, or a vertex drag
    // goes on.
    void DeterminePipePart();
    // The vertex drag from a pipe's middle marker: its rubber lines while
    // it moves, and a new bend of the pipe at the release (none outside
    // the graphic window); the end nodes are left unselected.
    int StartVertexDrag(const CWorldPoint& pnt);
    void VertexDragStep(const CWorldPoint& pnt);
    void EndVertexDrag(const CWorldPoint& pnt, EVENT* ev);
    CLeiObj* VertexPipe();
    void BoxRubber();
    void EndObjectDrag(const CWorldPoint& pnt, EVENT* ev);
    // Highlights the object the context menu referred to before the drag
    // again, when it is still there.
    void RestoreContextHighlight();
    // A release outside the graphic window ends the drag without a move
    // and hands the object to the window there when it takes it; true
    // then.
    bool ReleasedOutside(EVENT* ev);
    void EndBox(const CWorldPoint& pnt);
    void EndClick(const CWorldPoint& pnt, EVENT* ev);
    // Erases (without deselecting) or redraws the marks of all selected
    // objects.
    static void ShowSelectionMarks(int show);
    // The drag of a pipe's flag box: a primary press in the box starts it
    // (true then), the box's outline follows the pointer, and the release
    // moves the flag by the pointer's way and writes the pipe's record.
    bool StartFlagDrag(const CWorldPoint& pnt, EVENT* ev);
    void FlagDragStep(const CWorldPoint& pnt);
    void EndFlagDrag(const CWorldPoint& pnt);
    CLeiObj* FlagPipe();

    CWorldPoint mDragOff;
    CObjRef mContextObj;
    // The pipe whose flag is dragged, the press point and the outline's
    // current offset from it.
    CObjRef mFlagPipe;
    CWorldPoint mFlagStart;
    CWorldPoint mFlagDelta;
    bool mBoxShown = false;
    bool mVertexDrag = false;
};
