// The field-list definitions of an element type (CObjectFldListDef): one
// entry per column of the type's tables, data and calculated columns
// alike, each with its description, its calculation and its format in the
// master files of the network kinds (media) that have it. The list is kept
// in the object and field definitions file, nested in its object
// definition, and also serves as a table-structure object: it reads the
// structure of a DBF file, widens the identifying columns to what the
// network needs, and writes the file again with its structure, keeping
// every record.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"
#include "SOURCE/tables/ExtractDef.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class CFldMap;
class CKyxDbObj;

// Bytes of one entry in the object and field definitions file.
inline constexpr int kObjFldDefSize = 528;
// Kind letters of one entry (and of the list), terminator included.
inline constexpr int kFldKindLetters = 24;

// State bits of a column (OneObjFld::Origin).
inline constexpr uint8_t FLDSTATE_STANDARD = 0x01;  // defined by the program's field definitions
inline constexpr uint8_t FLDSTATE_LOCKED = 0x02;    // name and column kind locked
inline constexpr uint8_t FLDSTATE_VIRTUAL = 0x04 | 0x08 | 0x40; // scene, cross-referenced or pseudo column
inline constexpr uint8_t FLDSTATE_CALC = 0x10;      // calculated column, never in a DBF file
inline constexpr uint8_t FLDSTATE_FREEFORMAT = 0x80; // user-defined or user-modified format

// One column. Def.Desc is the column's description, Def.Op and Def.CombOp
// its calculation (empty for data columns). The Carried members hold bytes
// of the stored record that the program keeps without reading them.
struct ObjFldDef {
    ExtractDef Def;
    std::array<uint8_t, 5> Carried103{};     // behind the title
    uint8_t Carried117 = 0;                   // behind the range-check flag
    uint8_t Carried127 = 0;                   // behind the state bits
    std::array<uint8_t, 4> Carried130{};     // behind the scenario flags
    uint8_t Carried135 = 0;                   // behind the display decimals
    std::array<int32_t, 2> StdValues{};      // two values of the standard definition
    // Kind letters of the master files that have the column, and its
    // length and decimals in each of them (same position as the letter).
    char Kinds[kFldKindLetters] = {};
    std::array<int16_t, kFldKindLetters> KindLen{};
    std::array<int16_t, kFldKindLetters> KindDec{};

    const char* Name() const { return Def.Desc.Ref.Name(); }
    bool IsCalc() const { return (Def.Desc.Origin & FLDSTATE_CALC) != 0; }
};

// The stored form of an entry: kObjFldDefSize bytes, little-endian, field by
// field at the offsets of the definitions file.
void StoreObjFldDef(const ObjFldDef& Def, std::span<uint8_t, kObjFldDefSize> Bytes);
// Reads an entry from its stored form; every value is taken as stored
// (names longer than 30 characters are cut).
void LoadObjFldDef(std::span<const uint8_t, kObjFldDefSize> Bytes, ObjFldDef& Def);

// The list is a list-and-edit list of stored entries: the records held by
// the list framework are the entries in their stored form, and every read
// or change goes through Fld and SetFld. Entries have no names (Name is an
// internal error); lines show the column's title and format. The dialog's
// column controls come with the field-list editor; until then the
// framework's list-and-edit behaviour serves.
class CObjectFldListDef : public CStructListAndEditDlg {
public:
    // An empty list of the given name without an owning object definition
    // and without kinds: entry names of 32 bytes, 528-byte records, no
    // nested lists or element dialog, unsorted, unique names, an editor.
    explicit CObjectFldListDef(const char* Name);
    // A copy holds copies of the entries, the kinds and the owner.
    CObjectFldListDef(const CObjectFldListDef& Other);
    CObjectFldListDef& operator=(const CObjectFldListDef& Other);

    // Entry No as a column definition; none for a bad number (reported).
    std::optional<ObjFldDef> Fld(int No) const;
    // Stores Def as entry No; 0, or -1 for a bad number (reported).
    int SetFld(int No, const ObjFldDef& Def);

    // The element type of the owning object definition (0: a definition
    // that has no type yet). A list without owner has none.
    void SetParentDef(int CurMngrIndex) { mParentMngrIndex = CurMngrIndex; }
    bool HasParentDef() const { return mParentMngrIndex.has_value(); }

    // The entry whose name equals Name exactly, skipping entry Except; -1
    // when none. With Warn, a found name is shown as already used (text
    // 2607). A null Name is an assertion and gives -1.
    int FindFld(const char* Name, int Except, int Warn) const;
    // The template table of the owning definition's element type; null
    // without owner, for type 0 or a type without template table.
    CKyxDbObj* GetDB() const;

    // Merges the structure of the DBF file Path into the list; Kind (a
    // one-letter text or null) is the kind letter of that file. The file
    // decides the columns, their order and their types, except that a text
    // column of a list with kind letters stays text, and a column's length
    // and decimals never shrink below what the list had. 0 or -1.
    int ReadMasterStruct(const char* Path, const char* Kind);
    // Writes the list's data columns (of kind letter Kind; null for all)
    // as the structure of the DBF file Path. SourcePath, when given, is
    // copied to Path first if Path is missing. A missing file is created
    // empty; an existing one is rewritten with the new structure keeping
    // its records. 0, or -1 when nothing was written (also when the
    // existing file already has that structure).
    int CreateMasterFile(const char* Path, const char* Kind, const char* SourcePath);
    // Raises the length of the identifying columns of FldMap to IdLength
    // (the object-ID and client-ID columns) and NameLength (the start- and
    // end-node name columns); the number of entries widened.
    int WidenIdAndNameFlds(CFldMap* FldMap, int IdLength, int NameLength);

    // Reads (Write 0) or writes the list in the definitions file: a 16-bit
    // count, then the entries; when reading, StoredSize is the stored entry
    // size (the smaller of it and kObjFldDefSize is taken, the rest of each
    // entry skipped, a shorter one zero-filled) and Version the file's
    // version. Entries are kept as stored, so a file reads and writes back
    // byte for byte. 0 or -1 (a read error keeps the entries read whole).
    [[nodiscard]] int ReadWrite(int Write, std::FILE* File, int32_t Version, int StoredSize);
    // The list block of the configuration files stays the framework's.
    using CStructListAndEditDlg::ReadWrite;

    // Entries have no names: the internal error "No Name()" and "".
    const char* Name(int No) override;
    // "NN: title", then " (Calc)" for a calculated column, else the type
    // letter, length and decimals: "01: Name (C 10.0)".
    char* LineText(char* Buffer, int No) override;
    // A new entry is a one-character text column of the given name, editable
    // and present in the list's kinds. 0, or -1 for a bad entry.
    int InitEntry(int No, const char* NewName) override;
    // The filter matches the title, else the column name, ignoring case;
    // an empty filter matches every entry.
    int IsFilteredOut(int No) override;

    // Appends a data column; its index, or -1 when the name is used.
    int AddFld(const char* Desc, const char* Column, char Type, int Width, int Dec);
    // Adds the entries of Other whose names the list lacks; how many.
    int MergeFlds(const CObjectFldListDef& Other);
    // The letters of the media whose master files the list is written to
    // ("*": all).
    const char* Media() const { return mMedia.c_str(); }
    // The text is moved in as a new string: assigning it in place makes
    // GCC 12 warn of an overlap that cannot occur.
    void SetMedia(const char* Media) { mMedia = std::string(Media ? Media : ""); }
    // The owner's element type (0: none yet).
    void SetParent(int CurMngrIndex) { SetParentDef(CurMngrIndex); }
    // Re-reads the list from the master files of all media, writes it into
    // them, and builds the owner's template-table field descriptions: not
    // available yet (logged, -1).
    int ReadFromMasters();
    [[nodiscard]] int WriteToMasters();
    int InstallFldDescs();
    // The field-list editor: not available yet (logged); the last dialog
    // result becomes 2 (Cancel), which is returned.
    int EditDlog();

private:
    // The stored record of entry No; null for a bad number (reported).
    const unsigned char* Rec(int No) const;
    // The column name stored in entry No (at most 30 characters).
    std::string_view StoredName(int No) const;
    // Appends a zeroed entry; its index, or -1 when the list is full.
    int InsertEntry();
    // Moves entry From to position To (clamped to the list), the entries
    // between shifting by one.
    void MoveEntryTo(int From, int To);
    int MergeColumn(CKyxDbObj& Table, int16_t No, const char* Path, const char* Kind);

    std::optional<int> mParentMngrIndex;
    std::string mMedia;
};
