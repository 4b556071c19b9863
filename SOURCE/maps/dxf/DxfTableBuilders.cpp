// DXF library: the table-entry builders.
#include "SOURCE/maps/dxf/DxfBuilders.h"

#include "SOURCE/maps/dxf/DxfHelpers.h"
#include "SOURCE/maps/dxf/DxfInternal.h"

#include <cstring>

using namespace dxfbuild;

namespace {

dxf_table_entry* Named(dxf_file* file, int32_t type, const char* name)
{
    dxf_table_entry* t = dxf_new_table_entry(type, file);
    if (t)
        Text(t->fields, t->tpl, 2, name);
    return t;
}

// A copy of the dash lengths in a new array; null when there are none or
// it cannot be allocated.
double* CopyDashes(int32_t count, const double* dashes)
{
    if (count <= 0)
        return nullptr;
    auto* copy = static_cast<double*>(dxf_malloc(sizeof(double) * static_cast<size_t>(count)));
    if (copy && dashes)
        std::memcpy(copy, dashes, sizeof(double) * static_cast<size_t>(count));
    return copy;
}

} // namespace

dxf_table_entry* dxf_new_ltype(dxf_file* file, const char* name, const char* description, int32_t alignment,
                               double patternLength, int32_t dashCount, const double* dashes)
{
    dxf_table_entry* t = Named(file, DXF_LTYPE, name);
    if (!t)
        return nullptr;
    Text(t->fields, t->tpl, 3, description);
    Int(t->fields, t->tpl, 72, alignment);
    Real(t->fields, t->tpl, 40, patternLength);
    double* copy = CopyDashes(dashCount, dashes);
    if (dashCount > 0 && !copy) {
        dxf_set_error(file, DXF_ERR_MEMORY);
        dxf_free_table_entry(t);
        return nullptr;
    }
    Int(t->fields, t->tpl, 73, dashCount > 0 ? dashCount : 0);
    std::memcpy(dxf_field_get(t->fields, t->tpl, 49, 0), &copy, sizeof copy);
    return t;
}

dxf_table_entry* dxf_new_layer(dxf_file* file, const char* name, int32_t color, bool frozen, const char* linetype)
{
    dxf_table_entry* t = Named(file, DXF_LAYER, name);
    if (t) {
        Int(t->fields, t->tpl, 62, color);
        Int(t->fields, t->tpl, 70, frozen ? 1 : 0);
        Text(t->fields, t->tpl, 6, linetype);
    }
    return t;
}

dxf_table_entry* dxf_new_style(dxf_file* file, const char* name, int32_t flags, double fixedHeight,
                               double widthFactor, double oblique, int32_t generation, double lastHeight,
                               const char* font, const char* bigFont)
{
    dxf_table_entry* t = Named(file, DXF_STYLE, name);
    if (t) {
        Int(t->fields, t->tpl, 70, flags);
        Real(t->fields, t->tpl, 40, fixedHeight);
        Real(t->fields, t->tpl, 41, widthFactor);
        Real(t->fields, t->tpl, 50, oblique);
        Int(t->fields, t->tpl, 71, generation);
        Real(t->fields, t->tpl, 42, lastHeight);
        Text(t->fields, t->tpl, 3, font);
        Text(t->fields, t->tpl, 4, bigFont);
    }
    return t;
}

dxf_table_entry* dxf_new_view(dxf_file* file, const char* name, double height, double width, const double* centre,
                              const double* direction, const double* target)
{
    dxf_table_entry* t = Named(file, DXF_VIEW, name);
    if (t) {
        Real(t->fields, t->tpl, 40, height);
        Real(t->fields, t->tpl, 41, width);
        Real(t->fields, t->tpl, 10, centre ? centre[0] : 0.0);
        Real(t->fields, t->tpl, 20, centre ? centre[1] : 0.0);
        Point(t->fields, t->tpl, 11, direction);
        Point(t->fields, t->tpl, 12, target);
    }
    return t;
}

dxf_table_entry* dxf_new_ucs(dxf_file* file, const char* name, const double* origin, const double* xAxis,
                             const double* yAxis)
{
    dxf_table_entry* t = Named(file, DXF_UCS, name);
    if (t) {
        Point(t->fields, t->tpl, 10, origin);
        Point(t->fields, t->tpl, 11, xAxis);
        Point(t->fields, t->tpl, 12, yAxis);
    }
    return t;
}

dxf_table_entry* dxf_new_vport(dxf_file* file, const char* name, double lowerLeftX, double lowerLeftY,
                               double upperRightX, double upperRightY, const double* centre,
                               const double* direction, const double* target, double height, double aspect)
{
    dxf_table_entry* t = Named(file, DXF_VPORT, name);
    if (t) {
        Real(t->fields, t->tpl, 10, lowerLeftX);
        Real(t->fields, t->tpl, 20, lowerLeftY);
        Real(t->fields, t->tpl, 11, upperRightX);
        Real(t->fields, t->tpl, 21, upperRightY);
        Real(t->fields, t->tpl, 12, centre ? centre[0] : 0.0);
        Real(t->fields, t->tpl, 22, centre ? centre[1] : 0.0);
        Point(t->fields, t->tpl, 16, direction);
        Point(t->fields, t->tpl, 17, target);
        Real(t->fields, t->tpl, 40, height);
        Real(t->fields, t->tpl, 41, aspect);
    }
    return t;
}

dxf_table_entry* dxf_new_appid(dxf_file* file, const char* name)
{
    return Named(file, DXF_APPID, name);
}

dxf_table_entry* dxf_new_dimstyle(dxf_file* file, const char* name, const char* s3, const char* s4,
                                  const char* s5, const char* s6, const char* s7, double scale)
{
    dxf_table_entry* t = Named(file, DXF_DIMSTYLE, name);
    if (t) {
        const char* texts[] = {s3, s4, s5, s6, s7};
        for (int32_t i = 0; i < 5; ++i)
            Text(t->fields, t->tpl, 3 + i, texts[i]);
        Real(t->fields, t->tpl, 40, scale);
    }
    return t;
}
