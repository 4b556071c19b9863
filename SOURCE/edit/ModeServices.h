// What the task window's key, command and mouse dispatch asks of the
// interaction modes: finishing a polygon being entered, the selection, the
// object the standard mode found last, the measuring mode and the current
// mode's title and help context.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CCoreGraficObj;
class CWorldPoint;

// The element type of the current input mode (5: consumers); 0 when the
// mode enters no elements of one type.
extern int16_t gCurInputTyp;

inline constexpr int POLYINPUT_MODE = 20; // the polygon input mode
inline constexpr int MEASURE_MODE = 161;  // the measuring mode

// In the polygon input mode completes the polygon being entered and gives
// its result; -1 in every other mode.
int FinishPolygon();
// True when exactly one object (of the types that are no point servers)
// is selected.
bool IsSingleSelect();
// The standard mode's current object, checked again (null: none, or no
// longer valid); a selected polygon or picture stands for its point.
// Setting it to null forgets it.
CCoreGraficObj* GetLastFoundObj();
void SetLastFoundObj(CCoreGraficObj* obj);
// The point of the current mode's last press (any button); false while no
// mode is current.
bool GetLastClickPnt(CWorldPoint* pnt);
// The measuring mode removes its line, circle and text and waits for a
// new start point.
void ResetMeasureMode();
// The title of the current interaction mode, or null when it has none.
const char* GetCurModeTitle();
// The help context of the current interaction mode; 0 without one.
int CurModeHelpContext();
// True when the current mode takes every mouse button from the main
// graphic window (modes 0, 8, 20, 131, 136 and 158); the others take only
// the left one.
bool CurModeTakesAllButtons();
// Hands a mouse event of the main graphic window to the current mode's
// mouse handler; 0 while no mode is current.
int CurModeMouseHandler(WINDOW win, EVENT* ev);
// Disable predicate of the paste command: 0 with a network open and network
// objects on the clipboard; else the answer of a sub window in front that
// has one; else 1.
int PasteDisabled(int arg);
// The standard mode's selection summary as the drags read it: 0 nothing,
// 1 one object, 100 several objects. SetScreenDragState(n) sets it to 0,
// 1 or 100 for n = 0, 1 and above 1.
void SetScreenDragState(int n);
int ScreenDragState();
