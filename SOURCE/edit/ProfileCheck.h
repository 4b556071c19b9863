// The node sequence of a longitudinal profile: whether a picked node may
// follow the last node of the program-wide list of picked objects, and
// whether the profile points on an object carry the heights the profile
// draws.
#pragma once

class CCoreGraficObj;
class CFldRef;
class CGraficObjwDB;

// 1 when the field of Obj reads non-zero; otherwise text 2739 names the
// object, the field and its value, and 0.
int CheckFieldNonZero(CGraficObjwDB* Obj, CFldRef& Fld);
// The first profile point lying on Obj (deleted ones skipped) must have a
// non-zero GEOH and then GEOREL: 0 when one is zero (reported), 1 when
// both pass or no profile point lies on Obj, -1 without object.
int CheckProfilePoints(CCoreGraficObj* Obj);
// 0 when node Obj may be appended to the profile's node sequence, -1 when
// not: its profile points must pass; an empty sequence takes it; the last
// entry must be a node and not Obj itself; the first pipe joining the two
// must pass its profile points. Nodes that no pipe joins are taken.
int CheckProfileNode(CCoreGraficObj* Obj);
