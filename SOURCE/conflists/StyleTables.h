// The small tables that drive the style dialog: the order of the style
// kinds in its kind list, the attribute option check boxes with their
// option bits, and the attribute values a kind starts with.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit/KitTypes.h"

// Number of style kinds in the kind list.
inline constexpr int MAXATTRTYPE = 14;
// The style kinds in the order of the kind list.
inline constexpr std::array<int, MAXATTRTYPE> AttribSortArr{1, 2, 3, 9, 11, 12, 10, 13, 14, 4, 5, 6, 7, 8};
static_assert(sizeof(AttribSortArr) / sizeof(int) == MAXATTRTYPE, "sizeof(AttribSortArr) / sizeof(int) == MAXATTRTYPE");

// The attribute values handed to DefaultAttribValues: the first eight are
// the class values.
inline constexpr int STYLE_DEFAULT_VALUES = 16;
using StyleAttribValues = std::array<int16_t, STYLE_DEFAULT_VALUES>;

// The position of kind in the kind list; an unknown kind is an internal
// error and gives 0.
int StyleKindSortPos(int kind);

// The option check boxes of the style dialog, by option bit.
struct AttribOptBox {
    int Bit;
    int Ctl;
};
inline constexpr std::array<AttribOptBox, 6> kAttribOptBoxes{
    {{0x2, 27}, {0x4, 29}, {0x8, 26}, {0x100, 28}, {0x200, 31}, {0x400, 30}}};

// The state of the option box of bit when bit is in mask, else 0.
int IsAttribOptChecked(WINDOW win, int mask, int bit);
// Each option box enabled when its bit is in mask.
void EnableAttribOpts(WINDOW win, int mask);
// The bits of the checked option boxes, masked by mask.
int GetAttribOptBits(WINDOW win, int mask);
// Each option box checked when its bit is set in bits.
void SetAttribOptChecks(WINDOW win, int bits);

// The attribute values a style of kind starts with for classes value
// classes, with option 8 (a colour shade between three colours) and
// option 0x100 (filled Voronoi areas). Only the values the kind's rule
// names are written; the three-colour rules leave the others as they were.
void DefaultAttribValues(StyleAttribValues& values, int kind, int classes, int opt8, int opt100);
