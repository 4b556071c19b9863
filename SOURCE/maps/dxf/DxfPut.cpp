// DXF library: the writing twins of the builders, which build a record,
// write it and free it.
#include "SOURCE/maps/dxf/DxfBuilders.h"

#include "SOURCE/maps/dxf/DxfWriter.h"

namespace {

bool Put(dxf_file* file, dxf_entity* e)
{
    const bool ok = e && dxf_write_entity(file, e);
    dxf_free_entity(e);
    return ok;
}

bool Put(dxf_file* file, dxf_table_entry* t)
{
    const bool ok = t && dxf_write_table_entry(file, t);
    dxf_free_table_entry(t);
    return ok;
}

// Hands the list to the entity as its sub-entities, or frees it when there
// is no entity.
dxf_entity* Attach(dxf_entity* e, dml_list* list)
{
    dml_list** subs = e ? dxf_field_sublist(e->fields, e->tpl) : nullptr;
    if (!subs) {
        dml_destroy_list(list, dxf_free_entity);
        return e;
    }
    dml_destroy_list(*subs, dxf_free_entity);
    *subs = list;
    return e;
}

} // namespace

bool dxf_put_point(dxf_file* file, const double* point)
{
    return Put(file, dxf_new_point(file, point));
}

bool dxf_put_line(dxf_file* file, const double* start, const double* end)
{
    return Put(file, dxf_new_line(file, start, end));
}

bool dxf_put_3dline(dxf_file* file, const double* start, const double* end)
{
    return Put(file, dxf_new_3dline(file, start, end));
}

bool dxf_put_circle(dxf_file* file, const double* centre, double radius)
{
    return Put(file, dxf_new_circle(file, centre, radius));
}

bool dxf_put_arc(dxf_file* file, const double* centre, double radius, double startAngle, double endAngle)
{
    return Put(file, dxf_new_arc(file, centre, radius, startAngle, endAngle));
}

bool dxf_put_trace(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4)
{
    return Put(file, dxf_new_trace(file, p1, p2, p3, p4));
}

bool dxf_put_solid(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4)
{
    return Put(file, dxf_new_solid(file, p1, p2, p3, p4));
}

bool dxf_put_3dface(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4,
                    int32_t edgeFlags)
{
    return Put(file, dxf_new_3dface(file, p1, p2, p3, p4, edgeFlags));
}

bool dxf_put_text(dxf_file* file, const double* point, double height, const char* text, double rotation,
                  double widthFactor, const char* style)
{
    return Put(file, dxf_new_text(file, point, height, text, rotation, widthFactor, style));
}

bool dxf_put_shape(dxf_file* file, const double* point, double size, const char* name, double rotation,
                   double widthFactor)
{
    return Put(file, dxf_new_shape(file, point, size, name, rotation, widthFactor));
}

bool dxf_put_attdef(dxf_file* file, const double* point, double height, const char* defaultValue,
                    const char* prompt, const char* tag, int32_t flags, int32_t fieldLength, double rotation,
                    double widthFactor, const char* style)
{
    return Put(file, dxf_new_attdef(file, point, height, defaultValue, prompt, tag, flags, fieldLength, rotation,
                                    widthFactor, style));
}

bool dxf_put_dimension(dxf_file* file, const char* block, const double* definition, const double* textMid,
                       const double* third, int32_t dimType, const char* text, const double* p13, const double* p14,
                       const double* p15, const double* p16, double leaderLength, double angle)
{
    return Put(file, dxf_new_dimension(file, block, definition, textMid, third, dimType, text, p13, p14, p15, p16,
                                       leaderLength, angle));
}

bool dxf_put_viewport(dxf_file* file, const double* centre, double width, double height, int32_t id,
                      int32_t status, const double* target, const double* direction)
{
    return Put(file, dxf_new_viewport(file, centre, width, height, id, status, target, direction));
}

bool dxf_put_polyline(dxf_file* file, int32_t flags, int32_t curveType, dml_list* vertices)
{
    return Put(file, Attach(dxf_new_polyline(file, flags, curveType), vertices));
}

bool dxf_put_insert(dxf_file* file, const char* block, const double* point, double scale, double rotation,
                    int32_t columns, int32_t rows, double columnSpacing, double rowSpacing, dml_list* attribs)
{
    dxf_entity* e = dxf_new_insert(file, block, point, scale, rotation, columns, rows, columnSpacing, rowSpacing);
    return Put(file, Attach(e, attribs));
}

bool dxf_put_ltype(dxf_file* file, const char* name, const char* description, int32_t alignment,
                   double patternLength, int32_t dashCount, const double* dashes)
{
    return Put(file, dxf_new_ltype(file, name, description, alignment, patternLength, dashCount, dashes));
}

bool dxf_put_layer(dxf_file* file, const char* name, int32_t color, bool frozen, const char* linetype)
{
    return Put(file, dxf_new_layer(file, name, color, frozen, linetype));
}

bool dxf_put_style(dxf_file* file, const char* name, int32_t flags, double fixedHeight, double widthFactor,
                   double oblique, int32_t generation, double lastHeight, const char* font, const char* bigFont)
{
    return Put(file, dxf_new_style(file, name, flags, fixedHeight, widthFactor, oblique, generation, lastHeight,
                                   font, bigFont));
}

bool dxf_put_view(dxf_file* file, const char* name, double height, double width, const double* centre,
                  const double* direction, const double* target)
{
    return Put(file, dxf_new_view(file, name, height, width, centre, direction, target));
}

bool dxf_put_ucs(dxf_file* file, const char* name, const double* origin, const double* xAxis, const double* yAxis)
{
    return Put(file, dxf_new_ucs(file, name, origin, xAxis, yAxis));
}

bool dxf_put_vport(dxf_file* file, const char* name, double lowerLeftX, double lowerLeftY, double upperRightX,
                   double upperRightY, const double* centre, const double* direction, const double* target,
                   double height, double aspect)
{
    return Put(file, dxf_new_vport(file, name, lowerLeftX, lowerLeftY, upperRightX, upperRightY, centre,
                                   direction, target, height, aspect));
}

bool dxf_put_appid(dxf_file* file, const char* name)
{
    return Put(file, dxf_new_appid(file, name));
}

bool dxf_put_dimstyle(dxf_file* file, const char* name, const char* s3, const char* s4, const char* s5,
                      const char* s6, const char* s7, double scale)
{
    return Put(file, dxf_new_dimstyle(file, name, s3, s4, s5, s6, s7, scale));
}
