// The 16 standard colours of the program's drawing, and the standard
// colour that matches an RGB colour best.
#pragma once

#include <array>
#include <cstdint>

// In the kit's colour form: red in bits 16 to 23, green in 8 to 15, blue
// in 0 to 7; the top byte is the kit's tag of a named colour.
extern const std::array<int32_t, 16> gStdColors;

// The index (0..15) of the standard colour that differs most evenly from
// (r, g, b), of which only the low bytes count; ties go to the lower
// index, and 0 when no colour comes within a spread of 255.
int NearestStdColor(int r, int g, int b);
