// Marking the fields of an element type's table that a field choice may
// offer. Field lists that are filled for a choice show only the marked
// fields.
#pragma once

#include <cstdint>

// The choice mark in the flags of a field description.
inline constexpr uint32_t FLDDESC_CHOOSABLE = 0x8000;

// Set while a field is being chosen for a client identifier (its marks are
// in force); cleared when that choice ends.
extern int gChoosingClientFld;

// Sets the choice mark on every field of manager Mngr's table whose flags
// share a bit with Include (when not 0) and none with Exclude (when not 0),
// and clears it on all other fields. The second argument is not used. The
// number of marked fields; 0 when the manager has no table.
int MarkChoosableFlds(int Mngr, int Unused, uint32_t Include, uint32_t Exclude);
