// DXF library: reading entities one after another, with the VERTEX
// records of a POLYLINE and the ATTRIB records of an INSERT attached
// unless the handle hands them out one by one, and collecting them in
// lists.
#include "SOURCE/maps/dxf/DxfReader.h"

#include "SOURCE/maps/dxf/DxfHelpers.h"

#include <cstring>
#include <new>

namespace {

bool Is(const char* value, const char* name)
{
    return std::strcmp(value, name) == 0;
}

void RememberSkipped(dxf_file* f, int64_t at)
{
    if (!f->skipped && !(f->skipped = dml_create_list()))
        return;
    auto* position = static_cast<int64_t*>(dxf_malloc(sizeof(int64_t)));
    if (position && dml_append(f->skipped, position))
        *position = at;
    else
        dxf_free(position);
}

void SetWidthsUnknown(dxf_entity* e)
{
    const double unknown = -1.0;
    dxf_field_set(e->fields, e->tpl, 40, 0, &unknown);
    dxf_field_set(e->fields, e->tpl, 41, 0, &unknown);
}

// Reads the run of VERTEX or ATTRIB records that follows, up to its
// SEQEND; false when another entity comes first or one cannot be read.
bool ReadRun(dxf_file* f, dxf_entity* owner, int32_t memberType)
{
    dml_list** subs = dxf_field_sublist(owner->fields, owner->tpl);
    if (!subs || (!*subs && !(*subs = dml_create_list())))
        return false;
    for (;;) {
        bool more = false;
        dxf_entity* member = dxf_read_entity_head(f, &more);
        if (!more) {
            // The end of a section or block belongs to the reader that
            // comes next.
            if (f->section_end)
                dxf_setpos(f, f->record_start);
            return true;
        }
        if (!member || member->type != memberType) {
            dxf_free_entity(member);
            return false;
        }
        if (!dxf_read_entity_body(f, member))
            return false;
        if (!dml_append(*subs, member)) {
            dxf_free_entity(member);
            dxf_set_error(f, DXF_ERR_MEMORY);
            return false;
        }
    }
}

// Whether the next group is 0 "ATTRIB"; the position stays.
bool AttributesFollow(dxf_file* f)
{
    int64_t at = 0;
    if (!dxf_getpos(f, &at))
        return false;
    char value[DXF_TEXT_SIZE];
    const bool follow = dxf_read_code(f) == 0 && dxf_read_string(f, value) && Is(value, "ATTRIB");
    dxf_setpos(f, at);
    return follow;
}

bool Complete(dxf_file* f, dxf_entity* e)
{
    if (e->type == DXF_POLYLINE && !(f->state & DXF_S_SEPARATE_VERTICES))
        return ReadRun(f, e, DXF_VERTEX);
    if (e->type == DXF_INSERT && !(f->state & DXF_S_SEPARATE_ATTRIBS) && AttributesFollow(f))
        return ReadRun(f, e, DXF_ATTRIB);
    if (e->type == DXF_TEXT || e->type == DXF_ATTDEF || e->type == DXF_ATTRIB) {
        const char* style = dxf_get_string(e->fields, e->tpl, 7);
        if (style && !style[0])
            dxf_field_set(e->fields, e->tpl, 7, 0, "STANDARD");
    }
    return true;
}

// An entity, or null: for an unknown type (more set, failed clear), at the
// end of the run (more clear) or when its body failed (failed set).
dxf_entity* ReadEntity(dxf_file* f, bool* more, bool* failed)
{
    *failed = false;
    dxf_entity* e = dxf_read_entity_head(f, more);
    if (!*more) {
        dxf_free_entity(e);
        // A SEQEND that ends no run is passed over like an unknown entity:
        // the entities behind it still belong to the section.
        *more = f->run_end;
        return nullptr;
    }
    if (!dxf_read_entity_body(f, e)) {
        *failed = true;
        return nullptr;
    }
    return e;
}

} // namespace

dxf_entity* dxf_read_entity_head(dxf_file* file, bool* more)
{
    bool ignored = false;
    bool& goOn = more ? *more : ignored;
    goOn = false;
    int64_t at = 0;
    char value[DXF_TEXT_SIZE];
    if (!file)
        return nullptr;
    file->run_end = false;
    if (!dxf_find_group(file, 0, nullptr, &at) || !dxf_read_string(file, value))
        return nullptr;
    file->record_start = at;
    file->section_end = Is(value, "ENDBLK") || Is(value, "ENDSEC");
    const bool inSequence = file->state & DXF_S_SEQUENCE;
    file->run_end = Is(value, "SEQEND") && !inSequence;
    goOn = !file->section_end && !file->run_end;
    if (inSequence && Is(value, "SEQEND"))
        file->state &= ~DXF_S_SEQUENCE;
    const int32_t type = dxf_entity_type(value);
    dxf_entity* e = dxf_new_entity(type, file);
    if (e) {
        const int32_t byLayer = 256;
        dxf_field_set(e->fields, e->tpl, 62, 0, &byLayer);
        if (type == DXF_POLYLINE || type == DXF_VERTEX)
            SetWidthsUnknown(e);
        if ((type == DXF_VERTEX && (file->state & DXF_S_SEPARATE_VERTICES)) ||
            (type == DXF_ATTRIB && (file->state & DXF_S_SEPARATE_ATTRIBS)))
            file->state |= DXF_S_SEQUENCE;
    } else if (goOn) {
        RememberSkipped(file, at);
    }
    return e;
}

bool dxf_read_entity_body(dxf_file* file, dxf_entity* e)
{
    if (!file)
        return false;
    if (!e) {
        int64_t at = 0;
        if (dxf_find_group(file, 0, nullptr, &at))
            dxf_setpos(file, at);
        return true;
    }
    bool linetypeSeen = false;
    bool colorSeen = false;
    const int32_t result = dxf_read_record(file, e->fields, e->tpl, &linetypeSeen, &colorSeen);
    e->linetype_bylayer = !linetypeSeen;
    e->color_bylayer = !colorSeen;
    bool ok = result == 0 || result == 1001;
    if (ok && result == 1001)
        ok = dxf_read_entity_xdata(file, e);
    if (ok)
        ok = Complete(file, e);
    if (!ok)
        dxf_free_entity(e);
    return ok;
}

dxf_entity* dxf_read_entity(dxf_file* file, bool* more)
{
    bool ignored = false;
    bool failed = false;
    return ReadEntity(file, more ? more : &ignored, &failed);
}

dxf_entity* dxf_next_entity(dxf_file* file, const dxf_filter* filter)
{
    for (;;) {
        bool more = false;
        bool failed = false;
        dxf_entity* e = ReadEntity(file, &more, &failed);
        if (!more || failed)
            return nullptr;
        if (!e)
            continue;
        if (dxf_filter_match(e, filter)) {
            dxf_strcpy(file->last_layer, dxf_get_string(e->fields, e->tpl, 8), sizeof file->last_layer);
            return e;
        }
        dxf_free_entity(e);
    }
}

dml_list* dxf_read_entities(dxf_file* file, const dxf_filter* filter, dml_list* list)
{
    dml_list* out = list ? list : dml_create_list();
    if (!out)
        return nullptr;
    while (dxf_entity* e = dxf_next_entity(file, filter))
        if (!dml_append(out, e)) {
            dxf_free_entity(e);
            dxf_set_error(file, DXF_ERR_MEMORY);
            break;
        }
    return out;
}

dml_list* dxf_read_block_entities(dxf_file* file, const char* block, const dxf_filter* filter, dml_list* list)
{
    return dxf_seek(file, block, DXF_FIRST_ENTITY) ? dxf_read_entities(file, filter, list) : nullptr;
}

dml_list* dxf_load_entities(const char* path, const char* block, const dxf_filter* filter, dml_list* list)
{
    dxf_file* file = dxf_open(path, DXF_READ);
    if (!file)
        return nullptr;
    dml_list* out = dxf_read_block_entities(file, block, filter, list);
    (void)dxf_close(file); // a read handle closes without writing
    return out;
}

void dxf_set_separate_vertices(dxf_file* file)
{
    if (file)
        file->state |= DXF_S_SEPARATE_VERTICES;
}

void dxf_set_separate_attribs(dxf_file* file)
{
    if (file)
        file->state |= DXF_S_SEPARATE_ATTRIBS;
}
