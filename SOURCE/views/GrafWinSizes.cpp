// Sizes of the graphic window and its repaint requests.
#include "SOURCE/views/GrafWinSizes.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elemdlg/KnoSymbolSizes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/ViewTransform.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <string>

SizeRec gSize;
double gDeviceFactor = 96.0 / 25.4;
int gPageLayoutView = 0;

void InvalidateGrafWinRect(const int* rect)
{
    RecordDrawCall("InvalidateGrafWinRect " + std::to_string(rect[0]) + " " + std::to_string(rect[1]) + " " +
                   std::to_string(rect[2]) + " " + std::to_string(rect[3]));
    const WINDOW win = gApplWin.GrafWin;
    if (win == NULL_WIN)
        return;
    RCT r{};
    RctToXvt(win, rect, &r);
    const KitRct& k = gApplWin.KyxWinRct;
    const RCT client{k.top, k.left, k.bottom, k.right};
    RCT hit{};
    if (xvt_rect_intersect(&hit, &r, &client))
        xvt_dwin_invalidate_rect(win, &hit);
}

void CalcSymbolSizes(double winWidth)
{
    const float s = gUserSizes.ScalStnd;
    gSize.SymScalX = gSize.SymScalY = s;
    gSize.LineWidth = std::max(1, DevInt(PointsToMm(float(gUserSizes.Line), gSize.PixPerMm)));
    CalcKnoSymbolSizes(nullptr, s, &gSize.KnoTextW, &gSize.KnoTextH, &gSize.KnoTextOff);
    gSize.HKnoTextW = gSize.KnoTextW;
    gSize.HKnoTextH = gSize.KnoTextH;
    CalcMmSymbolSizes(s);
    CalcWorldSymbolSizes(winWidth > 0 ? 0.3 * winWidth : 1e300);
}
