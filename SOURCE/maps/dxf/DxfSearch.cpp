// DXF library: forward searches for groups, the four sections, the block
// index and the seek that every reader starts from. Every search restores
// the position it started from when it fails.
#include "SOURCE/maps/dxf/DxfFile.h"

#include "SOURCE/maps/dxf/DxfHelpers.h"
#include "SOURCE/maps/dxf/DxfInternal.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsStringCode(int32_t code)
{
    const dxf_class c = dxf_group_class(code);
    return c == DXF_C_TEXT || c == DXF_C_STRING;
}

// Reads the value of a group that is not the one sought. Strings are
// given back in `text` (empty otherwise). False on a read error or a value
// that cannot be skipped.
bool ReadOther(dxf_file* f, int32_t code, char* text)
{
    text[0] = '\0';
    if (IsStringCode(code) || (dxf_group_class(code) == DXF_C_NONE && (f->mode & DXF_ASCII)))
        return dxf_read_string(f, text);
    return dxf_skip_value(f, code);
}

bool IsEof(int32_t code, const char* text)
{
    return (code == 0 || code == 9) && std::strcmp(text, "EOF") == 0;
}

const char* const kSectionNames[4] = {"HEADER", "TABLES", "BLOCKS", "ENTITIES"};

bool GotoSection(dxf_file* f, int index)
{
    if (!f)
        return false;
    const int32_t bit = 1 << index;
    if (f->state & bit)
        return dxf_setpos(f, f->sections[index]);
    // A section found missing once is not searched for again: each search
    // reads the whole file twice, and a file without tables is asked for
    // each of its nine tables.
    const int32_t missing = DXF_S_NO_SECTION << index;
    if (f->state & missing)
        return false;
    int64_t start = 0;
    if (!dxf_getpos(f, &start))
        return false;
    auto search = [&] {
        return index == 0 ? dxf_find_group(f, 2, kSectionNames[0], nullptr)
                          : dxf_find_group_pair(f, 0, "SECTION", 2, kSectionNames[index], nullptr);
    };
    bool found = search();
    if (!found) {
        dxf_rewind(f);
        found = search();
    }
    if (!found || !dxf_getpos(f, &f->sections[index])) {
        dxf_setpos(f, start);
        if (!found)
            f->state |= missing;
        return false;
    }
    f->state |= bit;
    return true;
}

// Reads the block entries of the BLOCKS section from the current position.
bool CollectBlocks(dxf_file* f)
{
    char value[DXF_TEXT_SIZE];
    while (dxf_find_group(f, 0, nullptr, nullptr) && dxf_read_string(f, value)) {
        if (std::strcmp(value, "ENDSEC") == 0 || std::strcmp(value, "SECTION") == 0)
            return true;
        if (std::strcmp(value, "BLOCK") != 0)
            continue;
        dxf_block_entry* entry = dxf_new_block_entry();
        if (!entry || !dxf_getpos(f, &entry->position) || !dxf_find_group(f, 2, nullptr, nullptr) ||
            !dxf_read_string(f, value) || !dml_append(f->blocks, entry)) {
            dxf_free_block_entry(entry);
            return false;
        }
        dxf_strcpy(entry->name, value, sizeof entry->name);
    }
    return false;
}

} // namespace

bool dxf_find_group(dxf_file* file, int32_t code, const char* value, int64_t* position)
{
    int64_t start = 0;
    if (!file || !dxf_getpos(file, &start))
        return false;
    char text[DXF_TEXT_SIZE];
    for (;;) {
        int64_t at = 0;
        if (!dxf_getpos(file, &at))
            break;
        const int32_t c = dxf_read_code(file);
        if (c == DXF_READ_ERROR)
            break;
        if (c == code && (!IsStringCode(code) || !value)) {
            if (position)
                *position = at;
            return IsStringCode(code) || dxf_read_value(file, code, nullptr) || (dxf_setpos(file, start), false);
        }
        if (!ReadOther(file, c, text))
            break;
        if (c == code && std::strcmp(text, value) == 0) {
            if (position)
                *position = at;
            return true;
        }
        if (IsEof(c, text))
            break;
    }
    dxf_setpos(file, start);
    return false;
}

bool dxf_find_group_pair(dxf_file* file, int32_t code1, const char* value1, int32_t code2, const char* value2,
                         int64_t* position)
{
    int64_t start = 0;
    if (!file || !dxf_getpos(file, &start))
        return false;
    char text[DXF_TEXT_SIZE];
    int64_t first = 0;
    while (dxf_find_group(file, code1, value1, &first)) {
        if (!value1 && IsStringCode(code1) && !dxf_read_string(file, nullptr))
            break;
        for (;;) {
            int64_t at = 0;
            if (!dxf_getpos(file, &at))
                break;
            const int32_t c = dxf_read_code(file);
            if (c == DXF_READ_ERROR)
                break;
            if (c == code2 && (!IsStringCode(c) || !value2)) {
                if (position)
                    *position = first;
                if (IsStringCode(c) || dxf_read_value(file, c, nullptr))
                    return true;
                break;
            }
            if (!IsStringCode(c) && dxf_group_class(c) != DXF_C_NONE) {
                if (!dxf_skip_value(file, c))
                    break;
                continue;
            }
            if (!ReadOther(file, c, text))
                break;
            if (c == code2 && std::strcmp(text, value2) == 0) {
                if (position)
                    *position = first;
                return true;
            }
            // A string group breaks the pair; it may itself begin one.
            dxf_setpos(file, at);
            break;
        }
        int64_t here = 0;
        if (!dxf_getpos(file, &here) || here <= first)
            break;
    }
    dxf_setpos(file, start);
    return false;
}

int32_t dxf_count_groups(dxf_file* file, int32_t code, const char* value)
{
    int64_t start = 0;
    if (!dxf_getpos(file, &start))
        return -1;
    int32_t count = 0;
    while (dxf_find_group(file, code, value, nullptr)) {
        if (!value && IsStringCode(code) && !dxf_read_string(file, nullptr))
            break;
        ++count;
    }
    return dxf_setpos(file, start) ? count : -1;
}

void dxf_rewind(dxf_file* file)
{
    if (file)
        dxf_setpos(file, (file->mode & DXF_ASCII) ? 0 : static_cast<int64_t>(DXF_BINARY_SENTINEL_SIZE));
}

bool dxf_goto_header(dxf_file* file)
{
    return GotoSection(file, 0);
}

bool dxf_goto_tables(dxf_file* file)
{
    return GotoSection(file, 1);
}

bool dxf_goto_blocks(dxf_file* file)
{
    return GotoSection(file, 2);
}

bool dxf_goto_entities(dxf_file* file)
{
    return GotoSection(file, 3);
}

bool dxf_index_blocks(dxf_file* file)
{
    int64_t start = 0;
    if (!file || !dxf_getpos(file, &start))
        return false;
    if (!dxf_goto_blocks(file))
        return false;
    dml_destroy_list(file->blocks, dxf_free_block_entry);
    file->blocks = dml_create_list();
    const bool ok = file->blocks && CollectBlocks(file);
    dxf_setpos(file, start);
    return ok;
}

bool dxf_goto_block(dxf_file* file, const char* name)
{
    if (!name)
        return dxf_goto_entities(file);
    if (!file || (!file->blocks && !dxf_index_blocks(file)))
        return false;
    for (dml_node* n = dml_first(file->blocks); n; n = n->next) {
        const auto* entry = static_cast<const dxf_block_entry*>(n->item);
        if (std::strcmp(entry->name, name) == 0)
            return dxf_setpos(file, entry->position);
    }
    return false;
}

bool dxf_seek(dxf_file* file, const char* name, int32_t target)
{
    switch (target) {
    case DXF_FIRST_ENTITY: return dxf_goto_block(file, name);
    case DXF_FIRST_BLOCK: return dxf_goto_blocks(file);
    case DXF_FIRST_TABLE_ENTRY: {
        int64_t start = 0;
        if (!name || !dxf_getpos(file, &start) || !dxf_goto_tables(file))
            return false;
        if (dxf_find_group(file, 2, name, nullptr) && dxf_find_group(file, 70, nullptr, nullptr))
            return true;
        dxf_setpos(file, start);
        return false;
    }
    case DXF_POSITION: {
        // The name argument carries the stream position.
        return dxf_setpos(file, static_cast<int64_t>(reinterpret_cast<intptr_t>(name)));
    }
    case DXF_FIRST_HEADER_VARIABLE: return dxf_goto_header(file);
    default: return false;
    }
}

int32_t dxf_next_record(dxf_file* file)
{
    if (!dxf_find_group(file, 0, nullptr, nullptr))
        return 0;
    char value[DXF_TEXT_SIZE];
    if (!dxf_read_string(file, value))
        return 0;
    if (std::strcmp(value, "ENDSEC") == 0)
        std::printf("name is : %s\n\r", value);
    return -1;
}

int32_t dxf_next_record_result(dxf_file* file)
{
    return dxf_next_record(file);
}
