// The text-drawing state: fonts, measuring and one-line texts.
#include "SOURCE/draw/TextDraw.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

KyxDrwTx gKyxDrwTx;

namespace {

constexpr const char* kSrc = "KYXDRWTX";

bool InScreenPreview()
{
    return gModes.OptnPreview && gModes.OutDev == 1;
}

// The stroke font in place of a log font: its scale for the size gives
// the character width and line height.
void UseVectorFont(const VectorFontPtr& font, float size)
{
    int charW = 0;
    int charH = 0;
    const float scale = VectorFontScale(font.get(), size, &charW, &charH);
    gKyxDrwTx.CharW = float(charW);
    gKyxDrwTx.LineH = float(charH);
    if (font)
        SetVectorFont(gKyxDrwTx.Win, font, gKyxDrwTx.ColorIdx, scale, gKyxDrwTx.DirX, gKyxDrwTx.DirY, 0, 100,
                      gKyxDrwTx.Bold, gKyxDrwTx.Underline);
    gKyxDrwTx.LineH *= 1.35f;
}

// A printable dump of the first 60 bytes of a log font.
std::string DumpLogFont(const LOGFONTA& lf)
{
    uint8_t bytes[60] = {};
    const int32_t longs[5] = {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight};
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = uint8_t(uint32_t(longs[i]) >> (8 * b));
    const uint8_t flags[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                              lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    std::memcpy(bytes + 20, flags, 8);
    std::memcpy(bytes + 28, lf.lfFaceName, LF_FACESIZE);
    std::string out;
    for (uint8_t c : bytes)
        out += c >= 32 && c < 127 ? char(c) : '.';
    return out;
}

// Makes the font of lf, selects it into Hdc and keeps it as WinHFnt (the
// previous one deleted): false when it cannot be made.
bool MakeWinFont(const LOGFONTA& lf)
{
    HFONT font = CreateFontIndirectA(&lf);
    if (!font) {
        TraceMsg(0, "CreateFontIndirect Failed with:\n    lfFaceName = %.32s\n    lfHeight = %d\n", lf.lfFaceName,
                 lf.lfHeight);
        TraceMsg(0, "%s\n", DumpLogFont(lf).c_str());
        AssertFailed("newFont = CreateFontIndirect(LogFont)", kSrc, __LINE__);
        return false;
    }
    SelectObject(gKyxDrwTx.Hdc, font);
    if (gKyxDrwTx.WinHFnt && gKyxDrwTx.WinHFnt != font && !DeleteObject(gKyxDrwTx.WinHFnt))
        MessageDlogLastError("DeleteObject(gKyxDrwTx.WinHFnt)");
    gKyxDrwTx.WinHFnt = font;
    SetTextAlign(gKyxDrwTx.Hdc, TA_BASELINE);
    return true;
}

void MeasureWinFont()
{
    float w = 0;
    MeasurePlotText("0", nullptr, nullptr, &w, nullptr);
    TEXTMETRICA tm;
    gKyxDrwTx.CharW = w;
    gKyxDrwTx.LineH = GetTextMetricsA(gKyxDrwTx.Hdc, &tm) ? float(tm.tmHeight) : 0.0f;
}

void UseLogFont(const LOGFONTA& given, float size)
{
    gKyxDrwTx.Hdc = reinterpret_cast<HDC>(xvt_vobj_get_attr(gKyxDrwTx.Win, ATTR_NATIVE_GRAPHIC_CONTEXT));
    LOGFONTA lf = given;
    int h = DevInt(size);
    if (h <= 0)
        h = 1;
    lf.lfHeight = -h;
    lf.lfEscapement = TextAngle(gKyxDrwTx.DirX, gKyxDrwTx.DirY, gKyxDrwTx.Upright);
    lf.lfWeight = gKyxDrwTx.Bold == 1 ? 700 : gKyxDrwTx.Bold == -1 ? 100 : 0;
    lf.lfItalic = uint8_t(gKyxDrwTx.Italic != 0);
    lf.lfUnderline = uint8_t(gKyxDrwTx.Underline != 0);
    lf.lfOutPrecision = 7;
    lf.lfClipPrecision = 1;
    const bool preview = InScreenPreview() && gSize.PixPerMm > 0;
    if (preview) {
        // Metrics at a finer resolution than the screen's.
        const float f = 360.0f / (gSize.PixPerMm * 25.4f);
        lf.lfHeight = -std::max(1, DevInt(size * f));
        if (MakeWinFont(lf)) {
            MeasureWinFont();
            gKyxDrwTx.CharW /= f;
            gKyxDrwTx.LineH /= f;
        }
        lf.lfHeight = -h;
    }
    if (!MakeWinFont(lf))
        return;
    if (!preview)
        MeasureWinFont();
}

std::string Format(const char* format, va_list args)
{
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (n <= 0)
        return {};
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(size_t(n));
    return out;
}

} // namespace

int TextAngle(float dirX, float dirY, int upright)
{
    double a = std::atan2(double(dirY), double(dirX)) * 1800.0 / 3.1415926;
    if (upright) {
        if (a > 901)
            a += 1800;
        else if (a < 0 && a > -899)
            a += 3600;
        else if (a <= -899)
            a += 1800;
    }
    return int(a);
}

float VectorFontScale(const VectorFont* font, float size, int* charW, int* charH)
{
    if (!font)
        return 1.0f;
    const int c = font->Header.CellHeight;
    const int w = font->Header.CellWidth;
    if (c == 0) {
        InternalError("y = 0", 0, kSrc, __LINE__);
        return 1.0f;
    }
    const float scale = size / float(c * 60) * 0.9f;
    if (charW)
        *charW = DevInt(double(scale * float(w) * 60.0f + 0.5f));
    if (charH)
        *charH = DevInt(double(float(c) * 60.0f * scale + 0.5f));
    return scale;
}

void DrwTxSetFont(WINDOW win, const LOGFONTA* logFont, const VectorFontPtr& vectFont, float size, float dirX,
                  float dirY, int upright, int align, int colorIdx, int bold, int italic, int underline)
{
    KyxDrwTx& s = gKyxDrwTx;
    s.Win = win;
    s.VectFont = vectFont;
    s.Size = int(size);
    s.DirX = dirX;
    s.DirY = dirY;
    s.Upright = upright;
    s.Align = align;
    s.ColorIdx = colorIdx;
    s.Color = xColorMap[size_t(std::clamp(colorIdx, 0, 15))];
    s.Bold = bold;
    s.Italic = italic;
    s.Underline = underline;
    s.UseWinFont = logFont ? 1 : 0;
    if (!logFont || gExport) {
        UseVectorFont(vectFont, size);
        return;
    }
    UseLogFont(*logFont, size);
}

void DrwTxSetValueFont(float size, float dirX, float dirY, int upright, int align, int colorIdx)
{
    DrwTxSetFont(gApplWin.GrafWin, gOptnGraf.FachTrueType ? &gApplSetup.FachLogFont : nullptr, gApplSetup.VfFach,
                 size, dirX, dirY, upright, align ? align : 1, colorIdx, 0, 0, 0);
}

void DrwTxSetFontGrafWinEx(const VectorFontPtr& vectFont, float size, float dirX, float dirY, int align,
                           int colorIdx, int bold, int italic, int underline)
{
    DrwTxSetFont(gApplWin.GrafWin, gOptnGraf.FachTrueType ? &gApplSetup.FachLogFont : nullptr, vectFont, size,
                 dirX, dirY, 1, align ? align : 1, colorIdx, bold, italic, underline);
}

void DrwTxSetFontGrafWin(const VectorFontPtr& vectFont, float size, float dirX, float dirY, int align, int colorIdx,
                         int bold, int italic)
{
    DrwTxSetFontGrafWinEx(vectFont, size, dirX, dirY, align, colorIdx, bold, italic, 0);
}

void DrwTxSetPlotFont(WINDOW win, float dirX, float dirY, int colorIdx, int bold, int italic, int underline, int align)
{
    if (gOptnGraf.FachTrueType || !gApplSetup.VfFach) {
        DrwTxSetFont(win, &gApplSetup.FachLogFont, gApplSetup.VfFach, float(gSize.PlotTextSize), dirX, dirY, 1, 1,
                     colorIdx, bold, italic, underline);
    } else {
        KyxDrwTx& s = gKyxDrwTx;
        SetVectorFont(win, gApplSetup.VfFach, colorIdx, s.VectScale, dirX, dirY, gOptnGraf.FachVecMono,
                      gUserSizes.FachCharSpace, bold, underline);
        s.UseWinFont = 0;
        s.VectFont = gApplSetup.VfFach;
        s.LineH = float(gSize.PlotLineH);
        s.CharW = float(gSize.PlotCharW);
        s.DirX = dirX;
        s.DirY = dirY;
        s.ColorIdx = colorIdx;
        s.Color = xColorMap[size_t(std::clamp(colorIdx, 0, 15))];
        s.Bold = bold;
        s.Italic = italic;
        s.Underline = underline;
        s.Upright = 1;
    }
    gKyxDrwTx.Align = align ? align : gOptnGraf.FachCPos ? 3 : 2;
    gKyxDrwTx.Win = win;
}

int MeasureText(const char* text, int* w, int* h, float* fw, float* fh, int fullHeight)
{
    float width = 0;
    float height = 0;
    const char* t = text ? text : "";
    if (gKyxDrwTx.UseWinFont && !gExport) {
        SIZE ext;
        if (GetTextExtentPoint32A(gKyxDrwTx.Hdc, t, int(std::strlen(t)), &ext))
            width = float(ext.cx);
        TEXTMETRICA tm;
        if (GetTextMetricsA(gKyxDrwTx.Hdc, &tm))
            height = float(fullHeight ? tm.tmHeight : tm.tmAscent - tm.tmInternalLeading);
    } else {
        MeasureVectorText(t, &width, &height);
    }
    const int iw = DevInt(double(width) + 0.5);
    const int ih = DevInt(double(height) + 0.5);
    if (w)
        *w = iw;
    if (h)
        *h = ih;
    if (fw)
        *fw = width;
    if (fh)
        *fh = height;
    return ih;
}

int MeasurePlotText(const char* text, int* w, int* h, float* fw, float* fh)
{
    return MeasureText(text, w, h, fw, fh, 0);
}

int DrwTxDrawText(int x, int y, const char* text)
{
    return DrwTxDrawPlotText(x, y, text, 0.0f, 0);
}

int DrwTxPrintf(int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    return DrwTxDrawText(x, y, text.c_str());
}

int DrwTxPrintfAt(float x, float y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    return DrwTxDrawText(DevInt(double(x)), DevInt(double(y)), text.c_str());
}

void CheckTrueTypeFonts()
{
    struct Check {
        int32_t* option;
        const LOGFONTA* font;
        int textId;
    };
    for (const Check& c : {Check{&gOptnGraf.FachTrueType, &gApplSetup.FachLogFont, 2204},
                           Check{&gOptnGraf.LblTrueType, &gApplSetup.LblLogFont, 2205}}) {
        if (!*c.option)
            continue;
        HFONT font = CreateFontIndirectA(c.font);
        char family[80] = {};
        const bool installed = c.font->lfFaceName[0] == 0 || (font && ResolvedFontFamily(font, family, sizeof family)[0]);
        if (font)
            DeleteObject(font);
        if (!installed) {
            MessageDlog("%s: %.32s", GetStr1(c.textId), c.font->lfFaceName);
            *c.option = 0;
        }
    }
}
