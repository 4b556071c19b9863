// The configuration record of one import or export (3674 bytes): the
// partner's file layout, the kind of partner, the run and post-processing
// options and the stamps of its entry. Every exchange network holds a copy
// of it. The offsets of its little-endian fields are named here once; the
// configuration lists, the dialogs, the version steps and the exchange
// read and write the record through them. The helpers at the end give the
// meanings the exchange takes from the stored values.
#pragma once

#include "SOURCE/imex/ImexRecBytes.h"

#include <cstddef>
#include <string>

inline constexpr int IMEXCONF_REC_SIZE = 3674;
// Texts of 32 and 128 bytes.
inline constexpr size_t IMEXNET_SHORT_TEXT = 32;
inline constexpr size_t IMEXNET_LONG_TEXT = 128;

inline constexpr int IMEXNET_NAME_AT = 0;              // char[32]
inline constexpr int IMEXNET_LISTPTR_AT = 32;          // address slot, written as zeros
inline constexpr int IMEXNET_HEADERLINES_AT = 36;      // int16, lines of the count header
inline constexpr int IMEXNET_ROWDELIM_AT = 40;         // char[32], empty: fixed columns
inline constexpr int IMEXNET_DECIMALSEP_AT = 72;       // char[32], empty: "."
inline constexpr int IMEXNET_TEXTFORMAT_AT = 104;      // int16, arrangement of the tables 0..4
inline constexpr int IMEXNET_INFLOWMARKS_AT = 234;     // int16
inline constexpr int IMEXNET_STRINGDELIM_AT = 236;     // char[32]
inline constexpr int IMEXNET_TABLESEP_AT = 268;        // char[128], the separator line
inline constexpr int IMEXCONF_KIND_AT = 396;           // int16, IMEXKIND_*
inline constexpr int IMEXNET_ASSIGN2_AT = 410;         // 5 x int32 and the int16 at 430
inline constexpr int IMEXNET_ASSIGN2_SHORT_AT = 430;   // int16
inline constexpr int IMEXNET_DISTRIB_AT = 460;         // 132 bytes
inline constexpr int IMEXNET_HIPOL_ON_AT = 594;        // int16
inline constexpr int IMEXNET_DISTRIB_ON_AT = 596;      // int16
inline constexpr int IMEXNET_NETREDUCT_ON_AT = 598;    // int16
inline constexpr int IMEXNET_CHECKS_ON_AT = 600;       // int16
inline constexpr int IMEXNET_POSTPROCESS_AT = 602;     // int16
inline constexpr int IMEXNET_ASSIGN_ON_AT = 610;       // int16
inline constexpr int IMEXNET_ASSIGN_AT = 612;          // 32 bytes
inline constexpr int IMEXNET_DIRECTFILES_AT = 2270;    // int16
inline constexpr int IMEXNET_RETURNNET_ON_AT = 2276;   // int16
inline constexpr int IMEXNET_DISTRIB2_ON_AT = 2278;    // int16
inline constexpr int IMEXNET_HIPOL_AT = 2280;          // 72 bytes
inline constexpr int IMEXNET_RETURNNET_AT = 2352;      // 232 bytes
inline constexpr int IMEXNET_NODETOOL_AT = 2584;       // 52 bytes
inline constexpr int IMEXNET_REORG_AT = 2636;          // 56 bytes
inline constexpr int IMEXNET_DESCRIPTION_AT = 2692;    // char[128]
inline constexpr size_t IMEXNET_DESCRIPTION_SIZE = 128;
inline constexpr int IMEXNET_CREATEDBY_AT = 2820;      // char[32]
inline constexpr int IMEXNET_CREATEDAT_AT = 2852;      // char[32]
inline constexpr int IMEXNET_CHANGEDBY_AT = 2884;      // char[32]
inline constexpr int IMEXNET_CHANGEDAT_AT = 2916;      // char[32]
inline constexpr int IMEXNET_WITHOUTIDS_AT = 2948;     // int16
inline constexpr int IMEXNET_ORIENT_AT = 2950;         // int16
inline constexpr int IMEXNET_ORIENT_TOL_AT = 2952;     // float
inline constexpr int IMEXNET_SYNCBYNAME_AT = 2956;     // int16
// Text configurations.
inline constexpr int IMEXNET_COMMENT_AT = 2958;        // char[32]
inline constexpr int IMEXNET_FORMAT2_OPTION_AT = 2990; // int16, a block starts with data
inline constexpr int IMEXNET_FILENAME_AT = 2992;       // char[128]
// Shapefile, MapInfo and dBASE configurations.
inline constexpr int IMEXNET_DBF_FILENAME_AT = 2958;   // char[128]
// SDF configurations.
inline constexpr int IMEXNET_RUNOPTIONS_AT = 2958;     // 84 bytes
inline constexpr int IMEXNET_SDFTYPE_TAG_AT = 3042;    // char[32]
inline constexpr int IMEXNET_SDFOTHER_TAG_AT = 3074;   // char[32]
inline constexpr int IMEXNET_NETREDUCT_AT = 3598;      // 76 bytes, to the end

// The arrangement of the tables in a text file (TextLayout): counted
// tables, every line tagged, blocks under header lines, tables between
// separator lines, a file per table.
inline constexpr int IMEXNET_FORMAT_COUNTED = 0;
inline constexpr int IMEXNET_FORMAT_TAGGED = 1;
inline constexpr int IMEXNET_FORMAT_HEADED = 2;
inline constexpr int IMEXNET_FORMAT_SEPARATED = 3;
inline constexpr int IMEXNET_FORMAT_FILES = 4;

namespace imexdesc {

inline int ConfKind(const unsigned char* Desc)
{
    return imexrec::GetI16(Desc, IMEXCONF_KIND_AT);
}

inline int TextLayout(const unsigned char* Desc)
{
    return imexrec::GetI16(Desc, IMEXNET_TEXTFORMAT_AT);
}

inline std::string RowDelimiter(const unsigned char* Desc)
{
    return imexrec::GetText(Desc, IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT);
}

// Without a column separator the columns are fixed.
inline bool IsFixedColumns(const unsigned char* Desc)
{
    return Desc[IMEXNET_ROWDELIM_AT] == 0;
}

// The decimal separator of the file; an empty one is ".".
inline std::string DecimalSeparator(const unsigned char* Desc)
{
    std::string sep = imexrec::GetText(Desc, IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT);
    return sep.empty() ? "." : sep;
}

inline std::string StringDelimiter(const unsigned char* Desc)
{
    return imexrec::GetText(Desc, IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT);
}

} // namespace imexdesc
