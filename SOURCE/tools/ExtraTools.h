// The extra network tools: the references report of an object, the street
// search, renaming a node, parallel copies of pipes into a layer, filling
// missing invert levels, selecting dead-end branches, reversing links and
// switching a link's switch at the nearer end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCalcResultWin;
class CCoreGraficObj;
class CFldRef;
class CGraficObjwDB;
class CKnoObj;
class CStrObj;

// Most bends a link can have for its reversal.
inline constexpr int MAXKNI = 4096;

// The result text window with the title, in front; null (assertion) when
// it cannot be had.
CCalcResultWin* OpenRefWin(const char* title);
// The lines of the references report of obj (without its heading).
std::vector<std::string> ObjReferenceLines(CCoreGraficObj* obj);
// Writes every object that refers to obj into the result text window; 0,
// or the error of a line that could not be added.
int ListObjReferences(CCoreGraficObj* obj);
// The walk from pipe along a dead-end branch (see the .cpp); 1 when it
// ended at a node that is not a pass-through node, 0 when it did not
// start or stopped before a busy or feed node.
int MarkDeadEndBranch(CStrObj* pipe, CKnoObj* from, int select, int stopAtFeeds);
// Turns the link round; 1 reversed, 0 an end is not linked, -1 an
// internal error (the link is then unchanged).
int ReverseLink(CStrObj* link);
// Selected objects over all link managers.
int CountSelectedLinks();
// Swaps the two text values when both fields exist.
void SwapStrFlds(CGraficObjwDB* obj, CFldRef& a, CFldRef& b);
// 1 when exactly one object is selected whose type has a field map and
// whose table has the chosen switch field (end 1: SWITCH2, else SWITCH1).
// The end is the one nearer to the point of the last click (the end only
// when strictly nearer); the chosen end is kept for the menu's title.
int GetSwitchFld(CGraficObjwDB** obj, CFldRef** fld, int* end);
// The menu states of the switch command: 1 disabled (no switch field);
// 1 checked (the switch is open, its field false).
int SwitchFldDisabled(int arg);
int SwitchFldOpen(int arg);

// The commands.
void CmdListReferences();
void CmdFindStreet();
void CmdRenameNode();
void CmdCopyParallelToLayer();
// 0 done, -1 stopped (cancelled or an inconsistent connection list).
int CmdFillInvertLevels();
void CmdSelectDeadEnds();
void CmdReverseSelectedLinks();
// Turns the switch over and runs the object's after-change update; 0, or
// -1 when there is no switch or its record could not be written.
int CmdToggleSwitch();
