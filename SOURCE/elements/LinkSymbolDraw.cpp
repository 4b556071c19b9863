// Drawing helpers of the link elements with a symbol in their middle.
#include "SOURCE/elements/LinkSymbolDraw.h"

#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>

namespace linksym {

using devvec::Pt;
using devvec::Vec;

namespace {

constexpr int kMaxPoints = 8;

int Polyline(std::initializer_list<Vec> pts, PNT* out)
{
    int n = 0;
    for (Vec v : pts)
        if (n < kMaxPoints)
            out[n++] = Pt(v);
    return n;
}

} // namespace

Vec Trunc(Vec v)
{
    return {double(DevInt(v.x)), double(DevInt(v.y))};
}

Frame BindFrame(CStrObj* link, bool fresh)
{
    StrPartGeom& rec = SharedStrPartGeom();
    if (fresh)
        rec.mCached = nullptr;
    StrPartSetStr(&rec, link, 0);
    Frame f;
    f.M = {double(rec.mMidX), double(rec.mMidY)};
    f.u = {rec.mUx, rec.mUy};
    f.n = {rec.mUy, -rec.mUx};
    f.s = double(rec.mSymHalf);
    f.h = f.s * 0.5;
    f.A = Trunc(f.M - f.s * f.u);
    f.B = Trunc(f.M + f.s * f.u);
    f.Start = {double(rec.mX1), double(rec.mY1)};
    f.End = {double(rec.mX2), double(rec.mY2)};
    return f;
}

int PlainLine(std::initializer_list<Vec> pts)
{
    PNT p[kMaxPoints];
    const int n = Polyline(pts, p);
    HcDevSetPenWidth(NULL_WIN, ScaleLineWidth(0));
    return HcDevDrawPolyline(NULL_WIN, n, p);
}

int TypedLine(CStrObj* link, std::initializer_list<Vec> pts)
{
    PNT p[kMaxPoints];
    const int n = Polyline(pts, p);
    const int lineType = link->DrawAttribs() ? link->DrawAttribs()->LineType() : 0;
    const int width = link->LineWidth();
    // A user line type goes to the line-type drawer; the plain line is
    // drawn by the device in the link's pen width.
    if (lineType != 0)
        return DrawPolylineWithLineType(NULL_WIN, p, n, lineType, width);
    HcDevSetPenWidth(NULL_WIN, width);
    const int r = HcDevDrawPolyline(NULL_WIN, n, p);
    HcDevSetPenWidth(NULL_WIN, ScaleLineWidth(0));
    return r;
}

void LineHalves(CStrObj* link, const Frame& f, Vec a, Vec b)
{
    TypedLine(link, {f.Start, a});
    TypedLine(link, {b, f.End});
}

int Circle(Vec c, double r)
{
    return HcDevDrawCircle(NULL_WIN, DevInt(c.x), DevInt(c.y), DevInt(r));
}

void Brush(CStrObj* link, int pattern, int erase)
{
    SetDrawBrush(pattern, erase ? ColorOfIndex(gColors.PictBg) : link->ColorValue());
}

int Box(const Frame& f)
{
    return PlainLine({f.A + f.h * f.n, f.B + f.h * f.n, f.B - f.h * f.n, f.A - f.h * f.n, f.A + f.h * f.n});
}

int LineUnit()
{
    return std::max(1, int(gSize.LineUnitX));
}

} // namespace linksym
