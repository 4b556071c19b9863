// The stored form of the height-interpolation options: the 72-byte block
// of gHiPolOptions that batch jobs keep whole, each field at its fixed
// offset in little-endian order; the 24 reserved bytes at its end are
// carried along as they are.
#pragma once

#include "SOURCE/shell/OptionVarsTool.h"

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr size_t HIPOL_BLOCK_SIZE = 72;

// The options of a block: 0, or -1 for a block of another size.
[[nodiscard]] int HiPolOptionsFromBlock(std::span<const uint8_t> block, HiPolOptions& options);
// Writes the options into the block, leaving its reserved bytes: 0, or -1
// for a block of another size.
[[nodiscard]] int HiPolOptionsToBlock(const HiPolOptions& options, std::span<uint8_t> block);
