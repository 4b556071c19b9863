// The stored form of the assignment options: the 32-byte block of
// gOptnAssign and the 22-byte block of gOptnAssign2 that batch jobs keep
// whole, each field at its fixed offset in little-endian order. The four
// bytes at offset 12 of the second block belong to no option and are
// carried along as they are.
#pragma once

#include "SOURCE/loadprof/HouseAssignCand.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr size_t OPTNASSIGN_BLOCK_SIZE = 32;
inline constexpr size_t OPTNASSIGN2_BLOCK_SIZE = 22;

// The options of a block: 0, or -1 for a block of another size.
[[nodiscard]] int OptnAssignFromBlock(std::span<const uint8_t> block, OptnAssign& options);
[[nodiscard]] int OptnAssign2FromBlock(std::span<const uint8_t> block, OptnAssign2& options);
// Writes the options into the block, leaving the bytes no option owns: 0,
// or -1 for a block of another size.
[[nodiscard]] int OptnAssignToBlock(const OptnAssign& options, std::span<uint8_t> block);
[[nodiscard]] int OptnAssign2ToBlock(const OptnAssign2& options, std::span<uint8_t> block);

// The batch run: the blocks' options become gOptnAssign and gOptnAssign2,
// the on-pipe type mask is applied and the assignment runs without its
// dialog. -1 for a block of another size (nothing changed), else the
// result of RunAssignment.
int RunAssignmentFromBlocks(std::span<const uint8_t> block, std::span<const uint8_t> block2);
