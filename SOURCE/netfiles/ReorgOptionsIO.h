// The options block of a reorganisation as the import settings store it:
// its fields in order, little-endian, without gaps between them.
#pragma once

#include "SOURCE/netfiles/ReorgState.h"

#include <cstddef>
#include <cstdint>
#include <span>

// connectFreeEnds, houseIds, connectFreeEnds2 (2 bytes each), tolerance
// (4, IEEE float), createNodes (4), prefix (32), layers (4), zones (4).
inline constexpr size_t kReorOptionsBytes = 54;

void WriteReorOptions(const ReorOptions& options, std::span<uint8_t, kReorOptionsBytes> out);
// The block read back; the prefix always ends within its 32 bytes.
ReorOptions ReadReorOptions(std::span<const uint8_t, kReorOptionsBytes> in);
