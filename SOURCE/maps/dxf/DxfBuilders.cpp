// DXF library: the entity builders and the completers that add vertices,
// attributes and frozen layers to an entity.
#include "SOURCE/maps/dxf/DxfBuilders.h"

#include "SOURCE/maps/dxf/DxfHelpers.h"
#include "SOURCE/maps/dxf/DxfInternal.h"

#include <cstring>

using namespace dxfbuild;

namespace {

// The fields TEXT, ATTDEF and ATTRIB share; no style means "STANDARD".
void TextFields(dxf_entity* e, const double* point, double height, const char* text, double rotation,
                double widthFactor, const char* style)
{
    Point(e->fields, e->tpl, 10, point);
    Real(e->fields, e->tpl, 40, height);
    Text(e->fields, e->tpl, 1, text);
    Real(e->fields, e->tpl, 50, rotation);
    Real(e->fields, e->tpl, 41, widthFactor);
    Text(e->fields, e->tpl, 7, style && style[0] ? style : "STANDARD");
}

dxf_entity* Corners(dxf_file* file, int32_t type, const double* p1, const double* p2, const double* p3,
                    const double* p4)
{
    dxf_entity* e = dxf_new_entity(type, file);
    if (!e)
        return nullptr;
    const double* corners[] = {p1, p2, p3, p4};
    for (int32_t i = 0; i < 4; ++i)
        Point(e->fields, e->tpl, 10 + i, corners[i]);
    return e;
}

// Appends the entity to the record's sub-entity list, creating the list.
bool AppendSub(dxf_file* file, dxf_entity* owner, dxf_entity* sub)
{
    dml_list** subs = dxf_field_sublist(owner->fields, owner->tpl);
    if (subs && !*subs)
        *subs = dml_create_list();
    if (!subs || !*subs || !dml_append(*subs, sub)) {
        dxf_set_error(file, DXF_ERR_MEMORY);
        return false;
    }
    Int(owner->fields, owner->tpl, 66, 1);
    return true;
}

} // namespace

dxf_entity* dxf_new_point(dxf_file* file, const double* point)
{
    dxf_entity* e = dxf_new_entity(DXF_POINT, file);
    if (e)
        Point(e->fields, e->tpl, 10, point);
    return e;
}

dxf_entity* dxf_new_line(dxf_file* file, const double* start, const double* end)
{
    dxf_entity* e = dxf_new_entity(DXF_LINE, file);
    if (e) {
        Point(e->fields, e->tpl, 10, start);
        Point(e->fields, e->tpl, 11, end);
    }
    return e;
}

dxf_entity* dxf_new_3dline(dxf_file* file, const double* start, const double* end)
{
    return dxf_new_line(file, start, end);
}

dxf_entity* dxf_new_circle(dxf_file* file, const double* centre, double radius)
{
    dxf_entity* e = dxf_new_entity(DXF_CIRCLE, file);
    if (e) {
        Point(e->fields, e->tpl, 10, centre);
        Real(e->fields, e->tpl, 40, radius);
    }
    return e;
}

dxf_entity* dxf_new_arc(dxf_file* file, const double* centre, double radius, double startAngle, double endAngle)
{
    dxf_entity* e = dxf_new_entity(DXF_ARC, file);
    if (e) {
        Point(e->fields, e->tpl, 10, centre);
        Real(e->fields, e->tpl, 40, radius);
        Real(e->fields, e->tpl, 50, startAngle);
        Real(e->fields, e->tpl, 51, endAngle);
    }
    return e;
}

dxf_entity* dxf_new_trace(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4)
{
    return Corners(file, DXF_TRACE, p1, p2, p3, p4);
}

dxf_entity* dxf_new_solid(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4)
{
    return Corners(file, DXF_SOLID, p1, p2, p3, p4 ? p4 : p3);
}

dxf_entity* dxf_new_3dface(dxf_file* file, const double* p1, const double* p2, const double* p3, const double* p4,
                           int32_t edgeFlags)
{
    dxf_entity* e = Corners(file, DXF_3DFACE, p1, p2, p3, p4 ? p4 : p3);
    if (e)
        Int(e->fields, e->tpl, 70, edgeFlags);
    return e;
}

dxf_entity* dxf_new_text(dxf_file* file, const double* point, double height, const char* text, double rotation,
                         double widthFactor, const char* style)
{
    dxf_entity* e = dxf_new_entity(DXF_TEXT, file);
    if (e)
        TextFields(e, point, height, text, rotation, widthFactor, style);
    return e;
}

dxf_entity* dxf_new_shape(dxf_file* file, const double* point, double size, const char* name, double rotation,
                          double widthFactor)
{
    dxf_entity* e = dxf_new_entity(DXF_SHAPE, file);
    if (e) {
        Point(e->fields, e->tpl, 10, point);
        Real(e->fields, e->tpl, 40, size);
        Text(e->fields, e->tpl, 2, name);
        Real(e->fields, e->tpl, 50, rotation);
        Real(e->fields, e->tpl, 41, widthFactor);
    }
    return e;
}

dxf_entity* dxf_new_insert(dxf_file* file, const char* block, const double* point, double scale, double rotation,
                           int32_t columns, int32_t rows, double columnSpacing, double rowSpacing)
{
    dxf_entity* e = dxf_new_entity(DXF_INSERT, file);
    if (!e)
        return nullptr;
    Text(e->fields, e->tpl, 2, block);
    Point(e->fields, e->tpl, 10, point);
    for (int32_t code = 41; code <= 43; ++code)
        Real(e->fields, e->tpl, code, scale);
    Real(e->fields, e->tpl, 50, rotation);
    Int(e->fields, e->tpl, 70, columns);
    Int(e->fields, e->tpl, 71, rows);
    Real(e->fields, e->tpl, 44, columnSpacing);
    Real(e->fields, e->tpl, 45, rowSpacing);
    Int(e->fields, e->tpl, 66, 0);
    return e;
}

dxf_entity* dxf_new_attdef(dxf_file* file, const double* point, double height, const char* defaultValue,
                           const char* prompt, const char* tag, int32_t flags, int32_t fieldLength, double rotation,
                           double widthFactor, const char* style)
{
    dxf_entity* e = dxf_new_entity(DXF_ATTDEF, file);
    if (e) {
        TextFields(e, point, height, defaultValue, rotation, widthFactor, style);
        Text(e->fields, e->tpl, 3, prompt);
        Text(e->fields, e->tpl, 2, tag);
        Int(e->fields, e->tpl, 70, flags);
        Int(e->fields, e->tpl, 73, fieldLength);
    }
    return e;
}

dxf_entity* dxf_new_attrib(dxf_file* file, const double* point, double height, const char* value, const char* tag,
                           int32_t flags, int32_t fieldLength, double rotation, double widthFactor, const char* style)
{
    dxf_entity* e = dxf_new_entity(DXF_ATTRIB, file);
    if (e) {
        TextFields(e, point, height, value, rotation, widthFactor, style);
        Text(e->fields, e->tpl, 2, tag);
        Int(e->fields, e->tpl, 70, flags);
        Int(e->fields, e->tpl, 73, fieldLength);
    }
    return e;
}

dxf_entity* dxf_new_polyline(dxf_file* file, int32_t flags, int32_t curveType)
{
    dxf_entity* e = dxf_new_entity(DXF_POLYLINE, file);
    if (e) {
        Int(e->fields, e->tpl, 70, flags);
        Int(e->fields, e->tpl, 75, curveType);
        Int(e->fields, e->tpl, 66, 1);
    }
    return e;
}

dxf_entity* dxf_new_vertex(dxf_file* file, const double* point, double bulge, int32_t flags)
{
    dxf_entity* e = dxf_new_entity(DXF_VERTEX, file);
    if (e) {
        Point(e->fields, e->tpl, 10, point);
        Real(e->fields, e->tpl, 42, bulge);
        Int(e->fields, e->tpl, 70, flags);
    }
    return e;
}

dxf_entity* dxf_new_dimension(dxf_file* file, const char* block, const double* definition, const double* textMid,
                              const double* third, int32_t dimType, const char* text, const double* p13,
                              const double* p14, const double* p15, const double* p16, double leaderLength,
                              double angle)
{
    dxf_entity* e = dxf_new_entity(DXF_DIMENSION, file);
    if (!e)
        return nullptr;
    Text(e->fields, e->tpl, 2, block);
    const double* points[] = {definition, textMid, third, p13, p14, p15, p16};
    for (int32_t i = 0; i < 7; ++i)
        Point(e->fields, e->tpl, 10 + i, points[i]);
    Int(e->fields, e->tpl, 70, dimType);
    Text(e->fields, e->tpl, 1, text);
    Real(e->fields, e->tpl, 40, leaderLength);
    Real(e->fields, e->tpl, 50, angle);
    return e;
}

dxf_entity* dxf_new_viewport(dxf_file* file, const double* centre, double width, double height, int32_t id,
                             int32_t status, const double* target, const double* direction)
{
    dxf_entity* e = dxf_new_entity(DXF_VIEWPORT, file);
    if (!e)
        return nullptr;
    void* f = e->fields;
    Point(f, e->tpl, 10, centre);
    Real(f, e->tpl, 40, width);
    Real(f, e->tpl, 41, height);
    Int(f, e->tpl, 69, id);
    Int(f, e->tpl, 68, status);
    Text(f, e->tpl, 1001, "ACAD");
    Text(f, e->tpl, 1000, "MVIEW");
    Text(f, e->tpl, 1002, "{", 0);
    Int(f, e->tpl, 1070, 16);
    Point(f, e->tpl, 1010, target, 0);
    Point(f, e->tpl, 1010, direction, 1);
    Text(f, e->tpl, 1002, "{", 1);
    Text(f, e->tpl, 1002, "}", 2);
    Text(f, e->tpl, 1002, "}", 3);
    return e;
}

dxf_entity* dxf_polyline_add_vertex(dxf_file* file, dxf_entity* polyline, const double* point, double bulge,
                                    int32_t flags)
{
    if (!polyline || polyline->type != DXF_POLYLINE)
        return nullptr;
    dxf_entity* v = dxf_new_vertex(file, point, bulge, flags);
    if (!v || !AppendSub(file, polyline, v)) {
        dxf_free_entity(v);
        return nullptr;
    }
    // A curve-fit vertex marks the polyline curve-fit, a spline frame
    // point marks it spline-fit; a mark already there stays as it is.
    int32_t own = dxf_get_int(polyline->fields, polyline->tpl, 70);
    if (flags & 1)
        own |= 2;
    if (flags & 8)
        own |= 4;
    Int(polyline->fields, polyline->tpl, 70, own);
    return v;
}

dxf_entity* dxf_insert_add_attrib(dxf_file* file, dxf_entity* insert, const double* point, double height,
                                  const char* value, const char* tag, int32_t flags, int32_t fieldLength,
                                  double rotation, double widthFactor, const char* style)
{
    if (!insert || insert->type != DXF_INSERT)
        return nullptr;
    dxf_entity* a = dxf_new_attrib(file, point, height, value, tag, flags, fieldLength, rotation, widthFactor, style);
    if (!a || !AppendSub(file, insert, a)) {
        dxf_free_entity(a);
        return nullptr;
    }
    return insert;
}

dxf_entity* dxf_viewport_freeze_layer(dxf_entity* viewport, const char* layer)
{
    if (!viewport || viewport->type != DXF_VIEWPORT || !layer)
        return nullptr;
    void* field = dxf_field_get(viewport->fields, viewport->tpl, 1003, 0);
    if (!field)
        return nullptr;
    dml_list* list = nullptr;
    std::memcpy(&list, field, sizeof list);
    if (!list) {
        list = dml_create_list();
        std::memcpy(field, &list, sizeof list);
    }
    auto* item = static_cast<char*>(dxf_malloc(DXF_LIST_ITEM_LEN + 1));
    if (!list || !item || !dml_append(list, item)) {
        dxf_free(item);
        return nullptr;
    }
    dxf_strcpy(item, layer, DXF_LIST_ITEM_LEN + 1);
    return viewport;
}
