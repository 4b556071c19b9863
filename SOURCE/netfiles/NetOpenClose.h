// The front door to the open network: opening a network here (unless
// another running instance holds it or it is the open one already),
// closing it with every window that shows it, closing a named network
// before its files are touched, and the open and close commands.
#pragma once

#include <filesystem>

// Opens network netName in dir (read-only when readOnly is nonzero). The
// nonzero code of another instance that holds the network, which then
// comes to the front; 0 when the network is the open one already or was
// opened; -1 when the open failed (the start picture is shown again).
int OpenNetEx(const char* netName, const std::filesystem::path& dir, int readOnly);
// OpenNetEx without a read-only request.
int OpenNet(const char* netName, const std::filesystem::path& dir);

// Closes the open network and every window that shows it: interaction mode
// 0, the table-editor windows, the sub windows of the kinds 8, 13, 12, 10,
// 14, 6 and 11 in this order, the graphic window reset, then the network.
void CloseNetAndWindows();

// 0 when network netName in dir is not open or has been closed, 1 when it
// stays open: with ask 0 the open network always stays; otherwise the user
// is asked (text 2418) and yes closes it through ResetNetViews.
int CloseNetIfOpen(const char* netName, const std::filesystem::path& dir, int ask);
int AskCloseNetIfOpen(const char* netName, const std::filesystem::path& dir);

// The open command: the network file dialog (mode handed on) preset with
// the last network, then the chosen network opened here, or in a new
// program instance when that was chosen while a network is open here. The
// dialog's nonzero result, an instance code, or 0.
int OpenNetDialog(int mode);
// The open command of the open-file interaction mode: OpenNetDialog (1).
int OpenNetCommand();
// The close command: closes the network; when another running instance
// answers the close query, this instance ends (when the shell allows it).
int CloseNetCommand();
