// Import/export configuration records of older files brought into the
// current layout, one step per format version that changed it, applied in
// version order to the configurations as read in the list form.
#pragma once

#include <cstddef>
#include <cstdint>

struct RawStructArr;

// Moves N bytes from Src to Dest and fills the bytes from Src up to Dest
// with zeros; Dest must lie above Src (an assertion failure otherwise, and
// nothing moves).
void MoveAndClear(unsigned char* Dest, unsigned char* Src, size_t N);

// The options a new configuration starts with: 594 = 0, 602 = 1, 610 = 0,
// the eight values at 612 = 1.0, 1.0, -1, 1, 1, 1, 0, 0, 2276 = 0,
// 2278 = 0. Rec holds a whole 3674-byte record.
void SetImexConfOptionDefaults(unsigned char* Rec);

// Brings the configurations of a list stored by a file of Version into the
// current layout: records widened to 3674 bytes, the steps of every version
// above Version applied and the address slots zeroed. Configurations with
// tables from files before B.1 need the conversion of their tables' filter
// conditions and of their table and field records, which this program does
// not hold yet: such a list is refused (traced) and left as it was. 0 or -1.
[[nodiscard]] int ConvertImexConfRecords(RawStructArr& List, int32_t Version);
