// The stored form of the network-reduction options: the 76-byte block that
// batch jobs keep of gNetReductOptions, read and written field by field
// (little-endian, fixed offsets), the batch run on such a block, and the
// editing of a job's block in the reduction dialog's settings-only mode.
#pragma once

#include "SOURCE/shell/OptionVarsTool.h"

#include <cstdint>
#include <span>

inline constexpr int NETREDUCT_BLOCK_SIZE = 76;
// The dialog mode in which OK only stores the options.
inline constexpr int NETREDUCT_SETTINGS_ONLY = 999;

using NetReductBlock = std::span<uint8_t, NETREDUCT_BLOCK_SIZE>;
using ConstNetReductBlock = std::span<const uint8_t, NETREDUCT_BLOCK_SIZE>;

// The options of the block. The name field is taken up to its first zero
// byte and always ends with one.
NetReductOptions ReadNetReductBlock(ConstNetReductBlock block);
// Writes the options into the block; the padding and reserved bytes keep
// what the block held.
void WriteNetReductBlock(const NetReductOptions& options, NetReductBlock block);
// 1 when every byte of the block is zero (a job that never stored options).
int IsEmptyNetReductBlock(ConstNetReductBlock block);

// The batch run: the block's options become gNetReductOptions, then the
// reduction runs without a dialog. The result of RunNetReduction.
int RunNetReductionFromBlock(ConstNetReductBlock block);
// The job editor: the global options are saved, the block's copied over
// them unless the block is empty, the reduction dialog runs in the
// settings-only mode and, when it ends with OK, the options go back into
// the block. The global options are restored in every case. 1 for OK,
// else 0.
int EditNetReductBlock(NetReductBlock block);
