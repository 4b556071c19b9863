// Sizes of the graphic window and its repaint requests, recorded until the
// graphic window exists.
#include "SOURCE/views/GrafWinSizes.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>

#include <string>

SizeRec gSize;
double gDeviceFactor = 96.0 / 25.4;
int gPageLayoutView = 0;

void InvalidateGrafWinRect(const int* rect)
{
    RecordDrawCall("InvalidateGrafWinRect " + std::to_string(rect[0]) + " " + std::to_string(rect[1]) + " " +
                   std::to_string(rect[2]) + " " + std::to_string(rect[3]));
}

void FreePictCache()
{
    RecordDrawCall("FreePictCache");
}

namespace {

// Points to device units at the current density.
double PtToDev(double pt)
{
    return gSize.PixPerMm == 0 ? 1.0 : pt / 72.0 * 25.4 * double(gSize.PixPerMm);
}

// A user size in millimetres as device units at symbol scale s.
int32_t MmToDev(float s, float mm)
{
    return DevInt(double(s * mm * gSize.PixPerMm));
}

} // namespace

void CalcSymbolSizes(double winWidth)
{
    const float s = gUserSizes.ScalStnd;
    gSize.SymScalX = s;
    gSize.LineWidth = std::max(1, DevInt(PtToDev(gUserSizes.Line)));
    const bool screen = gModes.OutDev == 1 && !gModes.OptnPreview;
    const int32_t margin = gSize.LineWidth * (screen && gOptnGraf.Kno3D ? 6 : 4);
    gSize.KnoSymW = MmToDev(s, float(gUserSizes.StndKno));
    gSize.KnoSymH = DevInt(double(margin + gSize.LineHeight));
    gSize.KnoTextW = MmToDev(s, float(gUserSizes.FachKno));
    gSize.KnoTextH = DevInt(double(margin + gSize.LineHeight));
    gSize.HKnoTextW = gSize.KnoTextW;
    gSize.HKnoTextH = gSize.KnoTextH;
    gSize.MiniKnoX = gSize.MiniKnoY = MmToDev(s, gUserSizes.MiniKno);
    gSize.SonderKno = MmToDev(s, float(gUserSizes.SonderKno));
    gSize.FlagOff = MmToDev(s, float(gUserSizes.FlagOff));
    gSize.Arrow = MmToDev(s, float(gUserSizes.Arrow));
    const double unit = gNetzMngr && gNetzMngr->mLengthInMetres ? 1.0 : 0.001;
    double half = double(gUserSizes.Fix) * unit * gWorldView.Scalx / 2.0;
    if (winWidth > 0)
        half = std::min(half, 0.3 * winWidth);
    gSize.FixHalf = DevInt(half);
    gSize.FixSize = DevInt(double(gSize.FixHalf) + double(gSize.FixHalf));
    gFixSymSize = float(gSize.FixHalf);
}
