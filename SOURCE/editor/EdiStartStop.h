// What the start-up and the shutdown ask of the table editor: its input
// menus, ending open cell edits and closing its tables and windows.
#pragma once

#include <filesystem>

// Fills the menu bar's popup of tables with the editor's input menu: the
// entries for DBF files opened directly and one entry per element type
// whose table an editor can show (the catalogue tables' submenu is not
// there yet); 0.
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
