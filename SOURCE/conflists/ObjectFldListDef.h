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
#include "SOURCE/tables/DefaultFldDef.h"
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

struct CObjectDef;

// Element types the list treats apart (the owning definition's type).
inline constexpr int FLDLIST_NEWTYPE = 0;    // a new definition without type
inline constexpr int FLDLIST_NETPARAMS = 12; // the general network parameters
inline constexpr int FLDLIST_DBFFILE = 17;   // the structure of an arbitrary DBF file
inline constexpr int FLDLIST_NOMASTERS = 76; // a type without master files of its own
// File flag of a type whose master file is kept in the configuration
// directory.
inline constexpr uint32_t FILE_CONFIGMASTER = 0x10000000;

// The list is a list-and-edit list of stored entries: the records held by
// the list framework are the entries in their stored form, and every read
// or change goes through Fld and SetFld. Entries have no names (Name is an
// internal error); lines show the column's title and format. Its dialog
// (resource 140) edits the columns of one element type, or with most
// controls hidden the structure of one DBF file.
class CObjectFldListDef : public CStructListAndEditDlg {
public:
    // An empty list of the given name without an owning object definition
    // and without kinds: entry names of 32 bytes, 528-byte records, no
    // nested lists or element dialog, unsorted, unique names, an editor.
    explicit CObjectFldListDef(const char* Name);
    // A copy holds copies of the entries, the kinds and the owner's type;
    // the owning definition itself is set again by whoever owns the copy.
    CObjectFldListDef(const CObjectFldListDef& Other);
    CObjectFldListDef& operator=(const CObjectFldListDef& Other);

    // Entry No as a column definition; none for a bad number (reported).
    std::optional<ObjFldDef> Fld(int No) const;
    // Stores Def as entry No; 0, or -1 for a bad number (reported).
    int SetFld(int No, const ObjFldDef& Def);

    // The owning object definition: its element type, master file name,
    // changed flag and coordinate-columns flag. The list only observes it;
    // the owner sets it again before each use.
    void SetParentDef(CObjectDef* Def);
    // An owner that is only an element type (0: a definition that has no
    // type yet, FLDLIST_DBFFILE: a DBF file's structure).
    void SetParentDef(int CurMngrIndex);
    CObjectDef* ParentDef() const { return mParentDef; }
    bool HasParentDef() const { return mParentMngrIndex.has_value(); }
    int ParentType() const { return mParentMngrIndex.value_or(0); }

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
    // Rebuilds the kind letters of the list and of every entry from the
    // master files of the owner's type that exist (every medium, then the
    // kind-independent one), and raises each entry's format to the largest
    // it has in a master file. 0, or -1 without owner or type.
    int ReadAllMasterStructs();
    // Writes the master file of every kind of the list. Every file is
    // tried; 0, or -1 when one or more failed (each reported with text
    // 2416 and its path) or the list has no owner or type.
    [[nodiscard]] int CreateAllMasterFiles();
    // Merges another list of the same type: new columns are added as
    // user-defined columns of the current medium, known ones are widened
    // to the other's format (never LASTMODI or a date column) and get the
    // current medium's letter. The number of changes.
    int MergeFldList(const CObjectFldListDef& Other);
    // Gives the template table of the owner's type the list's column
    // descriptions and calculated columns. 0, or -1 when they cannot be
    // handed over; nothing to do without entries or template table.
    int UpdateDBDesc();
    // True when an entry is no standard column of the program.
    bool HasUserDefinedFlds() const;
    // Raises the length of the identifying columns of FldMap to IdLength
    // (the object-ID and client-ID columns) and NameLength (the start- and
    // end-node name columns); the number of entries widened.
    int WidenIdAndNameFlds(CFldMap* FldMap, int IdLength, int NameLength);

    // Reads (Write 0) or writes the list in the definitions file: a 16-bit
    // count, then the entries; when reading, StoredSize is the stored entry
    // size (the smaller of it and kObjFldDefSize is taken, the rest of each
    // entry skipped, a shorter one zero-filled) and Version the file's
    // version, from which older layouts are converted. 0 or -1 (a read
    // error keeps the entries read whole).
    [[nodiscard]] int ReadWrite(int Write, std::FILE* File, int32_t Version, int StoredSize);
    // The list block of the configuration files stays the framework's.
    using CStructArrDlg::ReadWrite;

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

    // Appends a data column through a new entry (editable, the list's
    // kinds) with the given title, name, type, length and decimals; its
    // index, or -1 when the name is used or no entry can be appended.
    int AddFld(const char* Desc, const char* Column, char Type, int Width, int Dec);
    // Appends the first quality column NameFormat ("QUALI%d", "QUALM%d")
    // with a number from 2 on that is free: N 12.4, the column flags
    // Flags, titled by text TitleTextNo with the number, user-defined. 1,
    // 0 when the numbers up to 63 are used, -1 when no entry can be added.
    int AddIndexedFld(const char* NameFormat, int TitleTextNo, uint32_t Flags);
    // The choice of a standard column not yet in the list: its index
    // among the general standard definitions, CHOOSE_QUALI or
    // CHOOSE_QUALM for the quality columns of node lists, -1 when
    // cancelled.
    int ChooseDefaultFld();
    static constexpr int CHOOSE_QUALI = 4097;
    static constexpr int CHOOSE_QUALM = 4098;
    // The properties dialog of the owning definition; 1 when cancelled.
    int EditObjectProperties();
    // 1 when the user stops at a column whose type disagrees with the
    // standard definitions (of all types, then of type Typ), else 0.
    int CheckFldTypeAgainstDefaults(int Typ, int LineNo, const ObjFldDef& Entry);

    // The letters of the media whose master files the list is written to
    // ("*": the kind-independent one).
    const char* Media() const { return mMedia.c_str(); }
    // The text is moved in as a new string: assigning it in place makes
    // GCC 12 warn of an overlap that cannot occur.
    void SetMedia(const char* Media) { mMedia = std::string(Media ? Media : ""); }
    // The field-list dialog (140) on this list; the dialog's result (1 OK).
    // Title is the window title of a DBF file's structure.
    int EditDlog(const char* Title = nullptr);

    // The dialog's operations over the list-and-edit framework.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    void UpdateButtons(WINDOW Win, int No) override;
    // Validates the shown entry: 0, or -1 with its message shown.
    int StoreEntry(WINDOW Win, int No) override;
    int DlogToEntry(WINDOW Win, int No, char* Message) override;
    int EntryToDlog(WINDOW Win, int No) override;
    int ArrEditDlogNo(int No) override;

    // The calculated-column dialog (141) of entry No: 1 when its formula
    // was taken over, 0 when cancelled, -1 when it cannot run.
    int EditCalcFld(WINDOW Win, int No);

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
    int MergeOneFld(const ObjFldDef& E, char Medium);
    void MoveCalcFldsToEnd();
    void OnCreate(WINDOW Win);
    void OnStandardFld(WINDOW Win);
    void OnKinds(WINDOW Win);
    void OnFormula(WINDOW Win);
    void OnTitleChanged(WINDOW Win);
    bool OnControl(WINDOW Win, int Id);
    void ShowInfoText(WINDOW Win, int No);

    std::optional<int> mParentMngrIndex;
    CObjectDef* mParentDef = nullptr;
    std::string mMedia;
    std::string mDlogTitle;
};

// The calculated-column dialog while it is open, else NULL_WIN.
WINDOW CalcFldDlgWin();

// Copies the standard definition Def into Entry's description the way a
// taken-over standard column gets it: the column flags become the option
// bytes.
void TakeStandardFldDef(ObjFldDef& Entry, const CDefaultFldDef& Def);
