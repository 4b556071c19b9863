// Element type descriptions and the element type table: one CElementDesc
// per element type, registered in the element manager gElementMngr at its
// manager index (1 .. Count; slot 0 holds the DEFAULT field definitions and
// the static records that apply to every type). So far the members that the
// base services and the table storage read: ID tag, type flags, access
// flags, graphic-objects flag, static field records, default field
// definitions, the related (result) type, the field map and the group
// names of the field lists. Building the built-in types comes with the type
// builders.
#pragma once

#include "SOURCE/tables/DefaultFldDef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFldMap;

// Access modes (bits) of an element type.
inline constexpr uint32_t OBJ_ACCESS_CREATE = 1;
inline constexpr uint32_t OBJ_ACCESS_DATA = 2;
inline constexpr uint32_t OBJ_ACCESS_GRAPHICS = 4;

inline constexpr int MAXFLDLISTGROUPCOUNT = 24;
inline constexpr int MAXELEMENTDESCS = 128;

class CElementDesc {
public:
    CElementDesc();
    // A type with its ID tag, type flags, class code of its graphic objects
    // (0: a table without objects) and static field records (copied). The
    // field map is made for the kinds given by the flags 0x1000, 0x2000 and
    // 0x4000 (the last one that applies wins), else kind 0.
    CElementDesc(const char* IDTag, uint32_t Flags, uint16_t TypeCode, const StaticFldDesc* StaticFldDescs);
    ~CElementDesc();
    CElementDesc(const CElementDesc&) = delete;
    CElementDesc& operator=(const CElementDesc&) = delete;

    const char* IDTag() const { return mIDTag; }
    uint32_t Flags() const { return mFlags; }
    int HasObjects() const { return mHasObjects; }

    // The static field records, ended by a record with a null name; null
    // when the type has none.
    const StaticFldDesc* StaticFldDescs() const;
    // Merges a further list into the type's static records.
    void AddStaticFldDescs(const StaticFldDesc* StaticFldDescs2);

    // The default field definitions, ended by an entry with an empty name;
    // null when the type has none.
    CDefaultFldDef* DefaultFldDefs();
    CDefaultFldDefList& DefaultFldDefList() { return mDefaultFldDefs; }
    // Takes over a list (the empty end entry is added when missing); an
    // empty list drops the definitions.
    void SetDefaultFldDefs(CDefaultFldDefList List);

    // The type whose field definitions (and results) this type takes over; 0 none.
    int16_t mResultMngr = 0;
    // What may be done with the type's objects (OBJ_ACCESS_ bits).
    uint32_t mAccessFlags = OBJ_ACCESS_CREATE | OBJ_ACCESS_DATA | OBJ_ACCESS_GRAPHICS;

    // The type's field map; null when it has none.
    CFldMap* FldMap() { return mFldMap.get(); }
    // A copy of the field map for the caller to own.
    std::unique_ptr<CFldMap> CopyFldMap() const;

    // Stores " [ %s ]" around the name as field-list group Index.
    void SetGroupName(int Index, const char* Name);
    // The stored group name; empty when not set.
    const char* GroupName(int Index) const;

private:
    char mIDTag[16] = {};
    uint32_t mFlags = 0;
    uint16_t mTypeCode = 0;
    int32_t mHasObjects = 0;
    std::unique_ptr<CFldMap> mFldMap;
    std::vector<StaticFldDesc> mStaticFldDescs;
    CDefaultFldDefList mDefaultFldDefs;
    std::unique_ptr<std::array<std::string, MAXFLDLISTGROUPCOUNT>> mGroupNames;
};

class CElementMngr {
public:
    // An empty table; the type builders add the descriptions in their order.
    CElementMngr() = default;

    // 1 when slot i holds a description.
    int HasDesc(int i) const;
    // Description i; a bad index or an empty slot is an internal error and
    // gives the empty fallback description.
    CElementDesc* Get(int i);
    // The number of the last element type.
    int Count() const { return mCount - 1; }
    // Registers Desc at Pos (-1: the next free slot); gives 0.
    int Add(int Pos, std::unique_ptr<CElementDesc> Desc);

private:
    std::array<std::unique_ptr<CElementDesc>, MAXELEMENTDESCS> mDescs;
    int32_t mCount = 0;
};

// The element type table; null before it is built.
extern CElementMngr* gElementMngr;

// The description of a type; the fallback description for a bad type.
CElementDesc* GetElementDesc(int Typ);
// The first type 1 .. Count whose ID tag equals IDTag exactly; 0 when none
// (traced unless the text is blank).
uint16_t GetMngrIndex(const char* IDTag);
