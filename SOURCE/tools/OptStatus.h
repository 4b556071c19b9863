// The optimisation status of records: a one-letter mark in the OPTSTATUS
// field of the tables of an optimisation network, which the link to the
// network-optimisation program reads.
#pragma once

class CDbObj;

// Writes Status into OPTSTATUS of the table's current record and gives 0.
// Gives -1 without writing when no network is open, the network's medium is
// not an optimisation medium, the table has no OPTSTATUS field, or
// KeepOther is set and the current value is neither empty nor "B".
int SetOptStatus(CDbObj* theDB, const char* Status, int KeepOther);
