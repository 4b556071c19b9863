// Operations on a whole network's file set used by the watch folders and the
// batch jobs: moving a network aside to "Z-OLD-", copying a network, the
// check that a directory holds a usable network, opening a network as the
// open one, and the entries of a network's log.
#pragma once

#include <filesystem>

// Moves network netName in dir to the network "Z-OLD-" in the same
// directory (its files replace those of an earlier "Z-OLD-" file by file).
// The open network is refused (text 1442). With a yesToAll of 0 outside
// batch mode the user is asked (text 1443); a set *yesToAll or batch mode
// moves without asking. 0, or -1.
int MoveNetToOld(const char* netName, const std::filesystem::path& dir, int* yesToAll);
// Copies every file of network srcName in srcDir to network dstName in
// dstDir, replacing files there: 0, or -1.
int CopyNetwork(const char* srcName, const std::filesystem::path& srcDir, const char* dstName,
                const std::filesystem::path& dstDir);
// 0 when dir holds the main file of network netName and it can be read;
// -1 otherwise.
int CheckNetFiles(const char* netName, const std::filesystem::path& dir, int readOnly);
// Opens network netName in dir as the open network: not available yet
// (logged, -1).
int OpenNet(const char* netName, const std::filesystem::path& dir);
// Appends an entry with the action and the formatted text to the network
// log of netName in dir: not available yet (logged, -1).
int WriteNetLogEvent(const char* netName, const std::filesystem::path& dir, int action, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
