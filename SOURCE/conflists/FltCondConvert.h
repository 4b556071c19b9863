// The conversion of the filter conditions of older filter files: five
// records of 92 bytes become five records of 314 bytes, in place.
#pragma once

#include <cstddef>

inline constexpr size_t FLTCONDS_V15_BYTES = 5 * 92;
inline constexpr size_t FLTCONDS_BYTES = 5 * 314;

// `conds` holds FLTCONDS_BYTES bytes whose first FLTCONDS_V15_BYTES are
// the old records. Each record keeps its first 52 bytes, its last 40 go
// to offset 273 of the new record; the bytes between are zeroed.
void ConvertFltConds92(unsigned char* conds);
