// The polyline of a link as the spatial index walks it: its points from
// the start over the bends to the end, the distance of a point to one
// straight part with its foot point, and the relative position of a point
// along the whole link.
#pragma once

#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/objects/WorldPoint.h"

#include <vector>

class CStrObj;

// The distance from p to the part (view units); foot (optional) gets the
// foot point. A part of length 0 gives its start. A foot beyond the part
// is replaced by the nearer end, and the distance is then the one to that
// end.
double StrPartDistToPoint(const CStrPart& part, const CWorldPoint& p, CWorldPoint* foot);

// The link's points: start, the bends in order, end. 0, or -1 when an end
// point is missing or the link has bends, whose chain is not walked here
// yet (a trace line says so).
int StrPolyline(CStrObj* link, std::vector<CWorldPoint>& points);

// How far along the link the point of the link nearest to p lies, in
// percent of its length (0 .. 100; 0 for a link of length 0); seg (optional)
// gets the number of the nearest part. -1 when the polyline is not
// available.
double StrDistToPoint(CStrObj* link, const CWorldPoint& p, int* seg);
