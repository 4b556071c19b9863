// The item data of owner-drawn list and combo rows: bits 0 to 4 the kind of
// row (what it shows), bits 5 to 20 its value. Colour pickers list the 16
// colours in their display order; a picker's value is the display position,
// which maps to a colour number and that to an index of the colour map.
#pragma once

#include <cstdint>

// Row kinds.
inline constexpr int OWNER_COLOR = 1;        // also 10, 12, 13, 14
inline constexpr int OWNER_LINE_WIDTH = 2;
inline constexpr int OWNER_LINE_TYPE = 3;
inline constexpr int OWNER_BOLD = 4;
inline constexpr int OWNER_ITALIC = 5;
inline constexpr int OWNER_UNDERLINE = 6;
inline constexpr int OWNER_TEXT_SIZE = 7;
inline constexpr int OWNER_OBJ_SIZE = 8;
inline constexpr int OWNER_PATTERN = 9;
inline constexpr int OWNER_BLINK = 11;
inline constexpr int OWNER_MARKER_SIZE = 19;
inline constexpr int OWNER_CHECK_OFF = 20;
inline constexpr int OWNER_CHECK_ON = 21;
inline constexpr int OWNER_CHECK_MIXED = 22;
inline constexpr int OWNER_CHECK_DISABLED = 23;
inline constexpr int OWNER_LAYER = 26;
inline constexpr int OWNER_LAYER_COMPACT = 27;
inline constexpr int OWNER_MESSAGE = 28;
// Values of the kinds below 20 that are no entry of the list.
inline constexpr int OWNER_NONE = 98;
inline constexpr int OWNER_AUTO = 99;
// The largest layer key of the layer lists.
inline constexpr int OWNER_MAX_LAYER_KEY = 134217727;

constexpr uint32_t OwnerItemData(int kind, int value)
{
    return (uint32_t(kind) & 0x1F) | ((uint32_t(value) & 0xFFFF) << 5);
}
constexpr int OwnerItemKind(uint32_t data)
{
    return int(data & 0x1F);
}
constexpr int OwnerItemValue(uint32_t data)
{
    return int((data >> 5) & 0xFFFF);
}
constexpr bool IsColorKind(int kind)
{
    return kind == 1 || kind == 10 || kind == 12 || kind == 13 || kind == 14;
}

// Colour number of display position p (0 to 15), and the colour map index
// of colour number n (the value table the colour styles share).
int DisplayPosToColorNumber(int pos);
int ColorNumberToColorIndex(int number);
// The display position of a colour number; 0 for a number outside 0 to 15.
int ColorNumberToDisplayPos(int number);
// The colour number of a colour map index; -1 for an index outside 0 to 15.
int ColorIndexToColorNumber(int index);
