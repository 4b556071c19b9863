// Attaching an object to another one by dragging it there, and an in-line
// object to a pipe.
#pragma once

#include "platform/kit/KitTypes.h"

class CCoreGraficObj;
class CFreeMoveObj;
class CInLineStrDepObj;
class CStrObj;

// The object at the GSS point that the free object may be attached to (or
// the given target), by the drop rules of the pair of types. With Test 1
// it is returned (null when none); with Test 0 the object is attached
// after asking (no question while several objects are selected), and the
// target returned (null when nothing was attached); the caller then moves
// the object instead.
CCoreGraficObj* AttachFreeObjAt(CFreeMoveObj* obj, CCoreGraficObj* target, PNT where, int Test);

// Puts the in-line object on the pipe (its chain of dependent objects);
// 0, or -1 when the object or the pipe is missing (reported).
int AttachToPipe(CInLineStrDepObj* obj, CStrObj* pipe);
