// The places of a text configuration's settings: the file-wide ones in
// the configuration record (ImexNetDesc.h), a text table's in its 2934-byte table record
// (the first 2258 bytes are the table the exchange copies) and a text
// field's in its 1220-byte field record; with the little-endian accessors
// every import/export record is read and written with.
#pragma once

#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CDbObj;

namespace imextext {

// Table record.
inline constexpr int TAB_TYP_AT = 36;             // int16
inline constexpr int TAB_LINES_AT = 38;           // int16, lines per record
inline constexpr int TAB_HEADERLINES_AT = 40;     // int32
inline constexpr int TAB_RECCOUNT_AT = 44;        // int32
inline constexpr int TAB_TAG_AT = 48;             // char[32]
inline constexpr int TAB_RESOLVE_AT = 80;         // int16
inline constexpr int TAB_FOLLOWS_AT = 82;         // int16
inline constexpr int TAB_COUNT_FROM_FILE_AT = 84; // int16
inline constexpr int TAB_COUNT_POS_AT = 86;       // the first 52 bytes of a field
inline constexpr int TAB_STRICT_TAG_AT = 138;     // uint8
inline constexpr int TAB_NO_SECTION_AT = 140;     // int16
inline constexpr int TAB_IDTAG_AT = 142;          // char[16]
inline constexpr int TAB_BY_TITLE_AT = 158;       // int16
inline constexpr int TAB_TITLE_TAG_AT = 160;      // char[32]
inline constexpr int TAB_PARENT_AT = 192;         // int16
inline constexpr int TAB_PARENT_IDTAG_AT = 194;   // char[16]
inline constexpr int TAB_FILE_AT = 210;           // char[256]
inline constexpr int TAB_OPTIONS_AT = 466;        // IMEXTableOptions (1792)
inline constexpr int TAB_TEXT_TABLE_SIZE = 2258;  // the part the exchange copies
inline constexpr size_t TAB_IDTAG_SIZE = 16;
inline constexpr size_t TAB_TAG_SIZE = 32;
inline constexpr size_t TAB_FILE_SIZE = 256;
// In the table options: append and search existing records.
inline constexpr int OPT_APPEND_AT = imexopt::TABOPT_APPEND_AT;
inline constexpr int OPT_SEARCH_AT = imexopt::TABOPT_SEARCH_AT;

// Field record (IMEXTEXTFld).
inline constexpr int FLD_OLDNUMBER_AT = 0;  // uint8, files before 5.0
inline constexpr int FLD_TYP_AT = 2;        // int16
inline constexpr int FLD_START_AT = 6;      // int16
inline constexpr int FLD_END_AT = 8;        // int16
inline constexpr int FLD_LINE_AT = 10;      // int16
inline constexpr int FLD_OLDSWITCH_AT = 12; // int16, files before 6.8
inline constexpr int FLD_OLDFACTOR_AT = 14; // float32, files before 6.8
inline constexpr int FLD_FLDREF_AT = 18;
inline constexpr size_t FLD_FLDREF_SIZE = 34;     // name (32) and field number (int16)
inline constexpr size_t FLD_FLDREF_NAME_SIZE = 32;
inline constexpr int FLD_TITLE_AT = 52;     // char[40]
inline constexpr int FLD_OPTIONS_AT = 92;   // IMEXFldOptions (1128)
inline constexpr size_t FLD_TITLE_SIZE = 40;
inline constexpr size_t FLD_OPTIONS_SIZE = 1128;
// In the field options: the factor.
using imexopt::FOPT_MULTIPLY_AT;

int GetI16(const unsigned char* Rec, int At);
void PutI16(unsigned char* Rec, int At, int Value);
int32_t GetI32(const unsigned char* Rec, int At);
void PutI32(unsigned char* Rec, int At, int32_t Value);
float GetF32(const unsigned char* Rec, int At);
void PutF32(unsigned char* Rec, int At, float Value);
// The text of a fixed-width field (up to its first NUL).
std::string GetText(const unsigned char* Rec, int At, size_t Width);
// Text into a fixed-width field: at most Width - 1 characters and a NUL,
// the rest of the field cleared.
void PutText(unsigned char* Rec, int At, size_t Width, std::string_view Text);

// The caption of element type Typ ("" for no such type) and its table
// (null when it has none).
std::string TypeCaption(int Typ);
CDbObj* TypeTable(int Typ);

} // namespace imextext
