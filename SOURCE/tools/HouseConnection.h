// A house connected to a pipe: a pipe connection placed on the pipe and a
// house pipe from it to the house, made as the input modes make them.
#pragma once

class CCoreGraficObj;
class CMoveableObj;
class CStrObj;
class CWorldPoint;

// Gives House the node of Pipe (its end node with AtEnd, else its start
// node: KNOTENNAME and KNONUM), places a new pipe connection on Pipe at
// Foot (Position in percent along it) and draws a house pipe from it to
// House. 0; 1 without a pipe; -1 when the house's record cannot be
// written or the pipe connection or the house pipe cannot be made (a pipe
// connection made before is taken out again).
int ConnectHouseToPipe(CStrObj* Pipe, float Position, const CWorldPoint& Foot, CMoveableObj* House, int AtEnd);

// Takes a new object that could not be made whole out again: marked
// deleted when it has a record of its own, else removed from the end of
// its manager.
void TakeOutNewObj(CCoreGraficObj* Obj);
