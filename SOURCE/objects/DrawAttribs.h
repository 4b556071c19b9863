// CDrawAttribs, the packed drawing attributes of one object: colour row
// or own colour value, line width code and line type, text style, text
// size or scale, symbol size factor and fill pattern, in three 32-bit
// words.
#pragma once

#include <cstdint>

class CDrawAttribs {
public:
    // Clears the used bits of words 0 and 1 and sets the fill pattern to 1
    // (hollow); other bits stay as they are.
    CDrawAttribs();

    // Word 0.
    int HasOwnColorValue() const { return mWord[0] & 1; }
    int LineWidthCode() const { return int((mWord[0] >> 5) & 0x1F); }
    int LineType() const { return int((mWord[0] >> 10) & 0x1F); }
    int TextStyle() const { return int((mWord[0] >> 15) & 0xF); }
    int TextIsScale() const { return int((mWord[0] >> 19) & 1); }
    int TextSizeValue() const { return int((mWord[0] >> 20) & 0x7F); }
    // Word 1.
    int SizeFactorCode() const { return int(mWord[1] & 0x7F); }
    int AlarmColorRow() const { return int((mWord[1] >> 7) & 0x1F); }
    int ColorRow() const { return int((mWord[1] >> 12) & 0x1F); }
    int FillPattern() const { return int((mWord[1] >> 17) & 0xF); }

    void SetOwnColorValue(int32_t value);
    void SetLineWidthCode(int code) { SetBits(0, 5, 0x1F, code); }
    void SetLineType(int type) { SetBits(0, 10, 0x1F, type); }
    void SetTextStyle(int style) { SetBits(0, 15, 0xF, style); }
    // Bits 20-26 = size & 0x7f, bit 19 cleared.
    void SetTextSize(int size);
    // Text scale value (percent / 2) with bit 19 set.
    void SetTextScaleValue(int value);
    void SetSizeFactorCode(int code) { SetBits(1, 0, 0x7F, code); }
    void SetAlarmColorRow(int row) { SetBits(1, 7, 0x1F, row); }
    void SetColorRow(int row) { SetBits(1, 12, 0x1F, row); }
    void SetFillPattern(int pattern) { SetBits(1, 17, 0xF, pattern); }

    // Colour index of the colour row (foreground for row 0).
    int16_t ColorIndex() const;
    int16_t AlarmColorIndex() const;
    // The own colour value, else the value of the colour row.
    int32_t ColorValue() const;
    float SizeFactor() const;
    int HasOwnLine() const;
    // A colour row or an own colour value is set.
    int HasColor() const { return ColorRow() || HasOwnColorValue() ? 1 : 0; }

    uint32_t mWord[3] = {};

private:
    void SetBits(int word, int shift, uint32_t mask, int value)
    {
        mWord[word] = (mWord[word] & ~(mask << shift)) | ((uint32_t(value) & mask) << shift);
    }
};

// The shared record of objects without attributes of their own.
extern CDrawAttribs gDefDrawAttribs;
