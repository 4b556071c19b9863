// The calc-object table: the fixed order in which the objects of the
// element managers follow each other in the solver's node and link
// numbering, the helpers that translate between solver indices and
// element objects, the work arrays of the work record and the node marks
// that the solver input reads.
//
// Solver nodes are the records of the active node rows, row after row;
// solver links those of the active link rows, so that the pipe-like links
// come first, then valves, pumps, regulators and check valves last. A row
// marked for house connections is active only while the run state's
// house-connection flag is set.
#pragma once

#include "calc/CCALC/CalcData.h"

#include <cstdint>

class CCoreGraficObj;

// Kinds and groups of the rows.
inline constexpr int16_t CALCOBJ_NODE = 1;
inline constexpr int16_t CALCOBJ_LINK = 2;
inline constexpr int16_t CALCGRP_NODES = 1;
inline constexpr int16_t CALCGRP_PIPES = 2;
inline constexpr int16_t CALCGRP_PUMPS = 3;
inline constexpr int16_t CALCGRP_VALVES = 4;
inline constexpr int16_t CALCGRP_REGULATORS = 7;
// Flag bits of a row: it takes part only with house connections; its range
// is numbered but its data comes from the house-connection mapping.
inline constexpr uint32_t CALCOBJF_HOUSE = 0x1;
inline constexpr uint32_t CALCOBJF_MAPPED = 0x2;

struct CCalcObjRow {
    int16_t Kind;
    uint16_t Mngr;
    int16_t Group;
    int16_t Filler;
    uint32_t Flags;
};

// The rows; the last one is all zero.
extern const CCalcObjRow kCalcObjTable[];

// Node marks set by MarkCalcNodes in the nodes' state words.
inline constexpr uint32_t CALCMARK_CONNECTED = 0x100;
inline constexpr uint32_t CALCMARK_REGULATOR = 0x200;
inline constexpr uint32_t CALCMARK_RESERVOIR2P = 0x400;
inline constexpr uint32_t CALCMARK_REGEND = 0x8000;

// 1 when the row takes part in the current run.
int IsCalcRowActive(const CCalcObjRow& Row);
// The record count of manager Mngr in the open network (0 without one).
int32_t CalcMngrCount(uint16_t Mngr);

// The objects of all active rows of Group.
int CountCalcObjects(int Group);
// The objects of the active rows of Group before the (Nth + 1)-th row of
// Mngr in it; without such a row an internal error and the group's total.
int CalcGroupBase(int Group, uint16_t Mngr, int Nth);
// The same over the active rows of Mngr's kind up to its first row.
int CalcKindBase(uint16_t Mngr);
// The solver node number of object N of Mngr over all node rows; 0 for
// manager 0 or a manager without node row.
int CalcNodeIndex(uint16_t Mngr, int32_t N);
// CalcNodeIndex of an object; -1 after the assertion for an object
// without manager and number.
int CalcNodeIndexOf(CCoreGraficObj* Obj);
// The element-type name of solver index I of Kind; the manager and the
// object number within it go to the outputs that are given. Index below 1:
// assertion and "xx"; beyond all rows "?#*6$??" ("" when the kind has no
// active row).
const char* GetCalcObjName(int Kind, int32_t I, int16_t* Mngr, int32_t* ObjNo);
// In fire-flow mode the pipe range 1 .. llei of Cd is named after the pipe
// manager without walking the rows; else GetCalcObjName.
const char* GetCalcObjNameEx(int Kind, int32_t I, int16_t* Mngr, int32_t* ObjNo, const CCalcData* Cd);
// The solver numbers the condensate removers together with the heat
// exchangers: they follow the last heat exchanger in its numbering. A
// number No of the heat-exchanger type beyond its own objects therefore
// names condensate remover No less that count. Typ and ObjNo get the type
// and its own number; any other KeyTyp, and a number within the heat
// exchangers, comes back unchanged.
void SplitCombinedNo(int KeyTyp, int32_t No, int* Typ, int32_t* ObjNo);
// Bytes of the field caches of the tables of the active rows of Group.
int64_t CalcGroupCacheBytes(int Group);
// Sets the marks of the nodes for the solver input (see CALCMARK_*).
void MarkCalcNodes();

// Allocates the work arrays of Cd for a link capacity of N elements,
// zero-filled, in a fixed order: 0, or -1 at the first that fails (those
// already allocated stay in Cd for FreeCalcArrays).
int AllocCalcArrays(CCalcData& Cd, int32_t N);
// Frees every work array of Cd that is allocated.
void FreeCalcArrays(CCalcData& Cd);
