// The default records that the network imports start each element from
// (the plan window's placing tools take the same records).
#pragma once

#include "qzv32/model/BMRecord.h"

// The import default record of a kind; kinds without one get a zero record
// of that kind.
BMRecord ImportVorgabe(uint8_t art);
