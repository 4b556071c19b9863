// The optimisation status of one object's record, and the flag of the
// tool that inserts condensate traps into pipes.
#pragma once

class CGraficObjwDB;

// Set while condensate traps are being inserted into pipes.
extern int gInsertingTraps;

// Writes the status letter into the object's record: the record is read,
// SetOptStatus puts the letter into it and, when that gave 0, the record
// is written back. 0 also when SetOptStatus declines (no optimisation
// network, no OPTSTATUS field, a status kept); -1 when the object has no
// table or its record could not be read or written.
int SetObjOptStatus(CGraficObjwDB* obj, const char* Status, int KeepOther);

// The first character of the object's OPTSTATUS; 0 when its table has no
// such field or the field is empty.
int GetOptStatus(CGraficObjwDB* obj);
