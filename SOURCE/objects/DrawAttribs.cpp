// Drawing attributes: initial values, colours, size factor and own line.
#include "SOURCE/objects/DrawAttribs.h"

#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/styles/ColorTable.h"

CDrawAttribs gDefDrawAttribs;

namespace {

int16_t IndexOfRow(int row)
{
    return int16_t(row > 0 ? GetColorXvtIndex(row - 1) : gColors.PictFg);
}

} // namespace

CDrawAttribs::CDrawAttribs()
{
    mWord[0] &= ~(1u | (0x3FFFFFu << 5));
    mWord[1] &= ~(0x7Fu | (0x1FFu << 12));
    SetFillPattern(1);
}

void CDrawAttribs::SetOwnColorValue(int32_t value)
{
    mWord[0] |= 1;
    mWord[2] = uint32_t(value);
}

void CDrawAttribs::SetTextSize(int size)
{
    SetBits(0, 20, 0x7F, size & 0x7F);
    mWord[0] &= ~(1u << 19);
}

void CDrawAttribs::SetTextScaleValue(int value)
{
    SetBits(0, 20, 0x7F, value & 0x7F);
    mWord[0] |= 1u << 19;
}

int16_t CDrawAttribs::ColorIndex() const
{
    return IndexOfRow(ColorRow());
}

int16_t CDrawAttribs::AlarmColorIndex() const
{
    return IndexOfRow(AlarmColorRow());
}

int32_t CDrawAttribs::ColorValue() const
{
    if (HasOwnColorValue())
        return int32_t(mWord[2]);
    const int row = ColorRow();
    return row > 0 ? GetRowColor(row - 1) : ColorOfIndex(gColors.PictFg);
}

float CDrawAttribs::SizeFactor() const
{
    const int code = SizeFactorCode();
    return code ? float(code) / 50.0f : 1.0f;
}

int CDrawAttribs::HasOwnLine() const
{
    return LineWidthCode() || LineType() || gWideLines ? 1 : 0;
}
