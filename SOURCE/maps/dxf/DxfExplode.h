// DXF library: an INSERT turned into world-coordinate copies of its
// block's entities, scaled, rotated and repeated over its columns and
// rows. Nested INSERTs of the block are copied, not expanded.
#pragma once

#include "SOURCE/maps/dxf/DxfXdata.h"

// Appends the copies to the list (a new list when null) and gives it; null
// for an entity that is not an INSERT, an unknown block or a copy that
// cannot be made. The stream position is kept, except when the block's
// base point cannot be read (the handle then stands at the block).
dml_list* dxf_explode_insert(dxf_file* file, const dxf_entity* insert, const dxf_filter* filter, dml_list* list);
// One copy of the entity for the column and row, with the block's base
// point; null when it cannot be made.
dxf_entity* dxf_transform_entity(dxf_file* file, const dxf_entity* e, const double* base, const dxf_entity* insert,
                                 int32_t column, int32_t row);
// Copies of every entity of the list; null when one cannot be made.
dml_list* dxf_transform_list(dxf_file* file, const dml_list* list, const double* base, const dxf_entity* insert,
                             int32_t column, int32_t row);
