// The control file QZVBatch.ini with which the electrical program runs a
// calculation unattended, and the search of the fault node it names.
#pragma once

#include <cstdint>

// The first selected node of the open network (object order, deleted and
// hidden nodes skipped): its name into Name (empty when none; NameSize
// bytes with the terminator) and its object number into *ObjNo when given.
// Mode 1 sets ISSHORT on that node and clears it on every other node that
// has it; mode -1 only clears it on the others; mode 0 stops at the found
// node and changes nothing. 1 when a node was found, else 0.
int QzvFindFaultNode(char* Name, int NameSize, int32_t* ObjNo, int Mode);

// Writes QZVBatch.ini into the exchange directory from the general
// parameters and the selection (the fault node's ISSHORT marks as
// QzvFindFaultNode sets them in the calculation's mode). 0; -1 when the
// file cannot be written (reported; nothing is changed then).
int QzvWriteBatchIni();
