// The two-plate link symbol over the geometry of the link's straight part:
// the symbol point is the part's middle, the plates stand the symbol's
// half size plus five symbol units above and below it.
#include "SOURCE/loadprof/TwoPlateSymbol.h"

#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/elements/DevVec.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/views/GrafWinSizes.h"

namespace {

using devvec::Pt;
using devvec::Vec;

// One segment in the link's line type with the drawing parameters (a, b).
int LineTyp(Vec from, Vec to, int lineType, double a, double b)
{
    const PNT pts[2] = {Pt(from), Pt(to)};
    return DrawLineWithLineType(NULL_WIN, pts, lineType, 0, float(a), float(b));
}

} // namespace

int DrawTwoPlateSymbol(CStrObj* link)
{
    if (!link)
        return -1;
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, link, 0);
    const double h = rec.mSymHalf;
    const double u = gSize.UnitY;
    const double sx = rec.mMidX;
    const double sy = rec.mMidY;
    const int lineType = link->DrawAttribs()->LineType();
    const Vec top{sx, sy + h + 5 * u};
    const Vec bottom{sx, sy - h - 5 * u};
    (void)LineTyp({double(rec.mX1), double(rec.mY1)}, top, lineType, rec.mUx, rec.mUy);
    (void)LineTyp({sx, sy + h - 1}, top, lineType, 1, 0);
    (void)LineTyp(bottom, {double(rec.mX2), double(rec.mY2)}, lineType, rec.mUx, rec.mUy);
    return LineTyp(bottom, {sx, sy - h}, lineType, 1, 0);
}
