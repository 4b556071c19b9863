// The picture cache of the main graphic window and the operations around
// it: freeing and invalidating, erasing, the clipping of drawing passes,
// the drag state and the visibility refresh.
#include "SOURCE/views/GrafWinPict.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>

PICTURE gGrafPict = nullptr;
int gGrafPictRecording = 0;
RCT gGrafPictRect{};

namespace {

COLOR PictBgColor()
{
    const int index = gColors.PictBg;
    if (index < 0 || index >= int(xColorMap.size()))
        return COLOR_WHITE;
    return COLOR(xColorMap[size_t(index)]) & COLOR_RGB_MASK;
}

// The integer rectangle (left, bottom, right, top) of a GSS rectangle.
PixRect IntRect(const CWRect& r)
{
    PixRect p;
    r.GetPixRect(&p);
    return p;
}

// The legend box of the preview split: the title-block box, or the legend
// picture when one is used (its rectangle is not held yet: the box).
DblRect LegendBox()
{
    DblRect box;
    gApplWin.InfoRect.GetDblRect(&box);
    return box;
}

PixRect PreviewClip()
{
    PixRect r = IntRect(gApplWin.SheetRect);
    DblRect graf;
    gApplWin.GrafRect.GetDblRect(&graf);
    const double lo = std::min(graf.x1, graf.x2), hi = std::max(graf.x1, graf.x2);
    r.right = int32_t(std::clamp(double(gApplWin.LegendLeft), lo, hi));
    int rect[4] = {r.left, r.bottom, r.right, r.top};
    InflateRectUnits(rect, -1, 0);
    r = {std::min(rect[0], rect[2]), rect[1], rect[2], rect[3] - 1};
    return r;
}

void SplitAtLegend(PixRect& r, int part)
{
    const DblRect box = LegendBox();
    const double halfFrame = double(gSize.PixPerMm) * 0.7 / 2.0;
    const int32_t edge = DevInt(box.x1 - halfFrame);
    if (part == 1) {
        r.right = std::clamp(edge, std::min(r.left, r.right), std::max(r.left, r.right));
    } else {
        r.left = std::clamp(edge, std::min(r.left, r.right), std::max(r.left, r.right));
        r.bottom = std::clamp(DevInt(halfFrame + box.y2), std::min(r.bottom, r.top), std::max(r.bottom, r.top));
    }
}

bool OnScreen() { return gModes.OutDev != 0; }

void DestroyPicture()
{
    if (gGrafPict)
        xvt_pict_destroy(gGrafPict);
    gGrafPict = nullptr;
}

// The sheet's printable border framed in the preview with the thin-line
// width, in black.
void FramePreviewSheet(WINDOW win)
{
    const PixRect b = IntRect(gApplWin.SheetBorder);
    const int rect[4] = {b.left, b.bottom, b.right, b.top};
    RCT frame{};
    RctToXvt(win, rect, &frame);
    CPEN pen;
    pen.width = short(std::clamp<int32_t>(gSize.LineUnitX, 1, 32767));
    pen.color = COLOR_BLACK;
    CBRUSH hollow;
    hollow.pat = PAT_HOLLOW;
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &hollow);
    xvt_dwin_draw_rect(win, &frame);
}

} // namespace

void FreePictCache()
{
    RecordDrawCall("FreePictCache");
    DestroyPicture();
}

void InvalidateGrafWin()
{
    RecordDrawCall("InvalidateGrafWin");
    DestroyPicture();
    if (gApplWin.GrafWin)
        xvt_dwin_invalidate_rect(gApplWin.GrafWin, nullptr);
    UpdateGrafScrollBars(0);
    if (gModes.OptnPreview)
        UpdateGrafScrollBars(1);
}

void EraseGrafWin()
{
    EraseRubberRect();
    const WINDOW win = gApplWin.GrafWin;
    if (!win)
        return;
    xvt_dwin_clear(win, gModes.OptnPreview ? COLOR_WHITE : PictBgColor());
    if (gModes.OptnPreview && OnScreen())
        FramePreviewSheet(win);
}

void SetGrafClip(int part)
{
    const bool preview = gModes.OptnPreview != 0;
    PixRect r = preview && OnScreen() ? PreviewClip() : IntRect(gApplWin.WinRect);
    if (preview && (gOptnGraf.DinLegend || gOptnGraf.UseLegendPict) && (part == 1 || part == 2))
        SplitAtLegend(r, part);
    if (OnScreen() && !preview)
        return;
    const int rect[4] = {r.left, r.bottom, r.right, r.top};
    RCT clip{};
    RctToXvt(gApplWin.GrafWin, rect, &clip);
    xvt_dwin_set_clip(gApplWin.GrafWin, &clip);
}

void SetGrafClipDefault()
{
    SetGrafClip(0);
}

void ClearGrafWinClip()
{
    if (gApplWin.GrafWin)
        xvt_dwin_set_clip(gApplWin.GrafWin, nullptr);
}

int IsScreenDragState()
{
    return OnScreen() && GetIsSelect() && !gGrafPictRecording && !gExport ? 1 : 0;
}

void UpdateVisiblesIfGrown()
{
    if (!OnScreen() || !gApplWin.GrafWin)
        return;
    RCT client{};
    xvt_vobj_get_client_rect(gApplWin.GrafWin, &client);
    const bool grown = client.right - client.left > gGrafPictRect.right - gGrafPictRect.left
                       || client.bottom - client.top > gGrafPictRect.bottom - gGrafPictRect.top;
    if ((!gGrafPict || grown) && IsNetworkOpen() && !gApplState.ReadingNetz)
        gNetzMngr->SetVisibles();
}

void RefreshGrafWin()
{
    if (gWebOptions.useWebMaps)
        (void)OnlineMapZoom(nullptr, nullptr);
    if (IsNetworkOpen())
        gNetzMngr->SetVisibles();
    InvalidateGrafWin();
    StatusBarDefault();
}
