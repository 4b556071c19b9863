// DXF library: the template-driven record writer, and writing entities
// with their VERTEX and ATTRIB sequences and extended data, and table
// entries.
#include "SOURCE/maps/dxf/DxfWriter.h"

#include "SOURCE/maps/dxf/DxfHelpers.h"
#include "SOURCE/maps/dxf/DxfProps.h"
#include "SOURCE/maps/dxf/DxfWalk.h"

#include <cmath>
#include <cstring>

using dxfwalk::Field;
using dxfwalk::Kind;

namespace {

bool Near(double value, double target)
{
    return std::fabs(value - target) <= dxf_get_zero_tolerance();
}

// Whether an optional class leaves the value out.
bool OmitReal(int32_t marker, double v)
{
    return (marker == DXF_T_OPT_ZERO && Near(v, 0.0)) || (marker == DXF_T_OPT_ONE && Near(v, 1.0)) ||
           (marker == DXF_T_OPT_MINUS_ONE && Near(v, -1.0));
}

bool OmitInt(int32_t marker, int32_t v)
{
    return (marker == DXF_T_OPT_ZERO && v == 0) || (marker == DXF_T_OPT_ONE && v == 1) ||
           (marker == DXF_T_OPT_MINUS_ONE && v == -1);
}

bool WriteString(dxf_file* f, int32_t code, int32_t marker, const char* text)
{
    const bool handle = code == 5 || code == 1005;
    if (handle && !(f->state & DXF_S_HANDLES) && marker != DXF_T_ALWAYS)
        return true;
    if (text[0])
        return dxf_put_string(f, code, text);
    switch (marker) {
    case DXF_T_STYLE: return dxf_put_string(f, code, "STANDARD");
    case DXF_T_LAYER: return dxf_put_string(f, code, "0");
    case DXF_T_REQUIRED: return dxf_put_string(f, code, "");
    default: return true;
    }
}

bool WriteValue(dxf_file* f, const unsigned char* record, const Field& field, int32_t marker)
{
    const unsigned char* at = record + field.offset;
    const int32_t code = field.code;
    switch (dxf_group_class(code)) {
    case DXF_C_REAL: {
        const double v = dxfwalk::Load<double>(at, 0);
        return OmitReal(marker, v) || dxf_put_real(f, code, v);
    }
    case DXF_C_INT: {
        const int32_t v = dxfwalk::Load<int32_t>(at, 0);
        if (OmitInt(marker, v) || (code == 62 && v == 15))
            return true;
        return code == 1071 ? dxf_put_short(f, code, v) : dxf_put_int(f, code, v);
    }
    case DXF_C_TEXT:
    case DXF_C_STRING: {
        char text[DXF_TEXT_SIZE];
        dxf_strcpy(text, reinterpret_cast<const char*>(at), field.width);
        return WriteString(f, code, marker, text);
    }
    default: return false;
    }
}

bool WriteArray(dxf_file* f, int32_t code, const unsigned char* array, int32_t length)
{
    const size_t width = dxfwalk::ClassWidth(code);
    for (int32_t i = 0; array && i < length; ++i)
        if (!dxf_put_value(f, code, array + width * static_cast<size_t>(i)))
            return false;
    return true;
}

bool WriteList(dxf_file* f, int32_t code, const dml_list* list)
{
    for (dml_node* n = dml_first(list); n; n = n->next)
        if (!dxf_put_string(f, code, static_cast<const char*>(n->item)))
            return false;
    return true;
}

// Whether one of the extrusion components starting at the field exceeds
// the zero tolerance.
bool Extruded(const unsigned char* record, size_t offset)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(dxfwalk::Load<double>(record, offset + 8 * static_cast<size_t>(i))) > dxf_get_zero_tolerance())
            return true;
    return false;
}

// The entity's fields laid out by another template: the value fields
// copied by code and occurrence.
unsigned char* Relayout(const dxf_entity* e, const int32_t* tpl)
{
    auto* out = static_cast<unsigned char*>(dxf_template_alloc(tpl));
    if (!out)
        return nullptr;
    int32_t seen[1080] = {};
    dxfwalk::Walk(tpl, [&](const Field& f) {
        if (f.kind != Kind::Value || f.code >= 1080 || f.width == 0)
            return true;
        const void* from = dxf_field_get(e->fields, e->tpl, f.code, seen[f.code]++);
        if (from)
            std::memcpy(out + f.offset, from, f.width);
        return true;
    });
    return out;
}

// An INSERT with attributes whose flag does not say that attributes
// follow: readers would take its ATTRIB records for entities of their own.
bool AttributesUnflagged(const dxf_entity* e)
{
    return e->type == DXF_INSERT && dml_count(dxf_entity_subentities(e)) > 0 &&
           dxf_get_int(e->fields, e->tpl, 66) == 0;
}

bool WriteSubEntities(dxf_file* f, const dxf_entity* e)
{
    const dml_list* subs = dxf_entity_subentities(e);
    // A polyline read with its vertices attached ends with SEQEND even
    // without vertices: the reader expects its run.
    if (dml_count(subs) == 0 && !(subs && e->type == DXF_POLYLINE))
        return true;
    bool ok = true;
    for (dml_node* n = dml_first(subs); n; n = n->next)
        ok = dxf_write_entity(f, static_cast<const dxf_entity*>(n->item)) && ok;
    return dxf_write_seqend(f) && ok;
}

} // namespace

bool dxf_write_record(dxf_file* file, const void* fields, const int32_t* tpl, bool linetype, bool color)
{
    if (!file || !fields || !tpl)
        return false;
    const auto* record = static_cast<const unsigned char*>(fields);
    int32_t arrayLength = 0;
    int32_t lastMarker = DXF_T_REQUIRED;
    bool forceRequired = false;
    bool ok = true;
    dxfwalk::Walk(tpl, [&](const Field& f) {
        if (f.marker != lastMarker) {
            lastMarker = f.marker;
            forceRequired = false;
        }
        switch (f.kind) {
        case Kind::Pointer:
        case Kind::Pair:
        case Kind::Unheld: return true;
        case Kind::List: ok = WriteList(file, f.code, dxfwalk::Load<const dml_list*>(record, f.offset)); break;
        case Kind::Array:
            ok = WriteArray(file, f.code, dxfwalk::Load<const unsigned char*>(record, f.offset), arrayLength);
            break;
        case Kind::Count:
            arrayLength = dxfwalk::Load<int32_t>(record, f.offset);
            ok = WriteValue(file, record, f, f.marker);
            break;
        case Kind::Value:
            if (f.code == 210 && Extruded(record, f.offset))
                forceRequired = true;
            if ((f.code == 6 && !linetype) || (f.code == 62 && !color))
                return true;
            ok = WriteValue(file, record, f, forceRequired ? DXF_T_REQUIRED : f.marker);
            break;
        }
        return ok;
    });
    return ok;
}

bool dxf_write_entity_xdata(dxf_file* file, const dxf_entity* e)
{
    bool ok = true;
    for (dml_node* n = dml_first(e ? e->xdata : nullptr); n; n = n->next) {
        const auto* x = static_cast<const dxf_xdata*>(n->item);
        ok = dxf_write_record(file, x->data, x->tpl, false, false) && ok;
    }
    return ok;
}

bool dxf_write_entity(dxf_file* file, const dxf_entity* e)
{
    if (!file || !(file->mode & DXF_WRITE) || !e)
        return false;
    const int32_t* tpl = dxf_entity_template(e->type, file->version);
    if (!(file->state & (DXF_S_BLOCKS | DXF_S_ENTITIES)) && !dxf_begin_entities(file))
        return false;
    if ((file->state & DXF_S_BLOCKS_END) && (!(file->state & DXF_S_ENTITIES) || (file->state & DXF_S_ENTITIES_END)))
        return false;
    if (!tpl || (e->type == DXF_INSERT && !dxf_block_defined(file, dxf_get_string(e->fields, e->tpl, 2))))
        return false;
    if ((file->state & DXF_S_SEQUENCE) && e->type != DXF_VERTEX && e->type != DXF_ATTRIB && !dxf_write_seqend(file))
        return false;
    unsigned char* fields = tpl == e->tpl && !AttributesUnflagged(e) ? e->fields : Relayout(e, tpl);
    if (fields && fields != e->fields && e->type == DXF_INSERT && dml_count(dxf_entity_subentities(e)) > 0) {
        const int32_t follow = 1;
        dxf_field_set(fields, tpl, 66, 0, &follow);
    }
    bool ok = fields && dxf_put_string(file, 0, dxf_entity_name(e->type)) &&
              dxf_write_record(file, fields, tpl, !e->linetype_bylayer, !e->color_bylayer);
    if (fields != e->fields)
        dxf_free(fields);
    ok = ok && dxf_write_entity_xdata(file, e);
    if (!ok)
        return false;
    dxf_strcpy(file->last_layer, dxf_get_string(e->fields, e->tpl, 8), sizeof file->last_layer);
    if (e->type == DXF_VERTEX || e->type == DXF_ATTRIB)
        file->state |= DXF_S_SEQUENCE;
    return WriteSubEntities(file, e);
}

bool dxf_write_entities(dxf_file* file, const dml_list* entities)
{
    bool ok = true;
    for (dml_node* n = dml_first(entities); n; n = n->next)
        ok = dxf_write_entity(file, static_cast<const dxf_entity*>(n->item)) && ok;
    return ok;
}

bool dxf_save_entities(const char* path, int32_t mode, const dml_list* entities)
{
    dxf_file* file = dxf_open(path, (mode & ~DXF_READ) | DXF_WRITE);
    if (!file)
        return false;
    const bool ok = dxf_begin_entities(file) && dxf_write_entities(file, entities) && dxf_end_entities(file);
    return dxf_close(file) && ok;
}

bool dxf_write_table_entry(dxf_file* file, const dxf_table_entry* entry)
{
    if (!file || !(file->mode & DXF_WRITE) || !entry || (file->state & DXF_S_TABLES_END))
        return false;
    if (!(file->state & DXF_S_TABLES) && !dxf_begin_tables(file))
        return false;
    const char* name = dxf_table_name(entry->type);
    return name && dxf_put_string(file, 0, name) && dxf_write_record(file, entry->fields, entry->tpl, true, true);
}

bool dxf_write_table_entries(dxf_file* file, const dml_list* entries)
{
    for (dml_node* n = dml_first(entries); n; n = n->next)
        if (!dxf_write_table_entry(file, static_cast<const dxf_table_entry*>(n->item)))
            return false;
    return true;
}
