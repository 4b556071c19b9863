// The two option records every exchange kind shares: a table's record
// options and selection (1792 bytes; at 466 in a text table, 1142 in an
// ODBC table, 310 in a dBASE-family table) and a field's conversion
// options (1128 bytes; at 92 in a text field, 952 in an ODBC field, 72 in a
// dBASE-family field). Offsets of the little-endian fields inside them.
#pragma once

#include "SOURCE/imex/ImexRecBytes.h"

#include <cstddef>

// The value types of exchange fields (IMEXFldTypes): a value taken as it
// comes (numbers stay numbers), text, number, date, yes/no.
inline constexpr int IMEXTYPEASIS = 0;
inline constexpr int IMEXTYPESTRING = 1;
inline constexpr int IMEXTYPENUM = 2;
inline constexpr int IMEXTYPEDATE = 4;
inline constexpr int IMEXTYPEYESNO = 8;

namespace imexopt {

// Table options (TableOptns).
inline constexpr int TABOPT_SIZE = 1792;
inline constexpr int TABOPT_DONTCREATE_AT = 0;    // int16
inline constexpr int TABOPT_SEARCHFLD_AT = 2;     // field reference, 34 bytes
inline constexpr int TABOPT_SENDFILTER_AT = 36;   // int16
inline constexpr int TABOPT_RECVFILTER_AT = 38;   // int16
inline constexpr int TABOPT_CONDS_AT = 40;        // 5 conditions of 314 bytes
inline constexpr int TABOPT_COND_SIZE = 314;
inline constexpr int TABOPT_COND_COUNT = 5;
inline constexpr int TABOPT_CONDREFS_AT = 1610;   // 5 field references
inline constexpr int TABOPT_APPEND_AT = 1780;     // int16
inline constexpr int TABOPT_SEARCH_AT = 1782;     // int16
inline constexpr int TABOPT_REPEAT_AT = 1784;     // int16
inline constexpr int TABOPT_REPEATCOUNT_AT = 1786; // int16
inline constexpr int TABOPT_REPEATSTART_AT = 1788; // int16
inline constexpr int TABOPT_REPEATSTEP_AT = 1790;  // int16
// A field reference: the column's name and its number (int16).
inline constexpr int FLDREF_SIZE = 34;
inline constexpr size_t FLDREF_NAME_SIZE = 32;

// Field options (IMEXFldOptions).
inline constexpr int FOPT_SIZE = 1128;
inline constexpr int FOPT_PREFIX_AT = 0;      // char[16]
inline constexpr int FOPT_POSTFIX_AT = 16;    // char[16]
inline constexpr size_t FOPT_FIX_SIZE = 16;
inline constexpr int FOPT_APPEND_AT = 32;     // int16
inline constexpr int FOPT_CONDITION_AT = 34;  // int16
inline constexpr int FOPT_MULTIPLY_AT = 36;   // float
inline constexpr int FOPT_CONDTEXT_AT = 40;   // char[16]
inline constexpr int FOPT_KEEP_AT = 56;       // int16
inline constexpr int FOPT_NUMBER_AT = 58;     // int16
inline constexpr int FOPT_PATTERNS_AT = 60;   // 8 x char[64]
inline constexpr int FOPT_REPLACEMENTS_AT = 572; // 8 x char[64]
inline constexpr size_t FOPT_PATTERN_SIZE = 64;
inline constexpr int FOPT_PATTERN_COUNT = 8;
inline constexpr int FOPT_UTC_AT = 1084;      // int16
inline constexpr int FOPT_DATE_AT = 1086;     // int16
inline constexpr int FOPT_DATEFMT_AT = 1088;  // char[32]
inline constexpr size_t FOPT_DATEFMT_SIZE = 32;
inline constexpr int FOPT_SKIPEMPTY_AT = 1120; // int16
inline constexpr int FOPT_REGEX_AT = 1122;    // int16
inline constexpr int FOPT_OFFSET_AT = 1124;   // float

// A factor of 0 or 1 leaves a value as it is; any other divides it on the
// sending side and multiplies it on the receiving side.
inline bool HasFactor(const unsigned char* Optns)
{
    const float factor = imexrec::GetF32(Optns, FOPT_MULTIPLY_AT);
    return factor != 0.0f && factor != 1.0f;
}

inline bool HasOffset(const unsigned char* Optns)
{
    return imexrec::GetF32(Optns, FOPT_OFFSET_AT) != 0.0f;
}

// Whether the options change a number at all: without a factor and an
// offset it is not scaled.
inline bool ScalesValue(const unsigned char* Optns)
{
    return HasFactor(Optns) || HasOffset(Optns);
}

} // namespace imexopt
