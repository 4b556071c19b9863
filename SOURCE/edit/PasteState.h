// The state of a clipboard paste that the objects read.
#pragma once

#include <cstdint>

class CKyxObjArr;

// Set while a clipboard paste runs.
extern int gPasting;
// Set while a paste overwrites an existing object (around its
// LoadFromBuffer).
extern int gPasteOverwrite;
// Identifiers changed while pasting (reported after the paste).
extern int gPasteRenamedIDs;
// The pick tolerances in x and y (device units): a point hits what lies
// this close to it.
extern int gPickTolX;
extern int gPickTolY;

// The paste map: the object number that the object of clipboard number
// oldNo of mngr received in the current paste. NotePasteArrNo files one
// pair, ClearPasteArrNos empties the map when a paste ends.
void NotePasteArrNo(const CKyxObjArr* mngr, int32_t oldNo, int32_t newNo);
void ClearPasteArrNos();
// The new number of oldNo; 0 after the log line "New ArrNo for %s OldArrNo
// %ld not found" (unless quiet) when the paste gave it none.
int32_t MapPasteArrNo(const CKyxObjArr* mngr, int32_t oldNo, int quiet);
