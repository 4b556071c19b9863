// The colour table: the 16 colour values of the colour map, the colour
// rows that styles and drawing attributes store, and the grey of hidden or
// inactive things.
#pragma once

#include <array>
#include <cstdint>

// The 16 colour values (the kit's colour form).
extern std::array<int32_t, 16> xColorMap;

// Colour-map index of colour row 0..15; a row that maps to the background
// index and a row outside 0..15 give the foreground index.
int GetColorXvtIndex(int row);
// xColorMap at GetColorXvtIndex(row).
int32_t GetRowColor(int row);
// The colour value of a colour-map index (0 outside the map).
int32_t ColorOfIndex(int index);
// 9 while the page-layout view is on, else 8; and its colour value.
int GetGreyIndex();
int32_t GetGreyColor();
// The contrast colour of a colour-map index, for a text on a surface of
// that colour: 1 (white) on a dark colour, 0 (black) on a light one.
int ContrastColorNo(int index);

// Colour commands on a colour number 1..16: 303 the next colour, 304 the
// previous one, kept within 1..16 (no wrapping); 0. Any other command
// leaves the colour and gives -1.
int StepColorNo(int* color, int command);
