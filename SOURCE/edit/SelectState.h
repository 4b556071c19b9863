// The selection state of the standard mode, which copy and paste, the
// table editor and the tools read: the summary of the network's selection
// (0 nothing, 1 one object, 100 several; the network manager recounts it
// and keeps it), the current object the mode moves, and the flags of a
// drag; and the switch that keeps a move from drawing.
#pragma once

#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>

class CCoreGraficObj;

struct StndModeState {
    // The dragged, selected object is of a point-server type: the
    // selection is then not moved as a group.
    int PointSrvrDrag = 0;
    // The primary press hit an object that was already selected.
    int PressedSelected = 0;
    // The current object and its reference (resolved again on request).
    CCoreGraficObj* CurObj = nullptr;
    CWorldPoint LastDragPnt;
    CObjRef LastFoundObj;
};
extern StndModeState gStndMode;

// The summary; 0 while no network manager exists. SetIsSelect takes a
// count: 0 gives 0, 1 gives 1, more give 100.
int GetIsSelect();
void SetIsSelect(int count);
void ResetIsSelect();
// The number of selected objects of the types that are no point servers.
int GetSelectCount();
// Whether selected objects are of the picture-like types (managers 21 and
// 22, DXF children, type code 1030), or of the other types.
bool HasSelectedPictures();
bool HasSelectedNetObjects();
// The standard mode's current object: manager index and object number.
void SetSelectObj(int16_t mngr, int32_t arrNo);
void SetCurMoveObj(CCoreGraficObj* obj);
void SetCurMoveObjByRef(int16_t mngr, int32_t arrNo);
void ClearCurMoveObj();
// Takes back the selection the current object stands for: all objects
// when several are selected, else the current one; nothing without a
// current object.
void DeselectCurrent();
// Set while a move must not draw its outlines or invalidate its objects.
extern int gMoveNoDraw;
