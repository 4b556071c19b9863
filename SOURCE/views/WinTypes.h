// The window types of the child windows: their names and the properties
// that follow from the type alone (menu entry, top-level, several at once,
// bar, docked, panel column).
#pragma once

#include "SOURCE/base/WindowHooks.h"

inline constexpr int MESSWIN = 1;        // status bar
inline constexpr int MAPWIN = 2;         // overview map
inline constexpr int LEGENDWIN = 3;      // legend
inline constexpr int TOOLWIN = 4;        // tool bar
inline constexpr int EDIWIN = 5;         // table editor
inline constexpr int TEXTWIN = 6;        // text window
inline constexpr int IMEXDEFWIN = 7;     // text view of an import/export definition
// RESULTTEXTWIN (8) and RESULTTEXTWIN2 (13) are in WindowHooks.h, where the
// base services open them; the chart types 12 and 14 are named with the
// chart definitions.
inline constexpr int READMETEXTWIN = 9;  // read-me text window
inline constexpr int OPTICHARTWIN = 10;  // optimisation chart
inline constexpr int QELAWIN = 11;       // time-dependent simulation
inline constexpr int GRAFSUBWIN = 15;    // main graphic window
inline constexpr int LAYERWIN = 16;      // layer window
inline constexpr int CLUSTERSTATWIN = 17; // a name only
inline constexpr int kLastWinType = 17;

// "MESSWIN" ... "CLUSTERSTATWIN"; "*" for 0 and any other number.
const char* WinTypeName(int type);
// An entry in the Window menu: every type but 1-5, 15 and 16.
bool HasWinMenuEntry(int type);
// A top-level window of the screen: 6, 8, 9, 10, 12, 13, 14.
bool IsTopLevelType(int type);
// Several windows of the type may come from one layout: 5, 14.
bool IsMultiInstanceType(int type);
// Status bar and tool bar: fixed place, no saved rectangle, no focus.
bool IsBarType(int type);
// Taking part in the docked layout: 2, 3, 5, 15, 16.
bool IsDockedType(int type);
// The right-hand panel column: 2, 3, 16.
bool IsPanelType(int type);
// The shown flag of each window type (1 for all at start); the
// preferences dialog edits it. Outside 1 .. kLastWinType: 0, and setting
// changes nothing.
int IsWinTypeShown(int type);
void SetWinTypeShown(int type, int shown);
