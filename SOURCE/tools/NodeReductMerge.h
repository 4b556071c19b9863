// Node reduction, the pieces it is built from: the working state shared by
// the steps of one run (the chain of absorbed identifiers and the nodes
// that carry consumers), the field and geometry tests that decide whether
// a link may be absorbed at a node, and the two operations that change the
// network: merging two links at a node and removing a short dead-end pipe.
#pragma once

#include "SOURCE/shell/OptionVarsTool.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class CCoreGraficObj;
class CFldRef;
class CGraficObjwDB;
class CKnoObj;
class CKyxObjArr;
class CStrObj;

// The identifier chain: the ZOLVEXID of every absorbed link to the
// ZOLVEXID of the link that absorbed it. Blank identifiers never enter it.
std::map<std::string, std::string>& ReductIdChain();
// The object numbers of the nodes that carry consumers or meters.
std::set<int32_t>& ReductConsNodes();
// The merges of the run whose new bend could not be made.
int& ReductBendsNotMade();
// Opens and loads the bend type's table (its messages only logged): true
// when the table is open, also without records.
bool OpenBendTable(CKyxObjArr* bends);
// Puts A's identifier -> B's into the chain; a key already there and a
// blank identifier on either side leave the chain as it is.
void AddToIdChain(const std::string& absorbed, const std::string& absorbing);

// 1 when field no holds the same value in both records: numeric fields as
// doubles, other fields as text ignoring case.
int SameFldValue(CGraficObjwDB* a, CGraficObjwDB* b, int16_t no);
// SameFldValue by reference; 1 when a's table has no such field.
int SameFldRefValue(CGraficObjwDB* a, CGraficObjwDB* b, CFldRef& ref);

// Which ends of A and B meet at K: 0 B's end and A's start, 1 B's end and
// A's end, 2 B's start and A's start, 3 B's start and A's end. Anything
// else is an internal error and gives 0.
int MergeOrientation(CStrObj* a, CCoreGraficObj* k, CStrObj* b);
// The larger of the link's bend count and its highest bend number.
int MaxKniNo(CStrObj* link);
// The number a bend of A (onA) or of B with number n takes on the merged
// link, 0 when it keeps its number; a and b are MaxKniNo of A and B. An
// orientation outside 0..3 is an internal error and gives 0.
int RenumberMergedKni(int orientation, int onA, int n, int a, int b);
// The direction in degrees of the link's segment at K (its last segment
// when K is its end node, else its first), reversed when asked.
double StrDirectionAtKno(CStrObj* link, CCoreGraficObj* k, int reverse);
// The length and angle test on values: 1 when a link of length len whose
// direction at the node is dirA may be absorbed by one of direction dirB.
int ReductGeometryAllows(float len, double dirA, double dirB, int subPass, const NetReductOptions& o);
// 1 when A may be absorbed by B at K by its geometry (RORL and directions).
int CheckReductGeometry(CStrObj* a, CCoreGraficObj* k, CStrObj* b, int subPass);

// Merges A into B at K: B runs on to A's far node, takes A's length, bends
// and objects, and (with InsertKNI) a new bend at K; A and, when nothing
// else hangs on it, K are deleted. 1; -1 when the bend manager cannot be
// loaded (the merge itself is done).
int MergeStrsAtKno(CStrObj* a, CKnoObj* k, CStrObj* b, CKyxObjArr* links, CKyxObjArr* bends);
// Removes the dead-end pipe P and its end node K when P is short, carries
// nothing that must stay and its far node is a junction. 1 when removed.
int DeleteDeadEnd(CKnoObj* k, CStrObj* p);
