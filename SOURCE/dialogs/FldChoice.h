// Marking the fields of an element type's table that a field choice may
// offer. Field lists that are filled for a choice show only the marked
// fields; the marks are set by MarkFieldsByFlags (VarDlgItems.h).
#pragma once

#include "SOURCE/dialogs/VarDlgItems.h"

#include <cstdint>

// The choice mark in the flags of a field description.
inline constexpr uint32_t FLDDESC_CHOOSABLE = FLD_MARKED;

// Set while a field is being chosen for a client identifier (its marks are
// in force); cleared when that choice ends.
extern int gChoosingClientFld;
