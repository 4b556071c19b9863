// The option variable table: every option variable that the configuration
// files keep, in the fixed order of the files, with its size, default text,
// printf format, the step of the option dialogs' up/down controls and its
// attribute bits. The configuration files store the variables by their
// position in this table, so entries are only ever appended, and a width
// changes only with a new file version.
//
// Each entry is bound to its typed member, never to a raw address: the
// binding names the member's type (integer of 1, 2 or 4 bytes, float,
// double, a text or byte block, a block of 32-bit integers, a rectangle, a
// field reference, a font or a file reference). Building the table
// checks at compile time that every entry's size and format fit the member
// it names.
#pragma once

#include "SOURCE/shell/OptionVars.h"
#include "platform/os/LogFont.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

// Attribute bits of an entry that the configuration files read.
inline constexpr int32_t VARF_FONT = 0x1;        // a LOGFONTA, stored in its packed 50-byte form
inline constexpr int32_t VARF_FILESPEC = 0x2;    // a file reference, old stored form 138 bytes
inline constexpr int32_t VARF_WORKOPTION = 0x100; // read with the work options, else a display option
inline constexpr int32_t VARF_USERSTATE = 0x200; // not taken from a file read with a part selection
inline constexpr int32_t VARF_WRITEONLY = 0x1000; // written, never read back
// Control kinds of the option dialogs.
inline constexpr int32_t VARF_FLDNOLIST = 0x0c;   // a list of field numbers (0x4 or 0x8)
inline constexpr int32_t VARF_FLDNAMELIST = 0x30; // a list of field names (0x10 or 0x20)
inline constexpr int32_t VARF_COLOR = 0x40;       // a colour choice
inline constexpr int32_t VARF_NOCTL = 0x80;       // no text control
inline constexpr int32_t VARF_MARKFIELDS = 0x400; // chooses the element type whose fields the lists offer
inline constexpr int32_t VARF_SEARCHTEXT = 0x2000;

// Sizes that the entries of fonts and file references give: the widths
// of their stored forms, not of the records in memory.
inline constexpr int32_t LOGFONT_STORED_SIZE = 50;
inline constexpr int32_t FILESPEC_OLD_STORED_SIZE = 138;

// The typed variable of an entry; monostate only in the terminating entry.
using OptVarRef = std::variant<std::monostate, uint8_t*, int16_t*, int32_t*, float*, double*, std::span<char>,
                               std::span<int32_t>, std::span<char[RECENTFILEPATHSIZE]>, KitRct*, CFldRef*,
                               LOGFONTA*, FileSpec*>;

struct VarSaveEntry {
    const char* Name = nullptr;    // "gOptn.BackUp", "PlotTyp"
    OptVarRef Address;             // the variable
    int32_t Size = 0;              // its size in bytes (fonts 50, file references 138)
    const char* Default = nullptr; // default text, null for none
    const char* Format = nullptr;  // printf format, null for none (an integer)
    float Step = 0.0f;             // step of the up/down controls
    int32_t Flags = 0;             // VARF_* bits
};

// The kind of a variable by its format: no format counts as "%d".
enum class OptVarKind { Long, Int, Double, Float, Text, Hex, Unknown };

constexpr bool FormatEndsWith(const char* format, const char* tail)
{
    std::size_t n = 0;
    std::size_t t = 0;
    while (format[n] != '\0') {
        ++n;
    }
    while (tail[t] != '\0') {
        ++t;
    }
    if (t > n) {
        return false;
    }
    for (std::size_t i = 0; i < t; ++i) {
        if (format[n - t + i] != tail[i]) {
            return false;
        }
    }
    return true;
}

constexpr OptVarKind KindOfFormat(const char* format)
{
    if (format == nullptr) {
        return OptVarKind::Int;
    }
    if (FormatEndsWith(format, "ld")) {
        return OptVarKind::Long;
    }
    if (FormatEndsWith(format, "d")) {
        return OptVarKind::Int;
    }
    if (FormatEndsWith(format, "lf")) {
        return OptVarKind::Double;
    }
    if (FormatEndsWith(format, "f")) {
        return OptVarKind::Float;
    }
    if (FormatEndsWith(format, "s")) {
        return OptVarKind::Text;
    }
    if (FormatEndsWith(format, "x")) {
        return OptVarKind::Hex;
    }
    return OptVarKind::Unknown;
}

inline constexpr int VARSAVEMAP_COUNT = 724;
// The table, ended by an entry whose name is null and whose variable is
// none.
extern const VarSaveEntry VarSaveMap[VARSAVEMAP_COUNT + 1];

// The number of entries before the terminating one.
int VarSaveMapCount();
// The entry of a variable by its name (the first one when the name occurs
// more than once); -1 when no entry has it.
int FindVarSaveEntry(const char* name);

// The configuration file version "B.1", the current one.
inline constexpr int32_t KNF_VERSION_CURRENT = 1801;
// The width of an entry in a configuration file of the given version
// number: its size, but 2 for a 4-byte integer with a format ending in "d"
// (not "ld") or without a format, and 34 for the four filter strings of the
// table editor in files older than "B.1".
int32_t StoredVarSize(const VarSaveEntry& entry, int32_t version);
// The entry is stored as a little-endian number (2 to 8 bytes, not a text
// or byte block).
bool StoredVarIsNumeric(const VarSaveEntry& entry, int32_t version);

// Gives every option variable its start value: each entry with a default
// text takes it (entries without one keep their value), the plotter pens
// get their colours, the recent-file paths are cleared, the three fonts
// of the set-up record get the standard font, every automatic test is
// selected and the extract definition's fields are cleared. Called once at
// start, before any configuration file is read.
void InitOptionVariables();
