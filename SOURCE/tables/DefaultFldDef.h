// Default field definitions and static field records: a definition is a
// field description with a long text and two catalogue references; a
// static record is the compiled-in description of a field the program
// relies on. Also the conversion of a definition into a description and the
// copy and merge of static record lists.
#pragma once

#include "SOURCE/tables/OneObjFld.h"

#include <cstdint>
#include <string>
#include <vector>

// FLD option bits of a description's Flags.
inline constexpr uint32_t FLDDATESTAMP = 0x1801;
inline constexpr uint32_t FLDREADONLY = 0x2;
inline constexpr uint32_t FLDCALCIN = 0x4;
inline constexpr uint32_t FLDCALCOUT = 0x8;
inline constexpr uint32_t FLDCALCANY = 0x10;
inline constexpr uint32_t FLDABSVAL = 0x20;
inline constexpr uint32_t FLDSHOWDB = 0x40;
inline constexpr uint32_t FLDSHOWGRAF = 0x80;
inline constexpr uint32_t FLDREQUIRED = 0x100;
inline constexpr uint32_t FLDDATETIMEFMT = 0x400;
inline constexpr uint32_t FLDNOCARRYON = 0x4000;
inline constexpr uint32_t FLDREQUIRED_1_POL = 0x10000;
inline constexpr uint32_t FLDREQUIRED_2_POL = 0x20000;
inline constexpr uint32_t FLDREQUIRED_ON2POL = 0x40000;

// One default field definition. Lists of definitions end with an entry
// whose name is empty.
struct CDefaultFldDef : OneObjFld {
    CFldRef* GlobalRef1 = nullptr; // catalogue entry resolved with the field, or null
    std::string LongText;          // long description; empty = none
    CFldRef* GlobalRef2 = nullptr; // second catalogue entry, or null
};

// A list of definitions as an element type holds it: the definitions and
// the empty end entry.
using CDefaultFldDefList = std::vector<CDefaultFldDef>;

// The compiled-in description of a field. A record with a null name ends
// a list.
struct StaticFldDesc {
    CFldRef* GlobalRef1 = nullptr;
    int32_t OldNo = 0;      // number in old file versions (low byte used)
    const char* Name = nullptr;
    uint32_t Flags = 0;     // low 4 bits: the cache type
    const char* ZeroText = nullptr;
    CFldRef* GlobalRef2 = nullptr;

    uint8_t CacheTyp() const { return uint8_t(Flags & 0xF); }
};

// The description part of a definition with the members that follow from
// its option bits: DateStamp, Editable, CalcMode (the highest of the
// calculation bits), AbsVal, ShowDB and ShowGraf.
OneObjFld DefToFldDesc(const CDefaultFldDef& Def);
// The same conversion applied to a definition in place.
void ConvertFldDef(CDefaultFldDef& Def);

// A definition made from a static record: the name (also as description
// text), ZeroText, cache type and old number, origin 0x01; the full form
// also takes over both catalogue references.
CDefaultFldDef FldDefFromStatic(const StaticFldDesc& Rec, int Full);
// Takes over the catalogue references, cache type, ZeroText and old number
// of a static record.
void TakeStaticValues(CDefaultFldDef& Def, const StaticFldDesc& Rec);

// Number of records before the one with a null name (0 for a null list).
int CountStaticFldDescs(const StaticFldDesc* List);
// A copy of the list with its null end record; empty for a null list.
std::vector<StaticFldDesc> CopyStaticFldDescs(const StaticFldDesc* List);
// The records of First, then those of Second whose name (without regard to
// case) is not present yet, then the null record. A present record takes
// over the second's first reference as its second one and its cache type
// when set; conflicts are reported and the merge goes on.
std::vector<StaticFldDesc> MergeStaticFldDescs(const StaticFldDesc* First, const StaticFldDesc* Second);
