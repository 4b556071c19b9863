// What the start-up and the shutdown ask of the table editor: its input
// menus, ending open cell edits and closing its tables and windows.
#pragma once

// Fills the editor's input menus of the element types and catalogue tables.
// Not built yet: traced, -1.
int InitEdiInputMenus();
// Ends the cell editing of every table editor (commits unless Escape).
void EndAllEdiCellEdits(int Escape, int Redraw);
// Closes a table opened directly in the editor, and every editor window.
void CloseDbfInEdi();
void CloseAllEdiWins();
