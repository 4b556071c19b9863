// The part geometry of links: binding a record to a straight link, the cut
// at the node symbols, the parallel offset, the clip to the view and what
// is derived from the clipped part (lengths, midpoint, arrow and symbol
// sizes, the symbol gap).
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/DrawFlags.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kPipeCode = 1002;
constexpr int16_t kRegulatorCode = 1007;
constexpr double kFreeEndMetres = 50.0;

double Single(double v)
{
    return double(float(v));
}

bool ElectricNet()
{
    return gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
}

CCorePntObj* PointObj(CCoreGraficObj* obj)
{
    return dynamic_cast<CCorePntObj*>(obj);
}

float SizeFactor(CStrObj* link)
{
    CDrawAttribs* a = link ? link->DrawAttribs() : nullptr;
    return a ? a->SizeFactor() : 1.0f;
}

float ViewMm(float mm)
{
    return mm * gSize.PixPerMm * gSize.SymScalX;
}

struct Bounds {
    double xmin, ymin, xmax, ymax;
};

Bounds ViewBounds(int clipMode)
{
    if (clipMode == 1)
        return {-32768, -32768, 32767, 32767};
    if (clipMode == 2)
        return {-2000, -2000, 32767, 32767};
    DblRect r;
    (gModes.OutDev == 1 ? gApplWin.WinRect : gApplWin.SheetRect).GetDblRect(&r);
    return {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)};
}

// Moves the end (x, y) onto the band v = limit along the line from the
// other end (ox, oy); along y when alongY, else along x.
void MoveOntoBand(double& x, double& y, double ox, double oy, double limit, bool alongY)
{
    if (alongY) {
        if (y != oy)
            x = ox + (x - ox) * (limit - oy) / (y - oy);
        y = limit;
    } else {
        if (x != ox)
            y = oy + (y - oy) * (limit - ox) / (x - ox);
        x = limit;
    }
}

// Clips one coordinate band: each end outside [lo, hi] goes onto the band
// widened by 1. Gives 1 when an end moved.
int ClipBand(double& x1, double& y1, double& x2, double& y2, double lo, double hi, bool alongY)
{
    int moved = 0;
    const auto clipEnd = [&](double& x, double& y, double ox, double oy) {
        const double v = alongY ? y : x;
        if (v > hi) {
            MoveOntoBand(x, y, ox, oy, hi + 1, alongY);
            moved = 1;
        } else if (v < lo) {
            MoveOntoBand(x, y, ox, oy, lo - 1, alongY);
            moved = 1;
        }
    };
    clipEnd(x1, y1, x2, y2);
    clipEnd(x2, y2, x1, y1);
    return moved;
}

} // namespace

float StrParallelSpacing()
{
    return ViewMm(float(gUserSizes.ParalOff));
}

float StrFittingSymbolSize()
{
    return ViewMm(gUserSizes.Hys) / 2;
}

float StrHydrantSymbolSize()
{
    return ViewMm(gUserSizes.Hyd * 4.0f / 3.0f) / 2;
}

float StrAggregateSymbolSize()
{
    return ViewMm(float(gUserSizes.Pum)) / 2;
}

StrPartGeom* StrPartSetStr(StrPartGeom* rec, CStrObj* link, int clipMode)
{
    if (!rec || !link || rec->mCached == link)
        return rec;
    rec->mCached = link;
    rec->mPart = 0;
    StrPartSetEnds(rec, link);
    StrPartClipToNodes(rec, link);
    if (link->ParallelNo() != 0 && !link->mStart.KnoIsBar() && !link->mEnd.KnoIsBar())
        StrPartParallelOffset(rec, link, link->ParallelNo());
    StrPartFinish(rec, link, clipMode);
    rec->mTotalLen = rec->mLen;
    return rec;
}

void StrPartSetEnds(StrPartGeom* rec, CStrObj* link)
{
    const CWorldPoint* a = link->mStart.IsLinked() ? link->StartPos(0) : link->BeforeEndPos();
    const CWorldPoint* b = link->mEnd.IsLinked() ? link->EndPos(0) : link->AfterStartPos();
    rec->mX1d = a ? Single(a->x) : 0;
    rec->mY1d = a ? Single(a->y) : 0;
    rec->mX2d = b ? Single(b->x) : 0;
    rec->mY2d = b ? Single(b->y) : 0;
    const bool startLinked = link->mStart.IsLinked() != 0;
    if (link->Typ() != kRegulatorCode || startLinked == (link->mEnd.IsLinked() != 0))
        return;
    if (startLinked)
        PlaceFreeEnd(0, rec->mX1d, rec->mY1d, &rec->mX2d, &rec->mY2d);
    else
        PlaceFreeEnd(0, rec->mX2d, rec->mY2d, &rec->mX1d, &rec->mY1d);
}

void PlaceFreeEnd(int, double x, double y, double* outX, double* outY)
{
    const double unit = gNetzMngr && gNetzMngr->mLengthInMetres ? 1.0 : 0.001;
    const double g = DevInt(kFreeEndMetres * unit * gWorldView.Scalx);
    const double midX = gCurViewArea.x + gCurViewArea.w / 2;
    const double midY = gCurViewArea.y + gCurViewArea.h / 2;
    *outX = x > midX ? x + g : x - g;
    *outY = y > midY ? y + g : y - g;
}

void StrPartCalcGeom(StrPartGeom* rec)
{
    const double dx = rec->mX2d - rec->mX1d;
    const double dy = rec->mY2d - rec->mY1d;
    rec->mDx = float(dx);
    rec->mDy = float(dy);
    rec->mMidX = DevInt((rec->mX1d + rec->mX2d) / 2);
    rec->mMidY = DevInt((rec->mY1d + rec->mY2d) / 2);
    if (dx == 0) {
        rec->mLen = float(std::fabs(dy));
        rec->mUx = 0;
        rec->mUy = dy < 0 ? -1.0f : 1.0f;
    } else if (dy == 0) {
        rec->mLen = float(std::fabs(dx));
        rec->mUx = dx < 0 ? -1.0f : 1.0f;
        rec->mUy = 0;
    } else {
        const double fx = Single(dx);
        const double fy = Single(dy);
        const double len = std::sqrt(fx * fx + fy * fy);
        rec->mLen = float(len);
        rec->mUx = float(dx / len);
        rec->mUy = float(dy / len);
    }
}

void StrPartClipToNodes(StrPartGeom* rec, CStrObj* link)
{
    if (gNoStrCut)
        return;
    const int c = link->HasKnis() ? std::max(0, StrBendCount(link)) : 0;
    StrPartCalcGeom(rec);
    const bool electric = ElectricNet();
    if (rec->mPart == 0 && !(electric && link->mStart.KnoIsBar()))
        if (CCorePntObj* start = PointObj(link->StartKno()))
            ClipToSymbolBox(start, &rec->mX1d, &rec->mY1d, rec->mUx, rec->mUy);
    if (rec->mPart == c && !(electric && link->mEnd.KnoIsBar()))
        if (CCorePntObj* end = PointObj(link->EndKno()))
            ClipToSymbolBox(end, &rec->mX2d, &rec->mY2d, -rec->mUx, -rec->mUy);
}

void ClipToSymbolBox(CCorePntObj* node, double* x, double* y, float ux, float uy)
{
    if (!node || !x || !y)
        return;
    const double px = node->mPos.x;
    const double py = node->mPos.y;
    const double w = node->SymWidthF();
    const double h = node->SymHeightF();
    if (std::fabs(*x - px) > w || std::fabs(*y - py) > h)
        return;
    const double gx = ux > 0 ? 1 : -1;
    const double gy = uy > 0 ? 1 : -1;
    if (uy == 0) {
        *x = px + w * gx;
        return;
    }
    if (ux == 0) {
        *y = py + h * gy;
        return;
    }
    if (node->IsCircle()) {
        *x = px + ux * w;
        *y = py + uy * w;
        return;
    }
    double t = (w - (*x - px) * gx) / std::fabs(ux);
    if (h - (*y - py) * gy > std::fabs(uy * t)) {
        *x = px + (w - 1) * gx;
        *y = *y + uy * t;
    } else {
        t = (h - (*y - py) * gy) / std::fabs(uy);
        *y = py + (h - 1) * gy;
        *x = *x + ux * t;
    }
}

void StrPartParallelOffset(StrPartGeom* rec, CStrObj* link, int parallel)
{
    rec->mOrgX1 = float(rec->mX1d);
    rec->mOrgX2 = float(rec->mX2d);
    rec->mOrgY1 = float(rec->mY1d);
    rec->mOrgY2 = float(rec->mY2d);
    const double dx = rec->mX2d - rec->mX1d;
    const double dy = rec->mY2d - rec->mY1d;
    const double f = std::sqrt(dx * dx + dy * dy);
    if (f == 0)
        return;
    const double ux = dx / f;
    const double uy = dy / f;
    const double d = std::min(double(StrParallelSpacing()), f / 6);
    const double r = double((parallel + 1) / 2) * d;
    int k = parallel;
    auto* start = dynamic_cast<CCoreGraficObj*>(link->StartKno());
    auto* end = dynamic_cast<CCoreGraficObj*>(link->EndKno());
    if (link->mStart.mKnoNo > 0 && link->mEnd.mKnoNo > 0 && start && end && end->ArrNo() >= start->ArrNo())
        k = parallel + 1;
    if (k == 0)
        return;
    rec->mX1d += d * ux;
    rec->mY1d += d * uy;
    rec->mX2d -= d * ux;
    rec->mY2d -= d * uy;
    const double nx = k % 2 ? uy : -uy;
    const double ny = k % 2 ? -ux : ux;
    rec->mX1d += r * nx;
    rec->mY1d += r * ny;
    rec->mX2d += r * nx;
    rec->mY2d += r * ny;
}

void StrPartClipToView(StrPartGeom* rec, int clipMode)
{
    const Bounds b = ViewBounds(clipMode);
    double x1 = rec->mX1d, y1 = rec->mY1d, x2 = rec->mX2d, y2 = rec->mY2d;
    rec->mClipped = 0;
    const bool beyond = (x1 < b.xmin && x2 < b.xmin) || (x1 > b.xmax && x2 > b.xmax) ||
                        (y1 < b.ymin && y2 < b.ymin) || (y1 > b.ymax && y2 > b.ymax);
    if (beyond)
        return;
    const int a = ClipBand(x1, y1, x2, y2, b.ymin, b.ymax, true);
    const int c = ClipBand(x1, y1, x2, y2, b.xmin, b.xmax, false);
    rec->mX1d = x1;
    rec->mY1d = y1;
    rec->mX2d = x2;
    rec->mY2d = y2;
    rec->mClipped = a || c ? 1 : 0;
}

void StrPartArrowSizes(StrPartGeom* rec, double fullLen)
{
    const double a = gSize.Arrow;
    rec->mArrowLen = int32_t(std::min(0.9 * fullLen, a));
    rec->mArrowLenSmall = int32_t(std::min(0.9 * fullLen, 2 * a / 3));
}

void StrPartFinish(StrPartGeom* rec, CStrObj* link, int clipMode)
{
    const double ox1 = rec->mX1d, oy1 = rec->mY1d, ox2 = rec->mX2d, oy2 = rec->mY2d;
    StrPartClipToView(rec, clipMode);
    rec->mX1 = DevInt(rec->mX1d);
    rec->mY1 = DevInt(rec->mY1d);
    rec->mX2 = DevInt(rec->mX2d);
    rec->mY2 = DevInt(rec->mY2d);
    const double dx = rec->mX2d - rec->mX1d;
    const double dy = rec->mY2d - rec->mY1d;
    rec->mDx = float(dx);
    rec->mDy = float(dy);
    rec->mLen = float(std::sqrt(dx * dx + dy * dy));
    rec->mFullLen = float(std::hypot(ox2 - ox1, oy2 - oy1));
    rec->mUx = rec->mLen != 0 ? float(dx / rec->mLen) : 0.0f;
    rec->mUy = rec->mLen != 0 ? float(dy / rec->mLen) : 1.0f;
    const bool visibleMid = gOptnGraf.PullLineCenterToVisible != 0;
    rec->mMidX = DevInt(visibleMid ? (rec->mX1d + rec->mX2d) / 2 : (ox1 + ox2) / 2);
    rec->mMidY = DevInt(visibleMid ? (rec->mY1d + rec->mY2d) / 2 : (oy1 + oy2) / 2);
    StrPartArrowSizes(rec, rec->mFullLen);
    if (!link)
        return;
    const float f = SizeFactor(link);
    double sym = f * StrFittingSymbolSize();
    double sym2 = link->Typ() == kPipeCode ? f * StrHydrantSymbolSize() : 0;
    if (!gOptnGraf.DontShrinkHys) {
        sym = std::min(sym, double(rec->mFullLen) / 2);
        sym2 = std::min(sym2, double(rec->mFullLen) / 2);
    }
    rec->mSymSize = int32_t(sym);
    rec->mSymSize2 = int32_t(sym2);
    if (gModes.OutDev == 1 && !gOptnGraf.FachData && link->HasKnis() && !link->HasSymbol())
        return;
    const double m = f * StrAggregateSymbolSize();
    const double s = !gOptnGraf.DontShrinkAggr && rec->mFullLen / 3 <= m ? rec->mLen / 3.0 : m;
    rec->mSymHalf = int32_t(s);
    rec->mGapX1 = int32_t(rec->mMidX - rec->mUx * s + 0.5);
    rec->mGapY1 = int32_t(rec->mMidY - rec->mUy * s + 0.5);
    rec->mGapX2 = int32_t(rec->mMidX + rec->mUx * s + 0.5);
    rec->mGapY2 = int32_t(rec->mMidY + rec->mUy * s + 0.5);
}

int StrPartLineInset(StrPartGeom* rec, CStrObj* link, int* dx, int* dy, int atStart, int atEnd)
{
    *dx = 0;
    *dy = 0;
    CDrawAttribs* a = link->DrawAttribs();
    const int own = gModes.OutDev == 1 ? gOptnGraf.SigOwnStrWidth : gOptnPrn.OwnStrWidth;
    if (!a || !a->HasOwnLine() || a->LineWidthCode() == 0 || own)
        return 0;
    StrPartSetStr(rec, link, 0);
    const int w = gDrawState.LineWidth;
    const int ex = int(w * rec->mUx) / 2;
    const int ey = int(w * rec->mUy) / 2;
    if (atStart) {
        rec->mX1 += ex;
        rec->mY1 += ey;
    }
    if (atEnd) {
        rec->mX2 -= ex;
        rec->mY2 -= ey;
    }
    *dx = ex;
    *dy = ey;
    return 1;
}

void StrPartStartPoint(const StrPartGeom* rec, CWorldPoint* out)
{
    out->SetDev(rec->mX1d, rec->mY1d);
}

void StrPartEndPoint(const StrPartGeom* rec, CWorldPoint* out)
{
    out->SetDev(rec->mX2d, rec->mY2d);
}

void StrPartSnapAxis(StrPartGeom* rec)
{
    if (rec->mGapX1 == rec->mGapX2) {
        rec->mUx = 0;
        rec->mUy = 1;
    } else if (rec->mGapY1 == rec->mGapY2) {
        rec->mUx = 1;
        rec->mUy = 0;
    }
}
