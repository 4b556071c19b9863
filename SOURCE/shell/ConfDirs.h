// The configuration directories: the root configuration directory lists
// every known configuration directory in CONFDIRS.TXT (the one chosen last
// first), and the configuration-directory dialog (226) switches between
// them or copies the current configuration to a new place. The
// configuration dialog (237) leads to it, to saving and loading
// configuration files and to the settings of dynamic and medium
// configurations.
#pragma once

#include "SOURCE/base/MenuItemDef.h"
#include "platform/kit/KitTypes.h"

#include <filesystem>
#include <string>
#include <vector>

inline constexpr int CONFDIR_DLG_RES = 226;
inline constexpr int KONFIG_DLG_RES = 237;
// Controls of dialog 226: the editable directory list, browse, and the
// list file in the text editor.
inline constexpr int CONFDIR_CTL_LIST = 10;
inline constexpr int CONFDIR_CTL_BROWSE = 20;
inline constexpr int CONFDIR_CTL_EDIT_FILE = 21;
// Controls of dialog 237: the current directory, the directory dialog,
// save, load and the settings of dynamic and medium configurations.
inline constexpr int KONFIG_CTL_DIR = 10;
inline constexpr int KONFIG_CTL_DIRS = 20;
inline constexpr int KONFIG_CTL_SAVE = 21;
inline constexpr int KONFIG_CTL_LOAD = 22;
inline constexpr int KONFIG_CTL_SETTINGS = 23;

// CONFDIRS.TXT of the root configuration directory.
std::filesystem::path ConfDirsPath();
// Its lines in file order: "\r" and "\n" removed, blank lines skipped;
// empty when the file is missing or unreadable.
std::vector<std::string> ReadConfDirs();
// 1 when CONFDIRS.TXT lists an existing directory other than the root one.
int ConfDirsListOthers();
// Writes CONFDIRS.TXT: First ("\r" and "\n" removed), then every entry of
// Others that differs from it and is not blank, one a line. The file is
// replaced as a whole; a failure keeps the old file, shows the file error
// and gives -1; else 0.
int WriteConfDirs(const std::string& First, const std::vector<std::string>& Others);
// WriteConfDirs with the entries of the dialog's list.
int WriteConfDirs(WINDOW Dialog, const std::string& First);

// The configuration-directory dialog (modal): 1 after OK (the current
// configuration directory may have changed), 2 after Cancel, 21 when the
// list file was opened in the text editor.
int RunConfDirDialog();
// The open configuration-directory dialog; NULL_WIN when none is open.
WINDOW ConfDirDialogWin();
// The configuration dialog (modal): 1 or 2.
int RunKonfigDialog();
// The open configuration dialog; NULL_WIN when none is open.
WINDOW KonfigDialogWin();
// The menu's configuration command.
void KonfigDialogCmd(MenuItemDef* Item);
