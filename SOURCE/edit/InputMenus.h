// The input menus: tables of menu entries with room for MAXINPUTMENUS
// records, the last used record followed by the end record (command -1).
#pragma once

inline constexpr int MAXINPUTMENUS = 128;
