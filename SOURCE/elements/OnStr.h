// Objects inside a pipe (fittings, hydrants, defect points, house
// connections): points at a place along a pipe, the drag state of the
// in-line objects, the kind lists of the fittings, the arrow line of their
// symbols and the copying of identifying columns from a pipe's record.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CDbObj;
class CInLineStrDepObj;
class CStrObj;
class CWorldPoint;
struct StrPartGeom;

// Set while an in-line object is dragged (after the first step): its
// rectangle is then the one kept when the drag began.
extern int gInLineDragging;

// The view point at percent of the drawn length of pipe. With withEnds
// the ends at the pipe's nodes are cut at the node symbols. On the
// interface thread the shared part record is left on the part used;
// elsewhere a private record is used. 0, or -1 without a pipe.
int GetPointAtStrPos(CWorldPoint* out, CStrObj* pipe, float percent, int withEnds);

// The part record the interface thread shares, or local on another thread.
StrPartGeom& InLineWorkRec(StrPartGeom& local);

// The pipe the in-line object lies on, or null.
CStrObj* InLinePipe(CInLineStrDepObj* obj);
// An object read while its pipe had no end nodes takes its place now that
// the pipe has them: the offset from its coordinates (without coordinates
// the position from the offset), the pipe's length remembered; nothing is
// written. 1 when placed, else 0.
int PlaceOnLinkedPipe(CInLineStrDepObj* obj);

// The kind values of the fittings' lists. The value of list entry i for a
// fitting (non-electric), a hydrant or a switch of an electric network,
// and back.
int FittingValueOfEntry(int entry);
int HydrantValueOfEntry(int entry);
int SwitchValueOfEntry(int entry);
int FittingEntryOfValue(int value);
int HydrantEntryOfValue(int value);
int SwitchEntryOfValue(int value);
// 1 for the fitting kinds without a closed variant (8, 12, 13, 14, 17).
int HasNoClosedVariant(int value);

// The value of the selected entry of a kind list (electric networks come
// before the type code); 0 and value unchanged when nothing is selected,
// else 1.
int HysTypFromList(WINDOW list, int* value, short typeCode);
// Fills the kind list with its texts (while they exist) and selects the
// entry of value.
void FillHysTypList(WINDOW list, int value, short typeCode);

// A line from p0 to p1 with an arrow head at p1 (device points).
void DrawArrowLine(const PNT& p0, const PNT& p1);
// The two barbs of size a that end at p1, for the direction from p0 to
// p1; nothing when the points coincide.
void DrawArrowHead(const PNT& p0, const PNT& p1, int a);

// Copies column srcFld of src's current record into column dstFld of
// dst's current record: as a number when both are numeric, else as text.
// With onlyWhenSet a blank source changes nothing. 0, or -1 when a table
// lacks its column.
int CopyFldIfSet(CDbObj* dst, const char* dstFld, CDbObj* src, const char* srcFld, int onlyWhenSet);
