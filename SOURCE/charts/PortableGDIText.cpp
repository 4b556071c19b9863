// The drawing surface's texts: aligned one-line texts in any direction,
// formatted texts, word-wrapped texts in a rectangle, text extents and
// the text font.
#include "SOURCE/charts/PortableGDI.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The longest text drawn; a longer one is cut.
constexpr size_t kMaxText = 255;
// The characters after which DrawTextInRect may break a line.
constexpr char kBreakChars[] = " -,;.:\t\\";

// Text (none: an empty one) cut to kMaxText characters, into a zeroed copy.
void CopyCut(char (&copy)[kMaxText + 1], const char* text)
{
    if (text)
        std::memcpy(copy, text, strnlen(text, kMaxText));
}

} // namespace

void CPortableGDI::DrawText(int x, int y, float dx, float dy, int align, const char* text)
{
    char copy[kMaxText + 1] = {};
    CopyCut(copy, text);
    OemUmlautsToAnsi(copy);
    DrawTextCopy(x, y, dx, dy, align, copy);
}

void CPortableGDI::DrawTextCopy(int x, int y, float dx, float dy, int align, char* text)
{
    const bool horizontal = dx == 1.0f && dy == 0.0f;
    if (horizontal && align != 1) {
        char* dot = std::strchr(text, '.');
        if (align == 3 && (!dot || std::strpbrk(text, "eE")))
            align = 4;
        int w = 0, h = 0;
        if (align == 3) {
            *dot = '\0';
            GetTextExtent(text, &w, &h);
            *dot = '.';
            x -= w;
        } else {
            GetTextExtent(text, &w, &h);
            x -= align == 4 ? w : w / 2;
        }
        align = 1;
    }
    const int px = DevInt(x);
    const int py = DevInt(y);
    if (mNative) {
        xvt_dwin_draw_text(mHwnd, px, py, text, -1);
        return;
    }
    if (!horizontal) {
        DrwTxSetFont(mWin, nullptr, gKyxDrwTx.VectFont, mTextSize, dx, dy, 0, align, gKyxDrwTx.ColorIdx, 0, 0, 0);
        (void)DrwTxDrawText(px, DevInt(double(TurnHeight()) - py), text);
        DrwTxSetFont(mWin, nullptr, gKyxDrwTx.VectFont, mTextSize, 1.0f, 0.0f, 0, 1, gKyxDrwTx.ColorIdx, 0, 0, 0);
        return;
    }
    gDevManager.DrawText(mWin, px, py, text, -1);
}

void CPortableGDI::DrawTextF(int x, int y, float dx, float dy, int align, const char* format, ...)
{
    char text[kMaxText + 1] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DrawText(x, y, dx, dy, align, text);
}

void CPortableGDI::DrawTextAtF(int x, int y, int align, const char* format, ...)
{
    char text[kMaxText + 1] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DrawText(x, y, 1.0f, 0.0f, align, text);
}

int CPortableGDI::DrawTextInRect(const RCT& rct, const char* text, int measureOnly)
{
    int w = 0, lineHeight = 0;
    GetTextExtent("X", &w, &lineHeight);
    int y = rct.top + lineHeight;
    std::string line;
    std::string word;
    const auto emit = [&] {
        if (!measureOnly && !line.empty())
            DrawText(rct.left, y, 1, line.c_str());
        y += lineHeight;
        line.clear();
    };
    const auto place = [&] {
        int width = 0, h = 0;
        GetTextExtent((line + word).c_str(), &width, &h);
        if (!line.empty() && rct.left + width > rct.right)
            emit();
        line += word;
        word.clear();
    };
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            place();
            emit();
            if (*p == '\r' && p[1] == '\n')
                ++p;
            continue;
        }
        word += *p;
        if (std::strchr(kBreakChars, *p))
            place();
    }
    place();
    if (!line.empty())
        emit();
    return y - lineHeight;
}

void CPortableGDI::GetTextExtent(const char* text, int* width, int* height)
{
    char copy[kMaxText + 1] = {};
    CopyCut(copy, text);
    OemUmlautsToAnsi(copy);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(Target(), &leading, &ascent, &descent);
    *width = xvt_dwin_get_text_width(Target(), copy, -1);
    *height = leading + ascent + descent;
    const double sx = sExportTransform.sx;
    if (gExport && sx != 1) {
        const int f = int(std::max(sx, sExportTransform.sy) * 0.001);
        *width *= f;
        *height *= f;
    }
}

int CPortableGDI::GetTextAscent()
{
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(Target(), &leading, &ascent, &descent);
    return ascent;
}

void CPortableGDI::SetTextFont(int colorIndex)
{
    if (mWin == NULL_WIN)
        return;
    // The kit's fonts are sized in points: the whole part of the text size
    // in device units, taken back to points at the surface's resolution.
    const float points = mPxPerMm > 0 ? mTextSize / mPxPerMm / 25.4f * 72.0f : 0.0f;
    xvt_dwin_set_font_size(mWin, std::max(1L, long(points)));
    xvt_dwin_set_fore_color(mWin, COLOR(ColorOfIndex(colorIndex)) & 0xFFFFFF);
    gKyxDrwTx.ColorIdx = colorIndex;
}

void CPortableGDI::SetTextFont(int size, COLOR color)
{
    xvt_dwin_set_font_size(Target(), size);
    xvt_dwin_set_fore_color(Target(), color);
}
