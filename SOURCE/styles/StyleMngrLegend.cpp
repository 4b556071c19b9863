// The legend of styles: the blocks of the active styles in legend order,
// grouped under the names of their managers, drawn into the legend window
// (framed, with a heading bar per manager), into a plain window, or into
// the print legend of the sheet.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/LegendMetrics.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleLegend.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kNodeMngr = 1;
constexpr int kPipeMngr = 2;
// Rows of a block in the plain window legend.
constexpr int kPlainBlockLines = 13;

CKyxObjArr* MngrOf(int index)
{
    if (!gNetzMngr || index < 1 || index > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(index));
}

// The manager a style is listed under: a node colour style goes with the
// pipes while node colours are shown on them.
int LegendMngr(const CStyle& style)
{
    if (style.mMngrIndex == kNodeMngr && style.IsColorKind() && NodeColorsOnPipes())
        return kPipeMngr;
    return style.mMngrIndex;
}

// "%s:" with the manager's name, umlauts converted.
std::string Heading(const CKyxObjArr* mngr)
{
    char name[160];
    std::snprintf(name, sizeof name, "%s:", mngr && mngr->Name() ? mngr->Name() : "");
    OemUmlautsToAnsi(name);
    return name;
}

bool HasObjects(const CKyxObjArr* mngr)
{
    return mngr && mngr->Count() > 0;
}

// A text in the window at (x, y), y up from the window's bottom.
void WinText(WINDOW win, int winH, int x, int y, const std::string& text, COLOR color)
{
    RecordLegendText(x, y, 1, color, text);
    xvt_dwin_set_fore_color(win, color);
    xvt_dwin_draw_text(win, x, winH - y, text.c_str(), -1);
}

void WinBar(WINDOW win, int winH, int y, int height, int width, COLOR color)
{
    CBRUSH brush;
    brush.pat = PAT_SOLID;
    brush.color = color;
    CPEN pen;
    pen.pat = PAT_HOLLOW;
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_set_cpen(win, &pen);
    const RCT bar{winH - y - height, 0, winH - y, width};
    xvt_dwin_draw_rect(win, &bar);
}

bool InPrintArea(int y)
{
    return y <= gPrintLegend.Top && y >= gPrintLegend.Bottom;
}

// The manager heading of the print legend.
void PrintHeading(WINDOW win, const CKyxObjArr* mngr)
{
    PrintLegend& p = gPrintLegend;
    xvt_dwin_set_font_size(win, long(std::lround(p.TextPoints)));
    xvt_dwin_set_fore_color(win, COLOR(ColorOfIndex(GetUIColorIndex(HasObjects(mngr) ? 0 : 1))));
    p.PosY -= p.LineH;
    if (InPrintArea(p.PosY))
        (void)HcDevDrawText(win, p.Left + p.Indent, p.PosY, 1, Heading(mngr).c_str());
}

// Half a line below a printed block, a line across the legend area.
void PrintSeparator(WINDOW win)
{
    PrintLegend& p = gPrintLegend;
    HcDevSetPenColor(win, gColors.PictFg);
    SetWinBrush(win, COLOR(ColorOfIndex(gColors.PictFg)), PAT_SOLID);
    p.PosY -= p.LineH / 2;
    const PNT line[2] = {{p.PosY, p.Left}, {p.PosY, p.Right}};
    (void)HcDevDrawPolyline(win, 2, line);
}

} // namespace

int CStyleMngr::DrawStyleLegend(WINDOW win, int printing, int framed, int measureOnly, const int* hitY)
{
    RCT client{};
    if (win != NULL_WIN)
        xvt_vobj_get_client_rect(win, &client);
    const int winH = client.bottom - client.top, winW = client.right - client.left;
    const LegendMetrics& lm = gLegendMetrics;
    framed = framed && !printing;
    int y = framed ? winH : winH - lm.LineUnit;
    int first = 0;
    int measure = measureOnly;
    if (!printing && !measureOnly) {
        const CStyle* kept = mCurStyle >= 0 && mCurStyle < Count() ? Style(mCurStyle) : nullptr;
        if (kept && kept->mActive && kept->IsHiddenByNodeColors())
            mCurStyle = -1;
        else
            first = CurLegendPos();
        if (hitY)
            measure = 1;
    }
    int lastMngr = -1;
    for (int n = first; CStyle* style = LegendStyle(n); ++n) {
        const int m = LegendMngr(*style);
        const CKyxObjArr* mngr = MngrOf(m);
        const bool newMngr = m != lastMngr;
        if (printing) {
            if (!style->mInLegend)
                continue;
            if (newMngr)
                PrintHeading(win, mngr);
            lastMngr = m;
            (void)style->DrawLegendAt(win, 1);
            PrintSeparator(win);
            continue;
        }
        lastMngr = m;
        int x = 0;
        if (framed && newMngr) {
            y -= lm.LineUnit;
            if (!measure) {
                WinBar(win, winH, y, lm.LineUnit, winW, COLOR(GetUIColor(4)));
                WinText(win, winH, lm.LeftMargin, y + lm.LineUnit / 4, Heading(mngr),
                        COLOR(GetUIColor(HasObjects(mngr) ? 2 : 1)));
                xvt_dwin_set_fore_color(win, COLOR(xColorMap[0]));
            }
        } else if (!framed) {
            x = lm.LeftIndent + (newMngr ? 0 : lm.LeftIndent);
        }
        const int bottom = style->DrawLegend(win, RCT{y, x, 0, winW - 3}, 0, measure);
        if (framed) {
            y = bottom;
            if (hitY && winH - y > *hitY)
                return IndexOf(style);
        } else {
            if (!measure)
                WinText(win, winH, lm.LeftMargin, y + 2, Heading(mngr), COLOR(GetUIColor(0)));
            y -= kPlainBlockLines * lm.LineUnit;
        }
    }
    if (hitY)
        return -1;
    return printing ? gPrintLegend.PosY : y;
}
