// The shared symbol geometry of node-dependent objects and their
// connecting line.
#include "SOURCE/elements/KnoDepGeom.h"

#include "SOURCE/draw/DevLines.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

KnoDepGeom& SharedKnoDepGeom()
{
    // The interface thread's record is the shared one; a worker that asks
    // for a rectangle gets a record of its own.
    thread_local KnoDepGeom geom;
    return geom;
}

double KnoDepSymbolGap()
{
    return double(gConnectGap);
}

double LargeTankSize()
{
    return double(float(gUserSizes.Beh) * gSize.PixPerMm * gSize.SymScalX);
}

double SmallTankSize()
{
    return double(float(gUserSizes.MiniBeh) * gSize.PixPerMm * gSize.SymScalX);
}

void CalcConnectLine(StrPartGeom* rec, double x0, double y0, double nw, double nh, int nodeCut, double x1,
                     double y1, double sw, double sh)
{
    *rec = StrPartGeom{};
    rec->mX1d = x0;
    rec->mY1d = y0;
    rec->mX2d = x1;
    rec->mY2d = y1;
    rec->mBoxW1 = int32_t(nw);
    rec->mBoxH1 = int32_t(nh);
    rec->mBoxW2 = int32_t(sw);
    rec->mBoxH2 = int32_t(sh);
    LeaderQuadrant(rec);
    const double gap = KnoDepSymbolGap();
    if (nodeCut) {
        rec->mBoxW1 = int32_t(nw + gap);
        rec->mBoxH1 = int32_t(nh + gap);
        LeaderPullStart(rec);
    }
    rec->mBoxW2 = int32_t(sw + gap);
    rec->mBoxH2 = int32_t(sh + gap);
    LeaderPullEnd(rec);
    StrPartCalcGeom(rec);
    rec->mX1 = int32_t(rec->mX1d);
    rec->mY1 = int32_t(rec->mY1d);
    rec->mX2 = int32_t(rec->mX2d);
    rec->mY2 = int32_t(rec->mY2d);
    rec->mTotalLen = rec->mLen;
}

void DrawConnectLine(const StrPartGeom& rec)
{
    DrawDevRect(rec.mX1d, rec.mY1d, rec.mX2d, rec.mY2d);
}
