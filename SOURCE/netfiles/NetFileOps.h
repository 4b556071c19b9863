// The files of a network by element type: the path of a type's file in a
// network, and the operations on one type's file (rename, move, copy, copy
// from the medium's master file, backup copy).
#pragma once

#include <cstdint>
#include <filesystem>

// Operations of NetFileOp.
inline constexpr int NETOP_RENAME = 1;
inline constexpr int NETOP_MOVE = 2;
inline constexpr int NETOP_COPY = 3;
inline constexpr int NETOP_FROMMASTER = 4;
inline constexpr int NETOP_BACKUP = 5;

// The path of type Typ's file of network netName in dir: the type's file
// letter, the network name, "." and the type's extension, found whatever
// its case on disk. A Typ outside 0 .. gElementMngr->Count() is an internal
// error and gives an empty path, as does a type without a file.
std::filesystem::path NetFileName(uint16_t Typ, const char* netName, const std::filesystem::path& dir);

// One type's file: the source is the network file of (srcName, srcDir), or
// for NETOP_FROMMASTER the type's master file for medium; the target is the
// network file of (dstName, dstDir). A missing source is nothing to do (a
// required type's file is reported with text 1446). Copies ask before
// overwriting unless *overwriteAll is set (null: always ask). Gives 0, -1,
// or the overwrite question's answer (0 skip, -1 cancel).
[[nodiscard]] int NetFileOp(int op, uint16_t Typ, char medium, int* overwriteAll, const char* srcName,
              const std::filesystem::path& srcDir, const char* dstName, const std::filesystem::path& dstDir);
