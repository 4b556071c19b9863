// GDI+-shaped text and gradients on the kit's native contexts, window
// transparency and the system colours.
#include "SOURCE/shell/GdipDraw.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBlend.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The system colours of a standard desktop theme (no theme is asked).
constexpr COLOR kSysBtnFace = XVT_MAKE_COLOR(0xF0, 0xF0, 0xF0);
constexpr COLOR kSysHighlight = XVT_MAKE_COLOR(0x00, 0x78, 0xD7);

// The most characters DrawGdipText draws.
constexpr int kMaxGdipText = 512;

COLORREF NativeColor(COLOR c)
{
    return XVT_COLOR_RED(c) | (XVT_COLOR_GREEN(c) << 8) | (XVT_COLOR_BLUE(c) << 16);
}

constexpr kit::GradientStop kGradientBlend[] = {{0.0, 0.0}, {0.2, 0.3}, {0.4, 0.6},
                                                {0.6, 0.9}, {0.8, 1.0}, {1.0, 1.0}};

} // namespace

void MakeArgb(uint32_t* out, COLOR color)
{
    *out = 0xFF000000u | (uint32_t(color) & 0xFFFFFFu);
}

HFONT CreateStndGdipFont()
{
    const XVT_FNTID font = knf::ProgramKitFont();
    if (font == nullptr)
        return nullptr;
    LOGFONTA lf;
    if (!xvt_font_get_family(font, lf.lfFaceName, sizeof lf.lfFaceName)) {
        AssertFailed("xvt_font_get_family(gApplSetup.StndXvtR4Font, tx, d_String)", __FILE__, __LINE__);
        return nullptr;
    }
    // A size in points is an em height of size x 96 / 72 pixels.
    lf.lfHeight = -int32_t(std::lround(xvt_font_get_size(font) * 96.0 / 72.0));
    const unsigned long style = xvt_font_get_style(font);
    lf.lfWeight = (style & XVT_FS_BOLD) ? 700 : 400;
    lf.lfItalic = (style & XVT_FS_ITALIC) ? 1 : 0;
    return CreateFontIndirectA(&lf);
}

void DrawGdipText(HDC graphics, HFONT font, int x, int y, COLOR color, const char* text)
{
    const WINDOW win = WindowOfDc(graphics);
    if (win == NULL_WIN || !font || !text)
        return;
    RCT clip{};
    xvt_dwin_get_clip(win, &clip);
    xvt_dwin_set_clip(win, nullptr);
    const HFONT old = SelectObject(graphics, font);
    TEXTMETRICA tm;
    GetTextMetricsA(graphics, &tm);
    (void)SetTextColor(graphics, NativeColor(color));
    (void)SetBkMode(graphics, TRANSPARENT);
    const unsigned align = SetTextAlign(graphics, 0);
    const int len = std::min(int(std::strlen(text)), kMaxGdipText);
    TextOutA(graphics, x, y - tm.tmHeight + 3, text, len);
    (void)SetTextAlign(graphics, align);
    (void)SelectObject(graphics, old);
    xvt_dwin_set_clip(win, &clip);
}

void DrawStndTextOnWin(WINDOW win, int x, int y, COLOR color, const char* text)
{
    const HDC dc = NativeDcOf(win);
    const HFONT font = CreateStndGdipFont();
    if (!dc || !font)
        return;
    DrawGdipText(dc, font, x, y, color, text);
    (void)DeleteObject(font);
}

void FillGradientRect(HDC graphics, const int rect[4])
{
    const WINDOW win = WindowOfDc(graphics);
    if (win == NULL_WIN || !rect)
        return;
    // GSS (left, bottom, right, top; y up) to kit pixels (y down).
    const int left = rect[0];
    const int right = rect[2];
    const int top = gApplWin.GSSyMax - rect[3];
    const int bottom = gApplWin.GSSyMax - rect[1];
    const int halfW = (right - left) / 2;
    const int halfH = (bottom - top) / 2;
    const RCT box{top, left, bottom, right};
    const RCT ellipse{top - halfH, left - halfW, bottom + halfH, right + halfW};
    uint32_t centre = 0;
    uint32_t surround = 0;
    MakeArgb(&centre, COLOR(GetUIColor(5)));
    MakeArgb(&surround, COLOR(GetUIColor(6)));
    RCT clip{};
    xvt_dwin_get_clip(win, &clip);
    xvt_dwin_set_clip(win, nullptr);
    kit::FillRectRadialGradient(win, box, ellipse, COLOR(centre & 0xFFFFFF), COLOR(surround & 0xFFFFFF),
                                kGradientBlend, true);
    xvt_dwin_set_clip(win, &clip);
}

void FillGradientOnWin(WINDOW win, const int rect[4])
{
    if (const HDC dc = NativeDcOf(win))
        FillGradientRect(dc, rect);
}

void SetWinTransparency(WINDOW win)
{
    if (gColors.WinTransp == 0)
        return;
    const int64_t alpha = std::clamp<int64_t>(255 - 2 * int64_t(gColors.WinTransp), 0, 255);
    kit::SetWindowOpacity(win, double(alpha) / 255.0);
}

COLOR GetSysBtnFaceColor()
{
    return kSysBtnFace;
}

COLOR GetSysHighlightColor()
{
    return kSysHighlight;
}
