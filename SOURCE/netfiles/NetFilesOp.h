// Operations on all files of a network at once: one file operation per
// element type, and the backup copy of a network made when it is opened.
#pragma once

#include <filesystem>

// Runs NetFileOp (op, Typ, medium, ...) for every type 0 .. the last one,
// stopping at the first nonzero result: types with flag 27 are left out, and
// for NETOP_FROMMASTER also the types without flag 25. One overwrite-all
// answer serves every type of the call. 0 or the first nonzero result.
[[nodiscard]] int NetFilesOp(int op, char medium, const char* srcName, const std::filesystem::path& srcDir,
                             const char* dstName, const std::filesystem::path& dstDir);

// Copies every file of network netName to the network "ZBACKUP" in the same
// directory, replacing the previous backup file by file. Nothing (0) for a
// network that is itself called ZBACKUP (any case). 0, or the first
// failure's result (reported where it was found); files copied before the
// failure stay.
[[nodiscard]] int BackupNet(const char* netName, const std::filesystem::path& dir);
