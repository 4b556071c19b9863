// Compaction of a closed network: every value of every table is scanned,
// unused columns and the longest value of each column are found, the user
// sees what would be saved and chooses how far to go, and the tables are
// rebuilt through the structure update with shortened or dropped columns.
// The identifying columns get one common width over the whole network.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <filesystem>

class CZLIMEXNetWork;

// Resource of the preview dialog and its controls.
inline constexpr int COMPACT_DLG_RES = 246;
inline constexpr int COMPACT_CTL_CHOICE0 = 6001; // 6001 .. 6003: the choice 0 .. 2
inline constexpr int COMPACT_CTL_TEXT = 61;
inline constexpr int COMPACT_CTL_DELUNUSED = 6100;

// 0 done; -1 refused, cancelled or failed.
int CompactNetwork(const char* netName, const std::filesystem::path& dir);
// Fills the type's entry of the column-length map and raises the two
// identifying lengths; 0, or -1 when the table cannot be opened or the
// user cancelled. A missing table is no failure.
int ScanFieldLengths(const char* netName, const std::filesystem::path& dir, int Typ);
// Adds the table's unused columns to unusedCount and what the compaction
// saves to savedBytes; with an exchange network, the columns its export
// table of the type writes count as used at full width. 0 or -1.
int CompactPreflight(const char* netName, const std::filesystem::path& dir, int Typ, int& unusedCount,
                     int64_t& savedBytes, const CZLIMEXNetWork* exportNet);
// Types with a template table and a master structure, but type 69.
int IsCompactType(int Typ);
// The preview dialog on the prepared text; 1 OK, 2 cancelled.
int RunCompactDlg(const char* text);
// The open preview dialog, NULL_WIN when none (tests answer it).
WINDOW CompactDlgWin();
