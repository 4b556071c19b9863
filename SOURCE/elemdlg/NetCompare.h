// The comparison of the open network with another network on disk: for
// every element type whose table both networks hold, records are compared
// by position and each common field by value; the differences go to the
// report "Compare.txt" in the temporary directory, which is then shown. A
// small dialog (218) chooses which fields take part and whether every
// differing record is listed.
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>

inline constexpr int NETCOMPARE_DLG_RES = 218;
inline constexpr const char* NETCOMPARE_FILE = "Compare.txt";

// The options of the comparison, kept for the run (check boxes 100 .. 105
// of dialog 218).
struct NetCompareOptions {
    int SkipIdFlds = 0;     // 100: no identifying fields (names, client and system identifiers)
    int CalcInputsOnly = 0; // 101: only fields that are calculation inputs
    int ListAll = 0;        // 102: every differing record with its fields
    int SkipUserStamps = 0; // 103: no user name and modification stamp
    int SkipCoords = 0;     // 104: no coordinate fields
    int NumberingOnly = 0;  // 105: only the numbering and reference fields
};
extern NetCompareOptions gNetCompareOptions;

// Checks that the other network (name in dir) can be compared with the
// open one and lets the user set the options: 1 to go on, 0 to stop.
int AskCompareOptions(const char* name, const std::filesystem::path& dir);
// Compares the open network with network name in dir and shows the
// report: 0 done (also when cancelled), -1 when the report could not be
// written or a check failed.
int CompareNetworks(const char* name, const std::filesystem::path& dir);
// Opens the report of the temporary directory in a text window (title text
// 2157); 0, or -1 when no window shows it.
int ShowCompareLog();
// The event handler of dialog 218; its application data is the title text.
long CompareDlogEvent(WINDOW win, EVENT* ev);
