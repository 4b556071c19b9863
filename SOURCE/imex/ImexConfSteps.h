// Import/export configurations of older files brought into the current
// layout, one step per format version that changed it, applied in version
// order to the configurations, tables and fields just read.
#pragma once

#include <cstddef>
#include <cstdint>

class CIMEXConfList;

// Moves N bytes from Src to Dest and fills the bytes from Src up to Dest
// with zeros; Dest must lie above Src (an assertion failure otherwise, and
// nothing moves).
void MoveAndClear(unsigned char* Dest, unsigned char* Src, size_t N);

// The options a new configuration starts with: 594 = 0, 602 = 1, 610 = 0,
// the eight values at 612 = 1.0, 1.0, -1, 1, 1, 1, 0, 0, 2276 = 0,
// 2278 = 0. Rec holds a whole 3674-byte record.
void SetImexConfOptionDefaults(unsigned char* Rec);

// Brings the configurations just read from a file of Version into the
// current layout: every version step above Version in version order, for
// the configuration records, their tables (the table options' place of
// A.4, the moves of 9.8, the filter conditions) and their fields (the
// moves of 9.8 and B.0), and the address slots zeroed. The tables of a
// kind whose own conversions this program does not hold (text before
// 5.0) are left as read (traced): -1 then, else 0.
[[nodiscard]] int ConvertImexConfigs(CIMEXConfList& List, int32_t Version);
