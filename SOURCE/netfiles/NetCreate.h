// Creating a new network from the master tables of a medium, the new-network
// command with its name and medium dialogs, and renaming a network that is
// not open. An existing network of the target name is moved aside to
// "Z-OLD-" first; the new name goes into field 1 of the general parameters
// and the network log gets an entry. All give 0 or -1 (after a message).
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>

// The new-network command (menu command 32016): NewNetDialog with the last
// values, opening the new network.
int NewNetCommand();

// Asks the name (unless in batch mode; the save dialog repeats until the
// name is a valid network name) and the medium, then CreateNet. netName
// (a buffer of 257 bytes) and dir may be null: the name then starts empty
// and the directory is the last network's; both receive the result.
int NewNetDialog(char* netName, std::filesystem::path* dir, int openAfter);

// Creates the files of network netName in dir for gNewNetMedium: the
// master file of every type created with a new network, the open
// network's general parameters instead when the medium dialog's take-over
// box was ticked, then the general parameters' first record: the name in
// field 1, the matching columns of the configuration's ZOLVEX.DBF and
// "NEWLAYER" and "USESWMM5" set. With openAfter the network is opened.
int CreateNet(const char* netName, const std::filesystem::path& dir, int openAfter);

// The rename command for network netName in dir: dialog 502 asks the new
// name; the files are renamed, the new name written into the general
// parameters and the log gets a "renamed" entry. A rename that fails on a
// file puts the files already renamed back.
int RenameNetDialog(const char* netName, const std::filesystem::path& dir);
// The rename dialog while it is shown, else NULL_WIN (for tests).
WINDOW RenameNetWin();

// Controls of the rename dialog.
inline constexpr int RENAMENET_DLG_RES = 502;
inline constexpr int RENAMENET_CTL_NAME = 10;
