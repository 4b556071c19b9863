// The logos and the legend picture of a sheet. Placement works in device
// units (y up); each image is drawn through the kit, whose rectangles run
// downwards, so every rectangle is turned over at the device's flip height
// on the way in and back on the way out.
#include "SOURCE/elemdlg/SheetLogos.h"

#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/draw/DevLines.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/maps/ImageInRect.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWin.h"

#include <array>
#include <cmath>

namespace {

constexpr double kGapMm = 1.0;
constexpr double kRoomMm = 10.0;

std::array<float, 4> sLegendPictArea{};

WINDOW DrawingWin()
{
    return gDrawWin != NULL_WIN ? gDrawWin : gApplWin.GrafWin;
}

// The device y at which the kit's y of win is 0.
double FlipHeight(WINDOW win)
{
    const int zero[4] = {0, 0, 0, 0};
    RCT rct{};
    RctToXvt(win, zero, &rct);
    return rct.top;
}

// Draws the image into the device rectangle r; drawn gets the device
// rectangle covered. 0, or non-zero when it was not drawn.
int DrawImageInDevRect(WINDOW win, const FileSpec& spec, const double* r, int noEnlarge, double* drawn)
{
    const int rect[4] = {DevInt(r[0]), DevInt(r[1]), DevInt(r[2]), DevInt(r[3])};
    if (rect[2] <= rect[0] || rect[3] <= rect[1])
        return -1;
    RCT area{};
    RctToXvt(win, rect, &area);
    RCT out{};
    if (DrawImageInRect(win, spec, area, noEnlarge, &out) != 0)
        return -1;
    const double h = FlipHeight(win);
    drawn[0] = out.left;
    drawn[1] = h - out.bottom;
    drawn[2] = out.right;
    drawn[3] = h - out.top;
    return 0;
}

} // namespace

void PlaceLogos(WINDOW win, int* rect)
{
    const double mm = gSize.PixPerMm;
    const double gap = kGapMm * mm;
    const double room = kRoomMm * mm;
    double w[4] = {rect[0] + gap, rect[1] + gap, rect[2] - gap, rect[3] - gap};
    const int count = LogoImageList ? LogoImageList->Count() : 0;
    for (int i = 0; i < count; ++i) {
        FileSpec spec{};
        LogoRecordToSpec(LogoImageList->Data(i), spec);
        double o[4] = {};
        if (DrawImageInDevRect(win, spec, w, 1, o) != 0)
            continue;
        const bool nearBottom = o[1] - rect[1] <= room;
        if (nearBottom && rect[2] - o[2] > room)
            w[0] = o[2] + gap;
        else
            w[3] = o[1] - gap;
    }
    rect[0] = DevInt(w[0] - gap);
    rect[1] = DevInt(w[1] - gap);
    rect[2] = DevInt(w[2] + gap);
    rect[3] = DevInt(w[3] + gap);
}

void DrawSheetLogos(WINDOW win)
{
    if (gOptnGraf.DinLegend || !LogoImageList || LogoImageList->Count() == 0)
        return;
    const CWRect& sheet = gApplWin.SheetRect;
    int r[4] = {DevInt(gApplWin.LegendLeft), DevInt(sheet.y1), DevInt(sheet.x2), DevInt(gLegendY)};
    PlaceLogos(win, r);
    gLegendY = DevInt(r[3] - kGapMm * gSize.PixPerMm);
    (void)DrawDevRect(gApplWin.LegendLeft, gLegendY, sheet.x2, gLegendY);
}

void DrawLegendPicture()
{
    double w = 0;
    double h = 0;
    if (ImageSizeMm(gOptnGraf.LegendPictFileSpec, &w, &h) != 0)
        return;
    const CWRect& sheet = gApplWin.SheetRect;
    const double s = gOptnGraf.LegendPictScale / 100.0 * gSize.PixPerMm;
    const double r[4] = {sheet.x2 - s * w, sheet.y1, sheet.x2, sheet.y1 + std::trunc(s * h)};
    double drawn[4] = {};
    if (DrawImageInDevRect(DrawingWin(), gOptnGraf.LegendPictFileSpec, r, 0, drawn) != 0)
        return;
    for (int i = 0; i < 4; ++i)
        sLegendPictArea[size_t(i)] = float(drawn[i]);
}

const float* LegendPictureArea()
{
    return sLegendPictArea.data();
}
