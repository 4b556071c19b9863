// The optimisation status of one object's record, and the flag of the
// tool that inserts condensate traps into pipes.
#pragma once

class CGraficObjwDB;

// Set while condensate traps are being inserted into pipes.
extern int gInsertingTraps;

// Writes the status letter into the object's record (SetOptStatus on its
// table after making its record current); the result of SetOptStatus, or
// -1 when the object has no table.
int SetObjOptStatus(CGraficObjwDB* obj, const char* Status, int KeepOther);
