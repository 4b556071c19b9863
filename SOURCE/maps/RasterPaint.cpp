// Painting raster images into the graphic window or the print window: the
// clip to the graphic window (or the sheet), the grey palette from the
// background colour to the grey level of pictures, and the raster
// operation: white left out on the screen when pictures are transparent,
// an AND on paper (white lets the drawing through), a plain copy otherwise.
#include "SOURCE/maps/RasterImage.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/DrawRaster.h"
#include "platform/kit/KitConst.h"

#include <algorithm>

namespace {

// The colour table entry of the sheet background while printing.
constexpr int kPrintBackIndex = 1;

bool Printing()
{
    return gModes.OutDev == HcDev;
}

uint32_t Rgb(COLOR c)
{
    return XVT_COLOR_RED(c) << 16 | XVT_COLOR_GREEN(c) << 8 | XVT_COLOR_BLUE(c);
}

uint32_t GreyOf(int blackSet)
{
    const uint32_t g = uint32_t(std::clamp((100 - blackSet) * 255 / 100, 0, 255));
    return g << 16 | g << 8 | g;
}

// The kit rectangle of a GSS rectangle of the main window.
RCT KitRectOf(WINDOW win, const CWRect& r)
{
    DblRect d;
    r.GetDblRect(&d);
    const int gss[4] = {int(d.x1), int(d.y1), int(d.x2), int(d.y2)};
    RCT out{};
    RctToXvt(win, gss, &out);
    return out;
}

// A palette that lightens every grey by the intensity (per mille) of the
// print-compatible grey.
std::array<uint32_t, 256> IntensityPalette(int intensity)
{
    std::array<uint32_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        const uint32_t v = uint32_t(std::clamp(255 - (255 - i) * intensity / 1000, 0, 255));
        p[size_t(i)] = v << 16 | v << 8 | v;
    }
    return p;
}

// The destination as a clip, held inside a range that kit coordinates
// can hold whatever the destination's size.
RCT WholeClip(const kit::RasterPlace& dest)
{
    static constexpr double kLimit = 1 << 30;
    const auto hold = [](double v) { return int(std::clamp(v, -kLimit, kLimit)); };
    return RCT{hold(dest.Top), hold(dest.Left), hold(dest.Bottom), hold(dest.Right)};
}

} // namespace

uint32_t PictureBlackLevelColor()
{
    return GreyOf(Printing() ? gPicMngrOptions.BlackSetPrint : gPicMngrOptions.BlackSetScreen);
}

const std::array<uint32_t, 256>& GreyPalette(uint32_t background, uint32_t grey)
{
    static std::array<uint32_t, 256> palette{};
    static uint32_t cachedBack = 0;
    static uint32_t cachedGrey = 0;
    static bool cached = false;
    if (cached && cachedBack == background && cachedGrey == grey)
        return palette;
    for (int i = 0; i < 255; ++i) {
        uint32_t c = 0;
        for (int shift : {16, 8, 0}) {
            const int b = int((background >> shift) & 0xFF);
            const int g = int((grey >> shift) & 0xFF);
            c |= uint32_t(g + (b - g) * i / 254) << shift;
        }
        palette[size_t(i)] = c;
    }
    palette[255] = background;
    cachedBack = background;
    cachedGrey = grey;
    cached = true;
    return palette;
}

int CRasterImage::Paint(WINDOW win, const int* rect, int flags)
{
    return Paint(win, kit::RasterPlace{double(rect[0]), double(rect[1]), double(rect[2]), double(rect[3])}, flags);
}

int CRasterImage::Paint(WINDOW win, const kit::RasterPlace& dest, int flags)
{
    const img::Raster* image = Image();
    if (!image)
        return 0;
    const bool transparent = (flags & IMGPAINT_OPTIONS) && gPicMngrOptions.PictsTransparent;
    const bool grey = (flags & IMGPAINT_OPTIONS) && gPicMngrOptions.PictsGreyOnWhite;
    const bool printing = Printing();
    const CWRect& area = (flags & IMGPAINT_SHEET) ? gApplWin.SheetRect : gApplWin.WinRect;
    // Before the main window is laid out there is nothing to clip to.
    RCT clip = area.IsZero() ? WholeClip(dest) : KitRectOf(win, area);
    kit::RasterView view{image->Width, image->Height, image->Channels, image->Pixels.data(), nullptr};
    std::array<uint32_t, 256> intensity{};
    if (grey && (!printing || !gPicMngrOptions.PictsGreyAcrobatCompatible)) {
        const uint32_t back = Rgb(COLOR(ColorOfIndex(printing ? kPrintBackIndex : gColors.PictBg)));
        view.Palette = GreyPalette(back, PictureBlackLevelColor()).data();
    } else if (grey) {
        intensity = IntensityPalette(1000 - 10 * gPicMngrOptions.BlackSetPrint);
        view.Palette = intensity.data();
    }
    kit::RasterOp op = kit::RasterOp::Copy;
    if (printing && !transparent && !grey)
        clip = WholeClip(dest); // the whole bitmap into the rectangle
    else if (transparent && !printing)
        op = kit::RasterOp::TransparentWhite;
    else if (transparent)
        op = kit::RasterOp::And;
    kit::DrawRaster(win, view, dest, clip, op);
    return 0;
}
