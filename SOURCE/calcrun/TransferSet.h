// Transfer sets of the time-dependent simulation: numeric fields whose
// name ends in "++", "<=", ">=" or ":HM" collect, after every step, the
// running sum, maximum, minimum or switched-on time of the field whose
// name they continue. The set is built from the table structures at the
// start of a run, applied after each step and cleared at its end.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

enum class TransferMode : int { Sum = 0, Max = 1, Min = 2, OnTime = 3 };

struct CTransferEntry {
    CFldRef source; // the target's base name with the source field's number
    CFldRef target;
    TransferMode mode = TransferMode::Sum;
};

// Per element type the entries in the order in which they were found.
using CTransferSet = std::map<uint16_t, std::vector<CTransferEntry>>;

// The program's one transfer set.
extern CTransferSet gTransferSet;

// The marker that ends a field name and its mode: 1, or 0 when the name
// is no target (a marker must occur first at the very end of the name).
int TransferTargetMode(std::string_view name, TransferMode* mode, size_t* baseLen);
// A time read as hours.minutes plus `hours` of step, again as
// hours.minutes (the step is converted to minutes whatever its length).
double AddHoursMinutes(double hhmm, double hours);

// Empties the set, fills it from the tables of the open network and sets
// every target to 0: 0.
int BuildTransferSet();
// x = 0 does nothing; x = -1 sets every target to 0; otherwise x is the
// step's length in hours and every entry is applied to every record: 0.
int ApplyTransferSet(double x);
void ClearTransferSet();
