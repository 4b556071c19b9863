// Loading and saving configuration files from the menu: the parts dialog
// (resource 148), the file dialogs around it and the dynamic
// configurations' load of a changed file.
#pragma once

#include "SOURCE/shell/KonfigFile.h"
#include "platform/kit/KitTypes.h"

#include <filesystem>
#include <string>

// Resource and controls of the parts dialog: for part k (0 .. 8) the
// radio buttons 101 + 3k (take), 102 + 3k (keep) and 103 + 3k (add).
inline constexpr int KNFPARTS_DLG_RES = 148;
inline constexpr int KNFPARTS_FIRST_RADIO = 101;
inline constexpr int KNFPARTS_ALL_TAKE = 10;
inline constexpr int KNFPARTS_ALL_KEEP = 11;

// Opens the parts dialog on Parts; a non-empty Path is appended to the
// title as " (<path>)". The dialog window, NULL_WIN when it cannot be
// made. OK stores the rows into Parts and closes with result 1; Cancel and
// closing the window end with 2 (gDlgData.Result).
WINDOW OpenKnfPartsDialog(KnfPartFlags& Parts, const std::string& Path);
// The modal parts dialog: 1 when confirmed. Events queued for it run
// first; a dialog nobody answers (no user) closes as cancelled.
int RunKnfPartsDialog(KnfPartFlags& Parts, const std::string& Path = {});

// The parts dialog with the file's path in its title; confirmed, the file
// is loaded with the chosen parts. 0, 1 when cancelled, or the error.
int LoadKonfigWithDialog(const std::filesystem::path& Spec);
// The file-open dialog, the parts dialog and the load. 0, 1 when
// cancelled, or the error.
int LoadKonfigDialog();
// The file-save dialog and the save; 0, 1 when cancelled, or the error.
int SaveKonfigDialog();
// Loads Path unless it was the last one loaded this way: 1 when loaded,
// 0 when not (the same file, or it failed).
int LoadKonfigIfChanged(const std::filesystem::path& Path, const KnfPartFlags& Parts);
// The path of the configuration last loaded by LoadKonfigIfChanged.
extern std::string gLastDynKonfigPath;
