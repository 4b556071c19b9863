// The control rules' name cache: the names the rules refer to, kept in the
// network file with the extension "LST" so that a network opens without
// resolving every rule again.
#pragma once

// Reads (Write 0) or writes (Write 1) the name cache of the open network.
// 0, or -1 when nothing was read or written: the control rules are not
// built yet, so the cache is neither read nor written and the trace file
// says so.
[[nodiscard]] int ReadWriteRuleNameCache(int Write);
