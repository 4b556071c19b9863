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
// Closes the table opened directly in the editor (nothing when none is):
// an element table of that file takes its columns back, the network
// parameters, the project list or a configuration table are read again,
// and the type-17 menu entry says that none is open (text 1633).
void CloseDbfInEdi();
// Opens the table Name of Dir directly in an editor window of type 17,
// transposed or in the normal layout. Refused with text 1628 when the
// file is an element table with records; an open file only comes forward;
// an empty writable file may get a first record (text 1629). 0, or -1
// when nothing was opened.
int OpenDbfInEdi(const char* Name, const std::filesystem::path& Dir, int Transposed);
void CloseAllEdiWins();
