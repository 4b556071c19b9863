// DXF library: the file handle, opening in ASCII or binary form, single
// groups (a code and its value) read and written in both encodings,
// forward searches for groups, the four sections, the block index and the
// seek on which every reader rests. The stream underneath is the buffered
// file, which holds a file opened for reading in memory.
#pragma once

#include "SOURCE/maps/dxf/DxfList.h"
#include "SOURCE/maps/dxf/DxfRecords.h"

#include <cstdint>
#include <string>

struct BufFile;

// Mode bits.
inline constexpr int32_t DXF_ASCII = 1;
inline constexpr int32_t DXF_BINARY = 2;
inline constexpr int32_t DXF_READ = 4;
inline constexpr int32_t DXF_WRITE = 8;

// Error bits, accumulated and never cleared.
inline constexpr int32_t DXF_ERR_ENTITY_TYPE = 1; // an unknown or template-less entity asked for
inline constexpr int32_t DXF_ERR_TABLE_TYPE = 2;  // an unknown table entry asked for
inline constexpr int32_t DXF_ERR_MEMORY = 4;
inline constexpr int32_t DXF_ERR_LONG_LINE = 8; // a value line too long was cut

// State bits.
inline constexpr int32_t DXF_S_HEADER = 1;
inline constexpr int32_t DXF_S_TABLES = 2;
inline constexpr int32_t DXF_S_BLOCKS = 4;
inline constexpr int32_t DXF_S_ENTITIES = 8;
inline constexpr int32_t DXF_S_HEADER_END = 16;
inline constexpr int32_t DXF_S_TABLES_END = 32;
inline constexpr int32_t DXF_S_BLOCKS_END = 64;
inline constexpr int32_t DXF_S_ENTITIES_END = 128;
inline constexpr int32_t DXF_S_OPEN = 256;    // a table or block is open
inline constexpr int32_t DXF_S_HANDLES = 512; // handles are written
inline constexpr int32_t DXF_S_SEPARATE_VERTICES = 1024;
inline constexpr int32_t DXF_S_SEPARATE_ATTRIBS = 2048;
inline constexpr int32_t DXF_S_SEQUENCE = 4096; // a VERTEX/ATTRIB sequence awaits its SEQEND
// Reading: DXF_S_NO_SECTION << i, section i (HEADER, TABLES, BLOCKS,
// ENTITIES) was searched for and is not in the file.
inline constexpr int32_t DXF_S_NO_SECTION = 8192;

// Seek targets.
inline constexpr int32_t DXF_FIRST_ENTITY = 0;
inline constexpr int32_t DXF_FIRST_BLOCK = 1;
inline constexpr int32_t DXF_FIRST_TABLE_ENTRY = 2;
inline constexpr int32_t DXF_POSITION = 3;
inline constexpr int32_t DXF_FIRST_HEADER_VARIABLE = 4;

// The 22 bytes that open a binary file.
inline constexpr char DXF_BINARY_SENTINEL[] = "AutoCAD Binary DXF\r\n\x1a";
inline constexpr size_t DXF_BINARY_SENTINEL_SIZE = 22;

// An entry of the block index.
struct dxf_block_entry {
    char name[DXF_NAME_SIZE] = {};
    int64_t position = 0;
};

struct dxf_file {
    BufFile* stream = nullptr;
    int32_t mode = 0;
    int32_t precision = 6;
    int32_t version = 11;
    int32_t errors = 0;
    int64_t sections[4] = {}; // HEADER, TABLES, BLOCKS, ENTITIES
    dml_list* blocks = nullptr;
    dml_list* skipped = nullptr; // int64_t positions of entities of unknown type
    int32_t state = 0;
    int32_t spare = 8;
    int64_t length = 0;
    char last_layer[DXF_NAME_SIZE] = {};
    dml_list* apps = nullptr;
    // The entity reader: where the group 0 read last stands, and whether
    // its value ended a section or block (ENDSEC, ENDBLK), and whether it
    // was a SEQEND outside a sequence (the end of a run of vertices or
    // attributes).
    int64_t record_start = 0;
    bool section_end = false;
    bool run_end = false;
    // Writing goes to a temporary file beside the target, renamed over it
    // when the file is complete.
    std::string path;
    std::string temp_path;
};

// Opening and closing.
dxf_file* dxf_open(const char* path, int32_t mode);
[[nodiscard]] bool dxf_close(dxf_file* file);

// Settings and queries.
void dxf_set_version(dxf_file* file, int32_t version);
int32_t dxf_get_version(const dxf_file* file);
void dxf_set_precision(dxf_file* file, int32_t precision);
int32_t dxf_get_precision(const dxf_file* file);
int32_t dxf_get_errors(const dxf_file* file);
int32_t dxf_set_error(dxf_file* file, int32_t bits);
void dxf_set_spare(dxf_file* file, int32_t value);
int32_t dxf_get_spare(const dxf_file* file);
dml_list* dxf_get_skipped(const dxf_file* file);
int64_t dxf_tell(dxf_file* file);
int64_t dxf_tell_into(dxf_file* file, int64_t* out);
int64_t dxf_file_length(dxf_file* file);
int64_t dxf_file_length_into(dxf_file* file, int64_t* out);
uint32_t dxf_get_position(dxf_file* file);
double dxf_progress(dxf_file* file);
// An empty entry of the block index (empty name, position 0).
dxf_block_entry* dxf_new_block_entry();

// Group input.
int32_t dxf_read_code(dxf_file* file);
bool dxf_read_real(dxf_file* file, double* out);
bool dxf_read_int(dxf_file* file, int32_t* out);
bool dxf_read_string(dxf_file* file, char* out);
bool dxf_read_value(dxf_file* file, int32_t code, void* out);
bool dxf_skip_value(dxf_file* file, int32_t code);
int32_t dxf_read_group_at(dxf_file* file, int64_t position, void* out);

// Group output.
[[nodiscard]] bool dxf_write_code(dxf_file* file, int32_t code);
[[nodiscard]] bool dxf_write_real(dxf_file* file, double value, int32_t decimals);
[[nodiscard]] bool dxf_write_int(dxf_file* file, int32_t value);
[[nodiscard]] bool dxf_write_short(dxf_file* file, int32_t value);
[[nodiscard]] bool dxf_write_string(dxf_file* file, const char* value);
[[nodiscard]] bool dxf_put_real(dxf_file* file, int32_t code, double value);
[[nodiscard]] bool dxf_put_int(dxf_file* file, int32_t code, int32_t value);
[[nodiscard]] bool dxf_put_short(dxf_file* file, int32_t code, int32_t value);
[[nodiscard]] bool dxf_put_string(dxf_file* file, int32_t code, const char* value);
[[nodiscard]] bool dxf_put_value(dxf_file* file, int32_t code, const void* value);

// Searching and positioning.
bool dxf_find_group(dxf_file* file, int32_t code, const char* value, int64_t* position);
bool dxf_find_group_pair(dxf_file* file, int32_t code1, const char* value1, int32_t code2, const char* value2,
                         int64_t* position);
int32_t dxf_count_groups(dxf_file* file, int32_t code, const char* value);
void dxf_rewind(dxf_file* file);
bool dxf_goto_header(dxf_file* file);
bool dxf_goto_tables(dxf_file* file);
bool dxf_goto_blocks(dxf_file* file);
bool dxf_goto_entities(dxf_file* file);
bool dxf_index_blocks(dxf_file* file);
bool dxf_goto_block(dxf_file* file, const char* name);
bool dxf_seek(dxf_file* file, const char* name, int32_t target);
int32_t dxf_next_record(dxf_file* file);
int32_t dxf_next_record_result(dxf_file* file);

// Stream positions (private to the library's readers, but plain enough to
// share): false when the position cannot be taken or set.
bool dxf_getpos(dxf_file* file, int64_t* position);
bool dxf_setpos(dxf_file* file, int64_t position);
