// The legend sizes of a printed sheet at 9 device units per millimetre
// with a stroke font whose characters are 11 units wide and 10 high at the
// small size (a character height of 13.5 units, 1.5 mm), for tests of the
// legend blocks; Restore puts the sizes, the font and the text state back.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <memory>
#include <string>

namespace zlxtest {

// A stroke font whose every character, 10 units wide and `height` high, is
// one short stroke; with narrowDots "." and ":" advance half as far.
inline VectorFontPtr MakeBoxStrokeFont(int height, bool narrowDots)
{
    auto font = std::make_shared<VectorFont>();
    font->Header.CellWidth = 10;
    font->Header.CellHeight = int16_t(height);
    font->Strokes = {'B', 0, 0, 'L', 1, 0};
    for (int c = 32; c < 256; ++c) {
        VectorGlyph g;
        g.Code = uint8_t(c);
        g.Count = 2;
        g.Advance = int8_t(narrowDots && (c == '.' || c == ':') ? 5 : 10);
        g.Height = int8_t(height);
        font->Glyphs.push_back(g);
    }
    font->Header.Count = int16_t(font->Glyphs.size());
    font->Header.TableSize = uint16_t(9 * font->Glyphs.size());
    font->Header.StrokeSize = uint16_t(font->Strokes.size());
    return font;
}

class LegendFont {
public:
    void Use()
    {
        mFont = gApplSetup.VfFach;
        mTrueType = gOptnGraf.FachTrueType;
        mSize = gSize;
        gApplSetup.VfFach = MakeBoxStrokeFont(9, true);
        gOptnGraf.FachTrueType = 0;
        gSize.PixPerMm = 9;
        gSize.PrintPixPerMm = 9;
        gSize.LegTextS = 11;
        gSize.LegTextM = 14;
        gSize.LegTextL = 18;
        gSize.LineUnitX = 1;
        gSize.LineUnitY = 1;
    }
    void Restore()
    {
        gApplSetup.VfFach = mFont;
        gOptnGraf.FachTrueType = mTrueType;
        gSize = mSize;
        gKyxDrwTx = KyxDrwTx{};
    }
    // The stroke font at a size on the graphic window, as the legend sets it.
    void SetSize(int size)
    {
        DrwTxSetFontGrafWin(gApplSetup.VfFach, float(size), 1.0f, 0.0f, 1, 0, 0, 0);
    }

private:
    VectorFontPtr mFont;
    int32_t mTrueType = 0;
    SizeRec mSize;
};

} // namespace zlxtest
