// The map coordinate system of a network and the geographic network: its
// default extent, its scale, its latitude stretch and lines, and its
// conversion into UTM coordinates when objects are to be entered.
#include "SOURCE/maps/GeoNetwork.h"

#include "PYLOS/Pylos.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>
#include <cmath>

int gGeoNetwork = 0;
int gMapZone = 0;

namespace {

constexpr int kTxtBadCoordSys = 3617;
constexpr int kTxtAskUtmZone = 3618;
constexpr int kTxtTwoZones = 3619;
// The pen colour of the latitude lines, an index of the palette.
constexpr int kLatitudeLineColor = 9;

// The visible part of the view in world coordinates, lower left first.
DblRect GeoVisibleWorldRect()
{
    DblRect r;
    DevToWorld(gCurViewArea.x, gCurViewArea.y, &r.x1, &r.y1, 0);
    DevToWorld(gCurViewArea.x + gCurViewArea.w, gCurViewArea.y + gCurViewArea.h, &r.x2, &r.y2, 0);
    if (r.x1 > r.x2)
        std::swap(r.x1, r.x2);
    if (r.y1 > r.y2)
        std::swap(r.y1, r.y2);
    return r;
}

GenFileParams* GeoGenData()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

// Zooms the view to a world rectangle.
void ZoomToWorldCorners(double x1, double y1, double x2, double y2)
{
    double vx1 = 0;
    double vy1 = 0;
    double vx2 = 0;
    double vy2 = 0;
    WorldToDev(x1, y1, &vx1, &vy1, 0);
    WorldToDev(x2, y2, &vx2, &vy2, 0);
    CWRect r(GSS);
    r.Set(std::min(vx1, vx2), std::min(vy1, vy2), std::max(vx1, vx2), std::max(vy1, vy2), GSS);
    (void)ZoomToWorldRect(r, 0);
}

} // namespace

int GetMapCoordSys()
{
    if (gGeoNetwork)
        return 3;
    const GenFileParams* gen = GeoGenData();
    if (!gen)
        return 0;
    if (gen->COORDSYS == 3)
        gMapZone = gen->UTMZONE;
    return gen->COORDSYS;
}

double GeoViewScale()
{
    if (gWorldView.Scaly == 0)
        return 0;
    // A thousandth of a degree of latitude is 111 m.
    return gSize.PixPerMm * 1000000.0 * 111.0 / 1000.0 / gWorldView.Scaly;
}

double StretchLatitude(double latitude, int inverse)
{
    const DblRect r = GeoVisibleWorldRect();
    const double lo = std::trunc(r.y1 / 1000);
    const double hi = std::trunc(r.y2 / 1000);
    if (lo == hi || lo < 0)
        return latitude;
    const double d = hi - lo;
    const double h = (latitude - lo) / d;
    const double m = 0.3 * d / 50;
    double f = 1 - m + m * h * h;
    if (inverse)
        f = 2 - f;
    return lo + (latitude - lo) * f;
}

void SetDefaultGeoExtent()
{
    gGeoNetwork = 1;
    if (!gNetzMngr || !gNetzMngr->Data())
        return;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    WorldToDev(6100, 47430, &x1, &y1, 0);
    WorldToDev(14830, 54900, &x2, &y2, 0);
    gNetzMngr->Data()->Border.Set(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), GSS);
    TraceMsg(1, "SetDefaultGeoExtent: the network is geographic, border (6100, 47430) - (14830, 54900)\n");
}

void DrawLatitudeLines()
{
    const WINDOW win = gApplWin.GrafWin;
    HcDevSetPenWidth(win, 1);
    SetAllDrawColors(1, kLatitudeLineColor);
    DrwTxSetFontGrafWin(gApplSetup.VfFach, float(3 * gSize.PixPerMm), 1, 0, 1, kLatitudeLineColor, 0, 0);
    const DblRect r = GeoVisibleWorldRect();
    const int left = int(gCurViewArea.x);
    const int right = int(gCurViewArea.x + gCurViewArea.w);
    const int first = int(std::trunc(r.y1 / 1000));
    const int last = int(std::trunc(r.y2 / 1000));
    for (int i = first; i <= last; ++i) {
        const int row = int(std::lround(WorldToDevY(1000 * StretchLatitude(i, 0))));
        if (row < gCurViewArea.y || row > gCurViewArea.y + gCurViewArea.h)
            continue;
        const PNT line[2] = {{row, left}, {row, right}};
        (void)HcDevDrawPolyline(win, 2, line);
        (void)DrwTxPrintf(left, row, "%d", i);
    }
    SetAllDrawColors(1, gColors.PictFg);
}

int ConvertGeoNetwork()
{
    GenFileParams* gen = GeoGenData();
    if (!gen)
        return -1;
    const DblRect r = GeoVisibleWorldRect();
    double e1 = 0;
    double n1 = 0;
    double e2 = 0;
    double n2 = 0;
    int z1 = 0;
    int z2 = 0;
    if (PylosConvertFromLL(r.x1 / 1000, r.y1 / 1000, e1, n1, 3, z1, 1) != 0 ||
        PylosConvertFromLL(r.x2 / 1000, r.y2 / 1000, e2, n2, 3, z2, 1) != 0)
        return -1;
    if (z1 != z2) {
        MessageDlog(GetStr1(kTxtTwoZones), z1, z2);
        return -1;
    }
    if (AskOkCancel(GetStr1(kTxtAskUtmZone), z1) != 1)
        return -1;
    const int keptSys = gen->COORDSYS;
    const int keptZone = gen->UTMZONE;
    gen->COORDSYS = 3;
    gen->UTMZONE = z1;
    if (gNetzMngr->WriteGenData() != 0) {
        // The network stays geographic: nothing changed on disk.
        gen->COORDSYS = keptSys;
        gen->UTMZONE = keptZone;
        ReportReadWriteError(gNetzMngr->NetFilePath(GENMNGR).c_str());
        return -1;
    }
    gGeoNetwork = 0;
    TraceMsg(1, "ConvertGeoNetwork: the network is in UTM zone %d\n", z1);
    ZoomToWorldCorners(e1, n1, e2, n2);
    InvalidateGrafWin();
    return 0;
}

void CheckCoordSys(int& coordSys)
{
    if (coordSys <= 4)
        return;
    MessageDlog(GetStr1(kTxtBadCoordSys), coordSys);
    coordSys = 0;
}
