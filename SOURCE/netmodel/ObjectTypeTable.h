// The values of the built-in object types (manager indices 0 .. 103) as
// data: identity, file, names, class, flags, input modes, field-map
// entries, result tables, parents and connection rules. Read by the
// element manager's constructor (ObjectTypes.cpp).
#pragma once

#include <cstdint>
#include <span>

namespace objtypes {

enum class Ctor : uint8_t {
    Table, // table-only constructor
    Full,  // full constructor
    Point, // point server without file (full constructor)
    Gis,   // the GIS builder
};

enum class Tmpl : uint8_t {
    None,  // no template table
    New,   // the builder makes one
    Built, // the descriptor makes one (type flag 0x10000)
};

struct TypeRow {
    int Typ;
    Ctor Kind;
    const char* IDTag; // null: none
    const char* ShortTag;
    char Letter;
    const char* Ext; // null: no file descriptor
    const char* Master;
    uint32_t FileFlags;
    int32_t MngrNo;
    int Text1, Text2, Text3;
    uint16_t TypeCode;
    int32_t Level;
    int32_t Layers;
    uint32_t Flags;
    Tmpl Template;
};

enum class ModeClass : uint8_t { Input, KDep, Str, StrKni, SDep, Rect, Poly };

struct ModeRow {
    int Typ;
    ModeClass Class;
    int Values[8];
    int ElectricIcon, ElectricCursor, GasIcon, GasCursor;
    int SetMngr; // 0: the mode enters its own number
};

// Modes the descriptor makes itself (type flag 0x20000): second cursor and
// a menu command set afterwards (0: none).
struct AutoModeRow {
    int Typ;
    int Cursor;
    int MenuCmd;
};

struct FldMapRow {
    int Typ;
    int Kind;
    int Entry;
    const char* Name;
};

struct ResultRow {
    int Typ;
    int16_t ResultOf;
    const char* ArchiveCode;
};

struct ParentRow {
    int Typ;
    int Parent;
    int Value;
};

struct LinkRuleRow {
    int Typ;
    int16_t NodeMngr;
    bool Inverted;
    int Parallel[3];
    int StartExcl[2];
    int EndExcl[2];
};

std::span<const TypeRow> TypeRows();
std::span<const ModeRow> ModeRows();
std::span<const AutoModeRow> AutoModeRows();
std::span<const FldMapRow> FldMapRows();
std::span<const ResultRow> ResultRows();
std::span<const ParentRow> ParentRows();
std::span<const LinkRuleRow> LinkRuleRows();

} // namespace objtypes
