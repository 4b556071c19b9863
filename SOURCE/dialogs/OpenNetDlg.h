// The open-network dialog: the kit's file chooser for the main files of
// networks, with the program's panel below it: the preview of the first
// selected network, the read-only box and the buttons that act on the
// selected networks without leaving the dialog (move aside, rename, copy,
// fetch, reorganise, compare, compact, zip backup, network type).
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>
#include <string>
#include <vector>

// Panels of the full dialog (preview and actions) and of the plain one.
inline constexpr int NETDLG_RES_FULL = 208;
inline constexpr int NETDLG_RES_PLAIN = 227;
// Controls of the panels besides the preview 6200 (NetPreview.h).
inline constexpr int NETDLG_PREVIEW_FRAME = 6201;
inline constexpr int NETDLG_BUTTON_FRAME = 6202;
inline constexpr int NETDLG_READONLY = 6400;
// The box that asks for a new program instance.
inline constexpr int NETDLG_NEWINSTANCE = 6410;
// The action buttons.
inline constexpr int NETDLG_MOVEOLD = 5;
inline constexpr int NETDLG_RENAME = 6;
inline constexpr int NETDLG_COPY = 7;
inline constexpr int NETDLG_FETCH = 8;
inline constexpr int NETDLG_REORG = 9;
inline constexpr int NETDLG_COMPARE = 10;
inline constexpr int NETDLG_COMPACT = 11;
inline constexpr int NETDLG_ZIP = 12;
inline constexpr int NETDLG_NETTYPE = 13;

// One selected network: its directory and its name without extension.
struct NetDlgEntry {
    std::filesystem::path dir;
    std::string name;
};

// Shows the dialog in dir with name (a buffer of 257 bytes) preset; text1 is the title (null:
// text 204), text2 is kept for the actions. plainMode 0 is the full dialog
// (panel 208, several networks), any other the plain one (panel 227, one
// file, no preview). 0 with the chosen name (without extension) and
// directory, 1 when cancelled, -1 when nothing usable was chosen or the
// dialog failed. *readOnly (may be null) receives the read-only box,
// *readOnlyFlag (may be null) the chooser's own read-only flag, which the
// kit's chooser does not have: always 0. *newInstance (may be null)
// receives the box asking for a new program instance; like the read-only
// box it is remembered while a network is open.
int OpenNetworkDlg(char* name, std::filesystem::path& dir, const char* text1, const char* text2, int plainMode,
                   int* readOnly, int* readOnlyFlag, int* newInstance = nullptr);
// 1 while the dialog is shown.
int IsNetDlgOpen();
// The panel while the dialog is shown, else NULL_WIN.
WINDOW NetDlgPanel();
// 1 while an action button runs.
int IsNetDlgBusy();
// The current name of the shown dialog, whose preview an action shows when
// it ends (the first selected network when the action starts).
void SetNetDlgCurName(const char* name);

// The networks of the selected main files, in order. When one of them has
// no main file the list is empty.
std::vector<NetDlgEntry> ParseNetDlgSelection(const std::vector<std::string>& paths);

// Runs action button (5 .. 13) on the selected networks, from the first
// to the last; dir is the directory the dialog shows. *changed is set
// where the directory's networks changed. 1 for the buttons 5 to 13, 0
// for any other.
int NetDlgAction(int button, const std::filesystem::path& dir, const std::vector<NetDlgEntry>& selection,
                 int* changed);

// The name of a zip backup as typed: ".ZIP" appended when it has no
// extension.
std::string ZipBackupName(std::string name);

// The network-type button for network name in dir: its medium, the new
// medium chosen in the media list and confirmed (text 3503), the network
// closed when it is the open one (text 2418; a refusal gives -1), then
// ChangeNetParamsMedium and the log entry "Netztyp: %s" under "MEDIUM".
// 0 done, 1 cancelled, -1 refused or failed.
int ChangeNetTypeDlg(const char* name, const std::filesystem::path& dir);

// Makes the general parameters of network name in dir those of medium's
// master file, keeping the network's values of every column both have but
// the medium. The new file is written beside the old one under another
// name and takes its place only when complete; any failure leaves the old
// file as it was. 0, or -1 after a message.
int ChangeNetParamsMedium(const char* name, const std::filesystem::path& dir, char medium);
