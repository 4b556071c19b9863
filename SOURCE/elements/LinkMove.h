// Moving, transforming and dragging links and bends with the selection.
// A link is dragged by its end object. A transformed pipe takes its bends
// along; moving and transforming other links move nothing yet, say so in
// the trace and give -1.
#pragma once

#include <cstdint>

class CKyxObjArr;
class CStrObj;
class CWorldPoint;
struct CPointTransform;

// Moves the link by off.
int StrMoveBy(CStrObj* link, const CWorldPoint& off);
// Applies the transformation record to a pipe (LeiTransform) or to any
// other link (StrTransform).
int LeiTransform(CStrObj* pipe, const CPointTransform& t);
int StrTransform(CStrObj* link, const CPointTransform& t);
// One step of a drag of the link, taken by its drag anchor (an end
// object): out the offset, mouse the mouse point. -1 (traced) for a link
// without an end object.
int StrDragMove(CStrObj* link, CWorldPoint* out, const CWorldPoint& mouse, int noRubber);
// The bend manager moves its selected bends and the bends of the moved
// links (selected, or with both end objects selected) by off; the number
// moved.
int KniMoveSelected(CKyxObjArr* bends, const CWorldPoint& off);
// The move outline of a link: the rubber line of every drawn part of a
// pipe with bends; a link without bends its one move line.
void DrawPartMoveRects(CStrObj* link, const CWorldPoint& off);
