// Operations on a whole network's file set used by the watch folders and the
// batch jobs: moving a network aside to "Z-OLD-", copying a network, the
// check that a directory holds a usable network; opening a network as the
// open one and writing its log come with them.
#pragma once

#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netfiles/NetOpenClose.h"

#include <filesystem>

// Moves network netName in dir to the network "Z-OLD-" in the same
// directory (its files replace those of an earlier "Z-OLD-" file by file;
// files of types the moved network lacks stay). The open network is
// refused (text 1442). With a yesToAll pointer outside batch mode and
// *yesToAll 0 the user is asked (text 1443: OK, cancel, all; "all" sets
// *yesToAll); without a pointer or in batch mode a yes/no question. 0, or -1.
int MoveNetToOld(const char* netName, const std::filesystem::path& dir, int* yesToAll);
// Copies every file of network srcName in srcDir to network dstName in
// dstDir and writes dstName into the copy's general parameters. Refused
// when the target is the open network (text 1438) or the source itself
// (text 2249); a source that is not open must pass CheckNetFiles. The open
// network is written first, the target drive must have room for the copy
// (text 1339), and an existing target is moved aside to "Z-OLD-" (asked;
// copying "Z-OLD-" back over a network of its directory replaces that
// network's files instead). 0, or -1 after a message.
int CopyNetwork(const char* srcName, const std::filesystem::path& srcDir, const char* dstName,
                const std::filesystem::path& dstDir);
// 0 when dir holds a usable network netName: its main file is a dBASE
// table whose first field of the first record holds the network signature
// (text 202, any case), and the main file and every required type's file
// open for reading (readOnly) or writing. -1 after a message otherwise
// (none for an empty name).
int CheckNetFiles(const char* netName, const std::filesystem::path& dir, int readOnly);
