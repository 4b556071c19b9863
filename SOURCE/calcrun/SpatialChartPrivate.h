// What the profile chart's files share: the assertion source, the profile
// points on nodes and pipes with their heights, and the line definition's
// second field (its flag and reference in the label-field bytes).
#pragma once

#include "SOURCE/charts/ChartDef.h"

#include <vector>

class CCoreGraficObj;
class CGraficObjwDB;
class CFldRef;

namespace spatialchart {

// The source name the profile chart's assertions carry.
inline constexpr const char* kSpatialSrc = "Kyxspatz";

// Reports the assertion what: -1.
int Fail(const char* what, int line);

// The first profile point, neither deleted nor hidden, that lies on host.
CGraficObjwDB* ProfilePointOn(CCoreGraficObj* host);
// The profile points on the pipe, deleted ones left out, in their order
// along it.
std::vector<CGraficObjwDB*> ProfilePointsAlong(CCoreGraficObj* pipe);
// The point's position along its pipe in percent from the pipe's start.
double PointOffset(CGraficObjwDB* pnt);
// The point's sole: GEOH - GEOREL.
double PointSole(CGraficObjwDB* pnt);

// The reference names the field (without regard to case).
bool IsFld(const CFldRef& ref, const char* name);

// The line's value comes from its second field, whose number the
// definition holds once resolved (0: not resolved).
bool UsesSecondFld(const CHARTLINEDEF& def);
int16_t SecondFldNo(const CHARTLINEDEF& def);
// The second field resolved against the table of the line's element type.
void ResolveSecondFld(CHARTLINEDEF& def);

} // namespace spatialchart
