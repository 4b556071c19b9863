// The layer lists of the layer dialog and the layer window: an edit list
// of layer records shown in an owner-drawn list with check columns, its
// filter and filling, the check columns with their group variants and
// inherited locks, and writing the edited list back into the project map.
// Every operation takes a network flag: 1 works on the layer window's edit
// list over the network's own project map, 0 on the layer dialog's edit
// list over its working map.
#pragma once

#include "SOURCE/netfiles/ProjectMap.h"
#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The edit list of the window (1) or the dialog (0), in list order.
std::vector<CProjectRec>& LayerEditList(int network);
// The layer dialog's working map, and its unchanged copy from the
// dialog's opening.
CProjectMap& LayerWorkMap();
CProjectMap& LayerWorkSnapshot();
// Set by the layer dialog while the houses are hidden at the scale typed
// there; the owner-drawn list and the layer properties read it.
int& LayerDlgHousesHidden();
// The map an edit list belongs to: the open network's project map (null
// without one) or the working map.
CProjectMap* LayerMapOf(int network);

// Empties the edit list and appends every record of its map whose title
// contains the filter (upper-cased, ignoring case; null or empty: all).
void RebuildEditList(const char* filter, int network);
// Refills the list box from the edit list: "+ " per nesting level before
// the title, the key and the network flag in the row; rows titled
// selectTitle (when given) selected; the top row kept, at most the row
// count less 2. The owner-drawn rows read the records through the row
// lists of LayerEditList.h (the window's is the full list, the dialog's
// the compact one), with their inherited locks.
void FillLayerList(WINDOW list, const char* selectTitle, int network);
// Toggles check column `column` (flag bit 1 << column) of the clicked row
// and the selected rows; with a grouped top-level layer and without Shift
// the group rule first. 0, or -1 after an internal error.
int ToggleLayerColumn(WINDOW list, int row, int column, int network);
// The group rule: within the master group of the record (its group up to
// the first "-"), the records of the same variant get the bits, the
// others lose them; records with a parent are left alone.
void ApplyGroupVariant(const CProjectRec& rec, uint32_t mask, int network, WINDOW list);
// Stores the edit list into its map (the working map, or a copy of the
// network's) and, with toNetwork, refills the network's project map with
// that map. 0, or -1 without a network map.
int WriteBackEditList(int toNetwork, int network);
// After the network's project map changed: the layer states again against
// the old map (or none), the visibility of every object, the project
// table written, the table editors and the input palette refreshed. 0, or
// -1 when the project table could not be written.
int ApplyProjectList(const CProjectMap* oldMap);

// The locks a record inherits from at most 10 ancestors of its map: bit 0
// an ancestor is invisible, bit 1 inactive, bits 2 to 4 locked,
// drag-locked or selection-locked.
int InheritedLocks(const CProjectMap& map, const CProjectRec& rec);
// The edit-list record of that key; the first record (null when the list
// is empty) with a trace line when it is not there.
CProjectRec* GetCurLayerEditRec(int id, int network);
// Sets or clears one flag bit given by its value; a value that is not a
// single bit is an internal error and changes nothing.
uint32_t SetFlagBit(uint32_t flags, uint32_t bit, int on);
// HIDESCEME in the schematic view, HIDETOPO otherwise.
int IsHiddenInCurrentView(uint32_t flags);
// The layer choice: the titles of the network's layers, with withNone a
// first entry "no layer" (-1). 1 when chosen (the key in *id).
int SelectLayerDlog(int* id, int withNone);
