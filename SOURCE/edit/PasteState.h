// The state of a clipboard paste or network merge that the objects read:
// the flags around reading a pasted object, the counters of the paste, the
// placement decided before the objects are read, and CurPasteRecNoMap, the
// map from the numbers objects had in the copying network to the numbers
// they received here.
#pragma once

#include <cstdint>
#include <vector>

class CKyxObjArr;

// Set while a clipboard paste or a network merge runs.
extern int gPasting;
// Set while a paste overwrites an existing object (around its
// LoadFromBuffer).
extern int gPasteOverwrite;
// Identifiers changed while pasting (ID conflicts, reported after the
// paste).
extern int gPasteRenamedIDs;
// The pick tolerances in x and y (device units): a point hits what lies
// this close to it.
extern int gPickTolX;
extern int gPickTolY;

// The counters and placement of the running paste, cleared at its start
// (ClearPasteState). The placement members are decided once per paste.
struct PasteStateRec {
    int Total = 0;           // objects announced by the block
    int Done = 0;            // objects counted into the progress
    int Inserted = 0;        // objects inserted
    int Overwritten = 0;     // existing objects overwritten
    int ChangedEndNodes = 0; // links whose end nodes differ
    int ShiftX = 0;          // 1 when the block comes from the open network
    int ShiftY = 0;
    int KeepPosition = 0;    // objects keep their coordinates
    int Fit = 0;             // objects are scaled into the drawing area
    int Moved = 0;           // objects are moved into the drawing area
    int Merge = 0;           // 1 while a network file is merged
    int ReadingPasted = 0;   // 1 while a new object reads its data image
    int IDAnswer = -1;       // answer about records without identifier
};
extern PasteStateRec gPasteState;
// Back to the state before any paste; the ID-conflict count too.
void ClearPasteState();

// One entry of CurPasteRecNoMap: positions 1 .. SelectCount of a manager's
// objects in the block, their number in the copying network and here (0
// when not pasted). Position 0 is unused. Empty while not allocated.
struct PasteRecNoMap {
    std::vector<int32_t> OldArrNo;
    std::vector<int32_t> NewArrNo;
};
// One entry per manager index 0 .. manager count; empty while no paste map
// exists.
extern std::vector<PasteRecNoMap> CurPasteRecNoMap;

// Makes the map of mngrCount + 1 empty entries (a former map is dropped).
void AllocPasteRecNoMap(int mngrCount);
// Gives manager x the arrays of selectCount + 1 zeroed positions, unless
// it has them already. 0, or -1 for an index outside the map.
int AllocPasteArrNos(int x, int32_t selectCount);
// Files position n of manager x: 0, or -1 for a position outside its
// arrays.
int SetPasteArrNo(int x, int32_t n, int32_t oldNo, int32_t newNo);
// Drops the whole map.
void FreePasteRecNoMap();

// Files one pair for mngr at the next free position, growing the map as
// needed (objects and their tests fill it without a block).
void NotePasteArrNo(const CKyxObjArr* mngr, int32_t oldNo, int32_t newNo);
// The same as FreePasteRecNoMap.
void ClearPasteArrNos();
// The number that the object of mngr with number oldNo in the copying
// network received here. Numbers below 1 come back unchanged. A manager
// without arrays gives 0: with quiet or while a network is merged after
// the trace line "... No Array allocated for this case", otherwise after
// the trace block "###" and an internal error. A number not in the map
// gives 0 after the trace line "New ArrNo for %s OldArrNo %ld not found".
int32_t MapPasteArrNo(const CKyxObjArr* mngr, int32_t oldNo, int quiet);
