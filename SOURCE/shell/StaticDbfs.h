// The program's static master tables: four small dBASE tables of the
// configuration with program-wide settings, read at start-up and again
// after the configuration changed.
//   0 ZOLVEX.DBF   (configuration)  record 1, LITERSEKND: flows per second
//   1 KATASTER.DBF (configuration)  one cadastre-sheet name per record
//   2 ALTYPEN.DBF  (catalogue 1)    the old consumer and pipe type lists
//   3 MINMAX.DBF   (configuration)  record 1: up to 13 value-limit pairs
#pragma once

#include <array>
#include <filesystem>
#include <vector>

inline constexpr int d_StatDbfCount = 4;

// The cadastre-sheet names, 15 characters and a terminator each.
extern std::vector<std::array<char, 16>> gKatasterNames;
extern int gKatasterCount;

// Full path of table Typ; outside 0 .. 3 an internal error and empty.
std::filesystem::path StaticDbfPath(int Typ);
// Reads table Typ. A missing or unreadable table leaves its data empty
// (the flow setting of table 0 unchanged) after a logged message.
void ReadStaticDbf(int Typ);
// Tables 0 to 3 in this order.
void ReadAllStaticDbfs();
// Table 2, the AL types of the layer code (read when a network opens).
void ReadStaticDbfAltypen();
// After `file` was edited in the table editor: reads again the static
// table with that path (compared without regard to case) and refreshes
// what shows it; gives the table's number, or -1 when `file` is none of
// them.
int ReloadStaticDbf(const char* file);
// Before `file` is opened for editing in the table editor: tells the user
// when it is a static table (text 1703 for the AL types, 1552 for the
// others) or the colour table FARBEN.DBF (text 1553); gives the number of
// the text shown, or 0.
int WarnIfStaticDbf(const char* file);
// Frees the cadastre-sheet names.
void FreeKatasterNames();
