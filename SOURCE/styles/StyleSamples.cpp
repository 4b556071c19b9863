// The legend samples of the style kinds: the box of one legend row filled
// with the step's colour or pattern, a line in the step's width or type,
// the alarm mark in its colour, or a text in the step's size or font
// style.
#include "SOURCE/styles/StyleKinds.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Colour-map index of the shading grey of a style whose objects are hidden.
constexpr int kHiddenColorIndex = 9;
// The light grey of a colour ramp whose element type has no elements.
constexpr int32_t kNoElementsShade = 0xC0C0C0;
// The sample text of the text kinds, and of the blinking and steady steps.
constexpr int kSampleText = 208;
constexpr int kBlinkText = 3278;
constexpr int kSteadyText = 3279;
// Point size of the sample texts that keep the window's size.
constexpr int kSampleTextSize = 10;

COLOR Foreground()
{
    return COLOR(xColorMap[size_t(std::clamp<int>(gColors.PictFg, 0, 15))]);
}

void FillBox(WINDOW win, const RCT& box, COLOR color, PAT_STYLE pattern)
{
    CBRUSH brush;
    brush.pat = pattern;
    brush.color = color;
    // The outline in the fill's colour; a hollow sample in the foreground.
    CPEN pen;
    pen.width = 1;
    pen.color = color;
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_draw_rect(win, &box);
}

// A horizontal line across the box at half its height (a quarter when
// printing), with the pen already set.
void SampleLine(WINDOW win, const RCT& box, int printing)
{
    const int y = box.top + (box.bottom - box.top) / (printing ? 4 : 2);
    const PNT line[2] = {{y, box.left}, {y, box.right - 1}};
    xvt_dwin_draw_polyline(win, line, 2);
}

// The text centred in the box, or right-aligned.
void SampleText(WINDOW win, const RCT& box, const char* text, int size, XVT_FONT_STYLE_MASK style, bool underline,
                bool right = false)
{
    xvt_dwin_set_font_size(win, size);
    xvt_dwin_set_font_style(win, style);
    xvt_dwin_set_fore_color(win, Foreground());
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    const int width = xvt_dwin_get_text_width(win, text, -1);
    const int x = right ? box.right - width : box.left + (box.right - box.left - width) / 2;
    const int y = box.top + (box.bottom - box.top + ascent - descent) / 2;
    xvt_dwin_draw_text(win, x, y, text, -1);
    if (underline) {
        SetWinPen(win, Foreground(), 1, P_SOLID);
        const PNT line[2] = {{y + 1, x}, {y + 1, x + width}};
        xvt_dwin_draw_polyline(win, line, 2);
    }
}

} // namespace

int CStyle::SampleAttrib(int step) const
{
    return mStepAttribs[size_t(std::clamp(step, 0, MAX_STYLE_STEPS - 1))];
}

void CStyle::DrawSample(WINDOW, const RCT&, int, int)
{
    Unsupported();
}

void CColorStyle::DrawSample(WINDOW win, const RCT& box, int printing, int step)
{
    const int index = ShowsObjects() ? GetColorXvtIndex(SampleAttrib(step)) : kHiddenColorIndex;
    const COLOR color = COLOR(xColorMap[size_t(index)]);
    if (printing || box.right - box.left < 3 || box.bottom - box.top < 3) {
        FillBox(win, box, color, PAT_SOLID);
        return;
    }
    // In the legend window a rectangle with rounded corners of 2 x 2: its
    // corner pixels are left out.
    const int l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
    const PNT outline[8] = {{t, l + 1}, {t, r - 1}, {t + 1, r}, {b - 1, r}, {b, r - 1}, {b, l + 1}, {b - 1, l}, {t + 1, l}};
    CBRUSH brush;
    brush.pat = PAT_SOLID;
    brush.color = color;
    xvt_dwin_set_cbrush(win, &brush);
    SetWinPen(win, color, 1, P_SOLID);
    xvt_dwin_draw_polygon(win, outline, 8);
}

void CColorShadeStyle::DrawSample(WINDOW win, const RCT& box, int printing, int step)
{
    if (!IsShaded()) {
        CColorStyle::DrawSample(win, box, printing, step);
        return;
    }
    const int rows = LegendRowCount();
    step = std::clamp(step, 0, rows - 1);
    // The unit of the bands: the legend's frame inset, one pixel in the
    // window and two device units through the output device. The sample is
    // stretched over the gaps so that the rows form one ramp.
    const int u = printing ? 2 : 1;
    RCT r = box;
    r.bottom += printing ? u : 2 * u;
    if (step > 0)
        r.top -= printing ? u : 3 * u;
    // The anchor colours of the classes run from the top of the first row
    // to the bottom of the last, s rows per interval between two of them.
    const int anchors = std::max(2, StepCount() + 1);
    const float s = float(rows) / float(anchors - 1);
    const int whole = int(s);
    int k = whole > 0 ? step / whole : 0;
    const int f = step - int(float(k) * s);
    float t0 = 1.0f - float(f + 1) / s;
    const float span = std::max(1.0f, std::trunc(s * float(r.bottom - r.top)));
    for (int upper = r.top; upper < r.bottom; upper += u) {
        float t = float(r.bottom - upper) / span + t0;
        if (t < 0.0f) {
            ++k;
            t0 = 1.0f - (t - t0);
            t = float(r.bottom - upper) / span + t0;
        }
        k = std::min(k, anchors - 2);
        const COLOR color = ShowsObjects()
                                ? COLOR(ShadeColor(int16_t(SampleAttrib(k)), int16_t(SampleAttrib(k + 1)), t))
                                : COLOR(kNoElementsShade);
        RCT band{upper, r.left, std::min(upper + u, r.bottom), r.right};
        // The ends of the ramp are narrowed at both sides.
        const bool end = (step == 0 && upper == r.top) || (step == rows - 1 && upper + u >= r.bottom);
        if (end && band.right - band.left > 2 * u) {
            band.left += u;
            band.right -= u;
        }
        FillBox(win, band, color, PAT_SOLID);
    }
}

void CLineWidthStyle::DrawSample(WINDOW win, const RCT& box, int printing, int step)
{
    const int width = std::max(1, ScaleLineWidth(SampleAttrib(step) + 1));
    SetWinPen(win, Foreground(), width, P_SOLID);
    // The line's ends are drawn inside the box unless the lines are drawn
    // in their own widths (the screen's setting, or the printer's while
    // printing or in the print preview).
    const bool onScreen = gModes.OutDev == 1 && !gModes.OptnPreview;
    const int own = onScreen ? gOptnGraf.SigOwnStrWidth : gOptnPrn.OwnStrWidth;
    RCT line = box;
    if (!own && line.right - line.left > width) {
        line.left += width / 2;
        line.right -= width / 2;
    }
    SampleLine(win, line, printing);
}

void CLineTypeStyle::DrawSample(WINDOW win, const RCT& box, int printing, int step)
{
    SetWinPen(win, Foreground(), printing ? 1 : 2, P_SOLID);
    HcDevSetPenPattern(win, SampleAttrib(step) + 1);
    SampleLine(win, box, printing);
}

void CPatternStyle::DrawSample(WINDOW win, const RCT& box, int, int step)
{
    FillBox(win, box, Foreground(), PAT_STYLE(SampleAttrib(step) + 1));
}

void CAlarmStyle::DrawSample(WINDOW win, const RCT& box, int, int step)
{
    // Class value 0 takes the picture's background, v the display colour
    // of colour number v - 1.
    const int v = SampleAttrib(step);
    const int index = v == 0 ? gColors.PictBg : GetColorXvtIndex(v - 1);
    FillBox(win, box, COLOR(ColorOfIndex(index)), PAT_SOLID);
}

void CObjSizeStyle::DrawSample(WINDOW win, const RCT& box, int, int step)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d %%", gStyleObjSizes[std::clamp(SampleAttrib(step), 0, STYLE_SIZE_VALUES - 1)]);
    SampleText(win, box, text, kSampleTextSize, XVT_FS_NONE, false, true);
}

void CTextSizeStyle::DrawSample(WINDOW win, const RCT& box, int, int step)
{
    SampleText(win, box, GetStr1(kSampleText), gStyleTextSizes[std::clamp(SampleAttrib(step), 0, STYLE_SIZE_VALUES - 1)],
               XVT_FS_NONE, false);
}

void CFontBitStyle::DrawSample(WINDOW win, const RCT& box, int, int step)
{
    const bool on = SampleAttrib(step) != 0;
    const XVT_FONT_STYLE_MASK style = !on ? XVT_FS_NONE : mBit == 15 ? XVT_FS_BOLD : mBit == 16 ? XVT_FS_ITALIC : 0;
    SampleText(win, box, GetStr1(kSampleText), kSampleTextSize, style, on && mBit == 17);
}

void CBlinkStyle::DrawSample(WINDOW win, const RCT& box, int, int step)
{
    SampleText(win, box, GetStr1((SampleAttrib(step) & 1) ? kBlinkText : kSteadyText), kSampleTextSize, XVT_FS_NONE,
               false);
}
