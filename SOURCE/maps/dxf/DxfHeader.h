// DXF library: the variables of the HEADER section, each a group 9 with
// the variable's name followed by its value. The name chooses a value
// template of one field (two or three for points); the record reader and
// writer do the rest. No variable has a default: a file holds only what
// its writer writes.
#pragma once

#include "SOURCE/maps/dxf/DxfFile.h"

// The value template of a variable, or null for an unknown name.
const int32_t* dxf_header_template(const char* name);
// Bytes of the value buffer the variable needs; -1 for an unknown name.
int32_t dxf_header_value_size(const char* name);

// Reads the variable's value from anywhere in the file into the buffer
// (dxf_header_value_size bytes); null when the name is unknown or the file
// has no such variable, the handle then standing at the start.
void* dxf_read_header_variable(dxf_file* file, const char* name, void* value);
// Reads the variable at the handle's position: its name (DXF_TEXT_SIZE
// bytes) and, for a known name, its value. False when no group 9 comes
// next (the handle stays) or the name is unknown (its value stays unread).
bool dxf_next_header_variable(dxf_file* file, char* name, void* value);
// Writes group 9 with the name, then the value by the name's template;
// begins the HEADER section when needed. False for an unknown name and
// once the HEADER section has ended.
[[nodiscard]] bool dxf_write_header_variable(dxf_file* file, const char* name, const void* value);
