// DXF library, private: what one part of the library calls in another
// without offering it to the library's users.
#pragma once

#include "SOURCE/maps/dxf/DxfFile.h"

// Completes a file open for writing: the missing sections and "EOF".
[[nodiscard]] bool dxf_finish_file(dxf_file* file);
// Frees an entry of the block index.
void dxf_free_block_entry(void* entry);
// Frees a registered application with its template.
void dxf_free_app(void* app);
// Reads the rest of an ASCII line after a cut, marking the handle.
void dxf_skip_line_rest(dxf_file* file);

// Field setters for the builders: a value by group code and occurrence,
// and a point by the code of its X (the Y and Z codes follow in tens; a
// null point sets zeros).
namespace dxfbuild {

inline void Real(void* fields, const int32_t* tpl, int32_t code, double value, int32_t occurrence = 0)
{
    dxf_field_set(fields, tpl, code, occurrence, &value);
}

inline void Int(void* fields, const int32_t* tpl, int32_t code, int32_t value, int32_t occurrence = 0)
{
    dxf_field_set(fields, tpl, code, occurrence, &value);
}

inline void Text(void* fields, const int32_t* tpl, int32_t code, const char* value, int32_t occurrence = 0)
{
    dxf_field_set(fields, tpl, code, occurrence, value ? value : "");
}

inline void Point(void* fields, const int32_t* tpl, int32_t code, const double* point, int32_t occurrence = 0)
{
    for (int32_t i = 0; i < 3; ++i)
        Real(fields, tpl, code + 10 * i, point ? point[i] : 0.0, occurrence);
}

} // namespace dxfbuild
