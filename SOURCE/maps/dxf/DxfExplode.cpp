// DXF library: expanding an INSERT into transformed copies of its block.
#include "SOURCE/maps/dxf/DxfExplode.h"

#include "SOURCE/maps/dxf/DxfProps.h"
#include "SOURCE/maps/dxf/DxfReader.h"
#include "SOURCE/maps/dxf/DxfWalk.h"

#include <cmath>

using dxfwalk::Field;
using dxfwalk::Kind;

namespace {

// What the copies of one INSERT share.
struct Placement {
    double scale[3] = {1.0, 1.0, 1.0};
    double rotation = 0.0; // degrees
    double insertion[3] = {};
    double base[3] = {};
    double spacing[2] = {}; // columns, rows
    double extrusion[3] = {};
    bool extruded = false;
};

Placement PlacementOf(const dxf_entity* insert, const double* base)
{
    Placement p;
    const void* f = insert->fields;
    const int32_t* t = insert->tpl;
    for (int i = 0; i < 3; ++i) {
        p.scale[i] = dxf_get_real(f, t, 41 + i, 1.0);
        p.insertion[i] = dxf_get_real(f, t, 10 + 10 * i);
        p.base[i] = base ? base[i] : 0.0;
        p.extrusion[i] = dxf_get_real(f, t, 210 + 10 * i);
        p.extruded = p.extruded || std::fabs(p.extrusion[i]) > dxf_get_zero_tolerance();
    }
    p.rotation = dxf_get_real(f, t, 50);
    p.spacing[0] = dxf_get_real(f, t, 44);
    p.spacing[1] = dxf_get_real(f, t, 45);
    return p;
}

bool IsPointX(int32_t code)
{
    return (code >= 10 && code <= 18) || (code >= 1010 && code <= 1013);
}

bool IsPointYZ(int32_t code)
{
    return (code >= 20 && code <= 38) || (code >= 1020 && code <= 1033);
}

void TransformPoint(const Placement& p, int32_t column, int32_t row, double* point)
{
    const double dx = p.scale[0] * (point[0] - p.base[0]);
    const double dy = p.scale[1] * (point[1] - p.base[1]);
    const double a = p.rotation * 0.0174532925199433;
    const double x = column * p.spacing[0] + p.insertion[0] + dx * std::cos(a) - dy * std::sin(a);
    const double y = row * p.spacing[1] + p.insertion[1] + dx * std::sin(a) + dy * std::cos(a);
    const double z = p.scale[2] * (point[2] - p.base[2]) + p.insertion[2];
    if (!p.extruded) {
        point[0] = x, point[1] = y, point[2] = z;
        return;
    }
    double ax[3], ay[3];
    dxf_ocs_axes(p.extrusion, ax, ay);
    for (int i = 0; i < 3; ++i)
        point[i] = x * ax[i] + y * ay[i] + z * p.extrusion[i];
}

double TransformAngle(const Placement& p, double angle)
{
    double out = angle + p.rotation + (p.scale[0] < 0 ? 180.0 : 0.0);
    if (out >= 360.0)
        out -= 360.0;
    return out;
}

// Which occurrence of group 51 directly follows an optional-zero marker
// (the oblique angle of a text): -1 when none does.
int32_t ObliqueOccurrence(const int32_t* tpl)
{
    int32_t seen = 0;
    const int32_t* e = dxfwalk::Body(tpl);
    for (; *e != DXF_T_END; ++e) {
        if (*e != 51)
            continue;
        if (e != dxfwalk::Body(tpl) && e[-1] == DXF_T_OPT_ZERO)
            return seen;
        ++seen;
    }
    return -1;
}

// Copies or transforms one value field of the source into the copy.
void CopyField(const dxf_entity* src, dxf_entity* copy, const Field& f, int32_t occurrence, const Placement& p,
               int32_t column, int32_t row)
{
    const void* from = dxf_field_get(src->fields, src->tpl, f.code, occurrence);
    const int32_t code = f.code;
    switch (dxf_group_class(code)) {
    case DXF_C_TEXT:
    case DXF_C_STRING:
    case DXF_C_INT: dxf_field_set(copy->fields, copy->tpl, code, occurrence, from); return;
    case DXF_C_REAL: break;
    default: return;
    }
    double v = dxfwalk::Load<double>(from, 0);
    if (IsPointX(code)) {
        double point[3] = {v, 0.0, 0.0};
        for (int i = 1; i < 3; ++i)
            if (const void* at = dxf_field_get(src->fields, src->tpl, code + 10 * i, occurrence))
                point[i] = dxfwalk::Load<double>(at, 0);
        TransformPoint(p, column, row, point);
        for (int i = 0; i < 3; ++i)
            dxf_field_set(copy->fields, copy->tpl, code + 10 * i, occurrence, &point[i]);
        return;
    }
    if (code == 40)
        v *= std::fabs(p.scale[0]);
    else if ((code >= 41 && code <= 48) || code == 1041 || code == 1042)
        v *= p.scale[0];
    else if (code >= 50 && code <= 57)
        v = TransformAngle(p, v);
    else
        return;
    dxf_field_set(copy->fields, copy->tpl, code, occurrence, &v);
}

dxf_entity* Transform(dxf_file* file, const dxf_entity* e, const Placement& p, const double* base,
                      const dxf_entity* insert, int32_t column, int32_t row)
{
    dxf_entity* copy = dxf_new_entity(e->type, file);
    if (!copy)
        return nullptr;
    const int32_t oblique = ObliqueOccurrence(e->tpl);
    int32_t seen[1080] = {};
    dxfwalk::Walk(e->tpl, [&](const Field& f) {
        if (f.kind != Kind::Value && f.kind != Kind::Count)
            return true;
        if (f.code < 0 || f.code >= 1080 || IsPointYZ(f.code))
            return true;
        const int32_t occurrence = seen[f.code]++;
        if (f.code == 51 && occurrence == oblique)
            return true;
        CopyField(e, copy, f, occurrence, p, column, row);
        return true;
    });
    const dml_list* subs = dxf_entity_subentities(e);
    if (!subs)
        return copy;
    dml_list* copies = dxf_transform_list(file, subs, base, insert, column, row);
    dml_list** own = dxf_field_sublist(copy->fields, copy->tpl);
    if (!copies || !own) {
        dml_destroy_list(copies, dxf_free_entity);
        dxf_free_entity(copy);
        return nullptr;
    }
    *own = copies;
    return copy;
}

} // namespace

dxf_entity* dxf_transform_entity(dxf_file* file, const dxf_entity* e, const double* base, const dxf_entity* insert,
                                 int32_t column, int32_t row)
{
    if (!e || !insert || insert->type != DXF_INSERT)
        return nullptr;
    return Transform(file, e, PlacementOf(insert, base), base, insert, column, row);
}

dml_list* dxf_transform_list(dxf_file* file, const dml_list* list, const double* base, const dxf_entity* insert,
                             int32_t column, int32_t row)
{
    dml_list* out = dml_create_list();
    if (!out)
        return nullptr;
    for (dml_node* n = dml_first(list); n; n = n->next) {
        dxf_entity* copy = dxf_transform_entity(file, static_cast<const dxf_entity*>(n->item), base, insert, column, row);
        if (!copy || !dml_append(out, copy)) {
            dxf_free_entity(copy);
            dml_destroy_list(out, dxf_free_entity);
            return nullptr;
        }
    }
    return out;
}

namespace {

// Appends the copies of one block entity for every column and row.
bool AppendCopies(dxf_file* file, const dxf_entity* e, const double* base, const dxf_entity* insert, dml_list* out)
{
    const int32_t columns = dxf_get_int(insert->fields, insert->tpl, 70, 1);
    const int32_t rows = dxf_get_int(insert->fields, insert->tpl, 71, 1);
    for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < rows; ++r) {
            dxf_entity* copy = dxf_transform_entity(file, e, base, insert, c, r);
            if (!copy || !dml_append(out, copy)) {
                dxf_free_entity(copy);
                return false;
            }
        }
    return true;
}

} // namespace

dml_list* dxf_explode_insert(dxf_file* file, const dxf_entity* insert, const dxf_filter* filter, dml_list* list)
{
    int64_t start = 0;
    if (!file || !insert || insert->type != DXF_INSERT || !dxf_getpos(file, &start))
        return nullptr;
    const char* name = dxf_get_string(insert->fields, insert->tpl, 2);
    if (!name || !name[0] || !dxf_goto_block(file, name)) {
        dxf_setpos(file, start);
        return nullptr;
    }
    double base[3] = {};
    if (!dxf_read_block_base(file, nullptr, base))
        return nullptr;
    dml_list* out = list ? list : dml_create_list();
    bool ok = out != nullptr;
    while (ok) {
        dxf_entity* e = dxf_next_entity(file, filter);
        if (!e)
            break;
        ok = AppendCopies(file, e, base, insert, out);
        dxf_free_entity(e);
    }
    dxf_setpos(file, start);
    if (ok)
        return out;
    if (!list)
        dml_destroy_list(out, dxf_free_entity);
    return nullptr;
}
