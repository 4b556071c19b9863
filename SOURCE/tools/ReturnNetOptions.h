// The options of the return-network construction as the 232-byte block
// that batch jobs keep (little-endian, fixed offsets), and the two ways a
// batch job uses it: running the construction with the block's options,
// and editing the block through the dialog in its settings-only mode.
#pragma once

#include "SOURCE/shell/OptionVarsTool.h"

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr size_t kConRuBlockSize = 232;
// The dialog mode in which OK stores the options and runs nothing.
inline constexpr int kSettingsOnlyMode = 999;

// Writes the options into the block field by field; the reserved bytes at
// the end keep what the block held. -1 when the block is not 232 bytes.
[[nodiscard]] int ConRuOptionsToBlock(const ConRuOptions& opt, std::span<uint8_t> block);
// Reads the options from the block; text fields are cut at their last
// byte so that they always end. -1 (options unchanged) when the block is
// not 232 bytes.
[[nodiscard]] int ConRuOptionsFromBlock(std::span<const uint8_t> block, ConRuOptions& opt);

// Copies the block over gConRuOptions and builds the return network
// without a dialog. -1 when the block is not 232 bytes (nothing runs).
int RunConRuFromBlock(std::span<const uint8_t> block);
// Opens the return-network dialog on the block's options in the
// settings-only mode; OK writes them back into the block. gConRuOptions
// is the same afterwards as before. 1 OK, else the dialog's end code.
int EditConRuBlock(std::span<uint8_t> block);
