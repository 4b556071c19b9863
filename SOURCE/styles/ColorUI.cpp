// The user-interface colours derived from the colour map and the caption
// colours: light and dark variants, darkening and lightening.
#include "SOURCE/styles/ColorTable.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/KitConst.h"

namespace {

constexpr int32_t Rgb(int r, int g, int b)
{
    return (r << 16) | (g << 8) | b;
}

// The system's caption colours in the system's byte order (blue in the
// third byte). Without a desktop theme to ask, the program uses the
// standard active caption and its black text.
constexpr uint32_t kSysCaption = 0x00D1B499;
constexpr uint32_t kSysCaptionText = 0x00000000;

// A caption with no red, at most 112 green and more than 224 blue.
bool IsStronglyBlue(int32_t kitColor)
{
    return XVT_COLOR_RED(COLOR(kitColor)) == 0 && XVT_COLOR_GREEN(COLOR(kitColor)) <= 112 &&
           XVT_COLOR_BLUE(COLOR(kitColor)) > 224;
}

// Applies op to each of the four bytes.
template <class Op>
int32_t EachByte(int32_t value, Op op)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (uint32_t(op(int((uint32_t(value) >> shift) & 0xFF))) & 0xFF) << shift;
    return int32_t(out);
}

} // namespace

int32_t SwapRedBlue(uint32_t value)
{
    return int32_t(((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF));
}

CaptionColors CaptionColorsFrom(uint32_t sysCaption, uint32_t sysCaptionText)
{
    const int32_t caption = SwapRedBlue(sysCaption);
    if (IsStronglyBlue(caption))
        return {Rgb(153, 180, 206), int32_t(COLOR_BLACK)};
    return {caption, SwapRedBlue(sysCaptionText)};
}

int32_t GetCaptionColor()
{
    return CaptionColorsFrom(kSysCaption, kSysCaptionText).caption;
}

int32_t GetCaptionTextColor()
{
    return CaptionColorsFrom(kSysCaption, kSysCaptionText).text;
}

int GetUIColorIndex(int kind)
{
    if (kind == 0)
        return gColors.WhiteOnBlack ? 1 : 0;
    if (kind == 1)
        return 8;
    InternalErrorNo(kind, __FILE__, __LINE__);
    return 0;
}

int32_t DarkenColor(int32_t value)
{
    if (gColors.WhiteOnBlack)
        return EachByte(value, [](int b) { return b + 40; });
    return EachByte(value, [](int b) { return b * 95 / 100; });
}

int32_t LightenColor(int32_t value)
{
    if (gColors.WhiteOnBlack)
        return EachByte(value, [](int b) { return b + 80; });
    return EachByte(value, [](int b) { return b * 100 / 75 > 255 ? 255 : b * 100 / 75; });
}

int32_t GetUIColor(int kind)
{
    const bool dark = gColors.WhiteOnBlack != 0;
    switch (kind) {
    case 0: return xColorMap[dark ? 1 : 0];
    case 1: return xColorMap[8];
    case 2: return dark ? int32_t(COLOR_WHITE) : GetCaptionTextColor();
    case 3: return dark ? Rgb(0, 0, 0) : Rgb(240, 240, 240);
    case 4: return DarkenColor(GetUIColor(3));
    case 5: return dark ? int32_t(COLOR_BLACK) : GetCaptionColor();
    case 6: return LightenColor(GetUIColor(5));
    case 7: return dark ? Rgb(128, 128, 128) : Rgb(192, 192, 192);
    default: break;
    }
    InternalErrorNo(kind, __FILE__, __LINE__);
    return 0;
}

bool IsDarkColor(int32_t value)
{
    const auto c = COLOR(value);
    return XVT_COLOR_BLUE(c) + 3 * XVT_COLOR_RED(c) + 5 * XVT_COLOR_GREEN(c) < 1147;
}
