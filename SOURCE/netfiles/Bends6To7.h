// Networks of version 6 drew a pipe's bends as nodes; opened with the
// option 6To7, chains of pipes joined at such bend nodes become one pipe
// with curve points, and parallel pipes get the two curve points that
// hold them at the parallel distance.
#pragma once

class CKnoObj;
class CStrObj;

// 0 nothing to do or declined, -1 the pipe valves would be lost or the
// connection list cannot be built, else the result of ConvertBendKnos.
int Migrate6To7Bends();
// 1 done; -1 or another non-zero result of the step that failed (what was
// converted before stays converted).
int ConvertBendKnos();
// 1 when node is a bend node that can become a curve point; a bend node
// that cannot is marked (MarkKnoNotConvertible).
int IsConvertibleBendKno(CKnoObj* node);
// KNICK false, SYMBOL 8, the node redrawn and the bend message due.
void MarkKnoNotConvertible(CKnoObj* node);
// Two curve points at the ends of a parallel pipe without curve points,
// at the parallel distance: 0 done or nothing to do, -1 the curve-point
// type cannot be prepared or a curve point cannot be made.
int AddParallelKnis(CStrObj* pipe);
