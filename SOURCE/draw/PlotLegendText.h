// What the blocks of the legend column share: the column's geometry, the
// three legend text sizes and texts and lines that are drawn only below
// the graphic area's upper edge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CKyxObjArr;
class CKyxDbObj;

namespace plotlegend {

// The element manager of a type of the open network, or null (no network,
// or a type the network does not have).
CKyxObjArr* Manager(uint16_t mngr);
// Its table when it has its file open, else null.
CKyxDbObj* OpenTable(uint16_t mngr);

// The column: its left edge L, width W, margin m (one millimetre) and the
// sheet's right edge.
struct Column {
    float L;
    float W;
    float m;
    float Right;
};
Column GetColumn();

// The value-text stroke font in the picture foreground at a legend size
// (gSize.LegTextS, LegTextM or LegTextL), horizontal, left-aligned.
void SetSize(int size);
// The current character height and width.
float C();
float CharW();
// A line at y is drawn only below the graphic area's upper edge and
// above -32768.
bool Visible(double y);
// A text at (x, y) with alignment 1 left, 2 centred, 4 right; nothing
// above the graphic area.
void Text(float x, float y, std::string_view text, int align = 1);
// A line across the column at y.
void AcrossColumn(float y);
// A text of the bundle formatted with one int or one text.
std::string Fmt(int textNo, int value);
std::string FmtText(int textNo, const char* value);
// A text stored with OEM umlauts in the Windows code page.
std::string FromOem(const char* text);

} // namespace plotlegend
