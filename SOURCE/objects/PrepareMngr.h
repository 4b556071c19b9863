// Making an element type's objects usable: opening its table when asked,
// reading its objects when they are not in memory, and removing a type's
// table files from the open network.
#pragma once

#include <cstdint>
#include <initializer_list>

// Opens manager mngr's table when openDB is set and it is not open
// (message 1388 on failure), then reads the objects when they are not in
// memory: without load as they are (LoadObjects 1); with load the type is
// shown first, the visibility of the network is recomputed when
// setVisibles is set, and 1 goes to *loaded (when given). With load and
// checkScale a type hidden at the current scale is told about (text 2921).
// Gives 0, or -1 for a bad index, a table that does not open, or objects
// that are still not in memory.
int PrepareMngrEx(uint16_t mngr, int openDB, int checkScale, int load, int setVisibles, int* loaded);
// PrepareMngrEx with setVisibles 1.
int PrepareMngr(uint16_t mngr, int openDB, int checkScale, int load, int* loaded);
// PrepareMngr with load 1.
int PrepareMngrLoad(uint16_t mngr, int openDB, int checkScale, int* loaded);
// PrepareMngrLoad with openDB and checkScale 1 whose messages (a missing
// table or master) are only logged: for a type a tool passes over when the
// network lacks it.
int PrepareMngrLoadQuiet(uint16_t mngr, int* loaded);
// The pipes of manager pipeMngr forget their cached first bends, so that
// they look them up again among the bends in memory now.
void ResetPipeBends(uint16_t pipeMngr);
// Prepares each manager of the list (up to a 0, at most 64) with
// PrepareMngr (mngr, 0, 0, 0, null). 1 when each has objects; else 0
// after message 2780 naming the first type without objects.
int RequireMngrObjects(std::initializer_list<uint16_t> mngrs);
// Removes manager mngr's table and its memo file from the open network
// (the table is released and closed first). 0; -1 for a bad index.
int DeleteMngrFiles(uint16_t mngr);
