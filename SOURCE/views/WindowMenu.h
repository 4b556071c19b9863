// The Window menu: its fixed entries (layout flags, the bars and panels
// switched on and off, another table editor, the window layout reset) and
// one entry per open window that has one, which activates that window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fills the Window popup of the menu bar anew (before each build of the
// menu tree).
void BuildWindowMenu();
// The commands that switch the panel windows (tool window, message window,
// overview map, layer window, legend), offered by the panels' context
// menus.
inline constexpr int PANEL_WINDOW_COMMANDS[] = {20290, 20291, 20408, 20459, 20409};

// The Window-menu actions.
void SwitchWindows(int command);
void ToggleLayoutFlag(int bit);
// The view anew, every window at its default place, the input palette
// reopened where it starts, the status window closed (also a persistent
// one) and the visible objects of the network found anew.
void ResetWindowLayout(int unused = 0);
// Check marks and disable predicates of the Window menu.
int HasSubOfTypePred(int type);
int IsLayoutFlagPred(int bit);
int WindowMenuDisabled(int arg);
// The lines of the window list: index, type name, had flag, kit window,
// the extended-style names and the title.
std::vector<std::string> WindowListLines();
// The window list in the name-selection dialog (a diagnostic).
void ShowWindowList();
