// Writing one row of the pipe-type catalogue into a pipe.
#pragma once

#include <cstdint>

// Writes row Row (from 0) of the pipe-type catalogue of the network's
// medium into the dependent fields of object ObjNo (from 1) of manager
// Mngr: 0, or -1 when the catalogue, the row or the object is missing.
int ApplyTypeRow(uint16_t Mngr, int32_t ObjNo, int32_t Row);
