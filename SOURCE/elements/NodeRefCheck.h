// Checks of stored node references: what the node links ask of the node
// and link classes.
#pragma once

#include <cstdint>

class CDbObj;
class CKyxObjArr;

// Checks a stored reference *refNo of object objNo of manager mngr into
// the objects of target. A valid one (1 .. count) gives 0. An invalid one
// becomes 0 and is reported: in the trace, and then either asked about
// (once per network, on the interface thread) or written to the current
// log; at most 500 reports between two table readings, the 500th saying
// that no more follow. The result is then -1 (0 in bulk mode, which
// resets silently). table is the table the caller reads the object
// through (null: its manager's); after a question it stands on the
// object's record again.
int ValidateObjRef(int mngr, int32_t objNo, int32_t* refNo, CKyxObjArr* target, CDbObj* table = nullptr);
// Restarts the report count; every manager reading its table calls it.
void ResetRefErrorCount();
// The reports counted since the last restart.
int RefErrorCount();
