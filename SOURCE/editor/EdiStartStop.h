// What the start-up and the shutdown ask of the table editor: its input
// menus, ending open cell edits and closing its tables and windows.
#pragma once

#include <filesystem>

// Fills the editor's input menus of the element types and catalogue tables.
// Not built yet: traced, -1.
int InitEdiInputMenus();
// Ends the cell editing of every table editor with that key (commits
// unless 27, Escape).
void EndAllEdiCellEdits(int Escape, int Redraw);
// Closes a table opened directly in the editor, and every editor window.
void CloseDbfInEdi();
// Opens the table Name of Dir directly in an editor window (NetParams: the
// network-parameter table). No editor window can show a single table yet:
// the user is told so, -1.
int OpenDbfInEdi(const char* Name, const std::filesystem::path& Dir, int NetParams);
void CloseAllEdiWins();
