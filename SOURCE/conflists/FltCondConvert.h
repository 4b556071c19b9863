// The conversion of the filter conditions of older filter files and of
// older stored filter lists to records of 314 bytes, in place.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t FLTCONDS_V15_BYTES = 5 * 92;
inline constexpr size_t FLTCONDS_BYTES = 5 * 314;

// `conds` holds FLTCONDS_BYTES bytes whose first FLTCONDS_V15_BYTES are
// the old records. Each record keeps its first 52 bytes, its last 40 go
// to offset 273 of the new record; the bytes between are zeroed.
void ConvertFltConds92(unsigned char* conds);

// Brings older stored filter conditions to the current 314-byte form in
// place: n conditions followed by `tail` bytes; rec holds n * 314 + tail
// bytes. Versions compare as 100 x major + minor with A = 17, B = 18.
// Below A.0 each 88-byte condition first grows by four zero bytes; below
// B.1 each 92-byte condition keeps its first 52 bytes (numbers and the
// start of the value text) and puts its last 40 at 273 (operator text),
// the bytes between zero.
void ConvertFltConds88(unsigned char* rec, int n, size_t tail, int32_t version);
void ConvertFltConds92(unsigned char* rec, int n, size_t tail, int32_t version);
