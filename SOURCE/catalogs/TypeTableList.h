// The catalogue tables (pipe types, pump types, consumption profiles,
// cables, layers ...): the list gTypeTableList of the nineteen table
// definitions, by catalogue table index 0 .. 18. Each definition knows its
// files, key and name fields, its match rules (which element field holds a
// catalogue key) and its dependent fields (which element fields take which
// catalogue fields, and when), and copies catalogue values into element
// records through them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "SOURCE/catalogs/SortDBF.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/KitTypes.h"

class CBinFile;
class CDbObj;
class CDbfDlog;
class CEditListProposals;
class CListStrBuilder;
class CFldRef;
class CGraficObjwDB;

inline constexpr int TABLELISTCOUNT = 19;
// Capacity of the match rules and dependent fields of one table; the last
// entry of each array is never used.
inline constexpr int MAXMATCHES = 10;
inline constexpr int MAXDEPFIELDS = 32;
// The element type of a match rule that stands for every type.
inline constexpr int16_t kAnyMatchTyp = 9999;
// Catalogue flag: the list of keys begins with an empty line (no key).
inline constexpr uint32_t TT_EMPTYLINE = 0x1000000;
// The table's lists are sorted and filterable (switched in dialog 187).
inline constexpr uint32_t TT_SORTED = 0x10000;
// The table is not listed among the catalogue files.
inline constexpr uint32_t TT_NOTLISTED = 0x2000000;
// The table editor offers no selection list from this table.
inline constexpr uint32_t TT_NOSELLIST = 0x4000000;
// The table takes part in the search by tag field.
inline constexpr uint32_t TT_TAGSEARCH = 0x18000000;
// Keys shown by the table editor are translated into names.
inline constexpr uint32_t TT_KEYTONAME = 0x20000000;

// Where an element type keeps the key of a catalogue entry: a field by
// column name (mRef) or an entry of the type's field map.
struct TypeTableMatchRule {
    int16_t Typ = 0; // element-manager index; kAnyMatchTyp for every type
    CFldRef* mRef = nullptr;
    int32_t mFldMapIdx = -1;
};

// Which element field takes which catalogue field, and when: mode 0
// always, 1 never, 2 only while the element's value is empty.
struct TypeTableDepFld {
    int16_t Typ = 0; // element-manager index; 0 for every type
    int16_t mListFldNo = 0;
    CFldRef* mRef = nullptr;
    int32_t mFldMapIdx = -1;
    int32_t mMode = 0;
};

// Keys of catalogue records (trimmed) with their record numbers.
using TypeTableKeyHash = std::unordered_map<std::string, int32_t>;

class CTypeTableDef {
public:
    // The definition's own attribute bits; the lower 24 go to its dialog.
    static constexpr uint32_t ATTRMASK = 0xFF000000;

    // An ID tag of 16 characters or more is refused with an internal error:
    // the tag stays empty, so no stored record and no lookup finds it.
    CTypeTableDef(const char* IDTag, int32_t TitleTextNo, int16_t MngrIndex, const char* FileName, char TypeLetter,
                  const char* FileExt, int16_t IDFld, int16_t NameFld, int32_t EditDlgResID, uint32_t Attribs,
                  int32_t SelectDlgResID = 0);
    virtual ~CTypeTableDef();
    CTypeTableDef(const CTypeTableDef&) = delete;
    CTypeTableDef& operator=(const CTypeTableDef&) = delete;

    // Registration: a rule or field beyond the capacity is an assertion
    // and is not added.
    void AddMatch(int16_t Typ, int32_t FldMapIdx);
    void AddMatch(int16_t Typ, CFldRef* Ref);
    void AddDepFld(int16_t ListFldNo, int16_t Typ, int32_t FldMapIdx, int32_t Mode);
    void AddDepFld(int16_t ListFldNo, int16_t Typ, CFldRef* Ref, int32_t Mode);
    // A field reference by column name with its default number, kept by the
    // definition for its rules; the pointer stays valid for its lifetime.
    CFldRef* OwnRef(const char* Name, int16_t DefaultNo);
    // Built-in entries ("key\tname", null-terminated; not owned).
    void SetBuiltInNames(const char* const* Names) { mBuiltInNames = Names; }
    // Built-in entry i copied into Buf (256 bytes); null when there is none.
    char* GetBuiltInName(int i, char* Buf) const;

    virtual int FirstOldEbene() { return 0; }
    virtual int LastOldEbene() { return -1; }
    // The tag field of element type Typ (only rules of exactly that type,
    // only while the table serves the open network's medium) into MyRef;
    // 1 for the first such rule, 0 when there is none.
    virtual int HasMatch(int16_t Typ, CFldRef& MyRef);
    // 1 when field FldNo of element type Typ holds this table's key (rules
    // of Typ and of every type).
    virtual int IsTagFld(int16_t Typ, int16_t FldNo);
    // Fills the dependent fields of element record ElemRec from the entry
    // with this key: FillDepFlds' result, 0 when no entry has it.
    virtual int MatchByKey(int16_t Typ, int32_t ElemRec, const char* Key);
    // Copies the dependent fields of catalogue record CatRec into record
    // ElemRec of Typ's table, or into the dialog's value controls when
    // CtlRefs is given: 1 done, 0 nothing to copy or record unreadable (a
    // negative CatRec, a built-in entry, copies nothing), -1 on an internal
    // error or a failed write.
    virtual int FillDepFlds(int16_t Typ, int32_t ElemRec, int32_t CatRec, int WriteTag, WINDOW DlgWin,
                            CFldRef** CtlRefs, int CtlBase);
    // The catalogue list ListCtl of the input palette: on E_CREATE the
    // sorted view of the table fills it (nothing when the file does not
    // exist or does not open) with the current entry selected; on
    // E_DESTROY the view goes; on E_CREATE, a control event of ListCtl and
    // one of OK (control 1) the selected record's key becomes the current
    // entry (empty without a record). Flag is not read. 0.
    virtual int PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int Flag);
    // Lets the user choose an entry for tag field FldNo of Typ: the
    // selection dialog preselects Value and gives the chosen key back in
    // it (Value holds 256 bytes; unchanged after Cancel). 0; -1 when the
    // field is no tag field of this table.
    virtual int ChooseValue(int16_t Typ, int16_t FldNo, char* Value);
    // The order of the sorted view, null for the view's own order.
    virtual const CSortDBF::Compare* GetSortCompare() { return nullptr; }
    // The builder of the list texts, null for the view's own texts.
    virtual CListStrBuilder* GetListStrBuilder() { return nullptr; }

    // The catalogue's keys, one list-box line each, in record order; 0 or
    // -1 with a trace line when the table cannot be read.
    virtual int ListKeys(std::vector<std::string>& Keys);
    // Copies the dependent fields of catalogue record RecNo (from 0) into
    // the object's current record (FillDepFlds without positioning): 0, or
    // -1 with a trace line when the table cannot be read or lacks the
    // record; filling a dialog's controls is refused with -1.
    virtual int CopyToObj(int RecNo, CGraficObjwDB* Obj, WINDOW Dlg);
    // Copies the dependent fields of the current entry into the new record
    // of Obj: 0 when there is no current entry (nothing to copy); -1 with a
    // trace line when the entry is not in the table; else as CopyToObj.
    int CopyCurEntry(CGraficObjwDB* Obj);

    // The element field of dependent field i for Typ (outTyp the type it
    // was resolved for); null when none.
    CFldRef* GetDepFldRef(int16_t Typ, int i, int16_t* OutTyp, int Force);
    // Dependent field FldNo (0 .. mDepFldCount - 1); any other number is an
    // internal error and gives the first entry.
    TypeTableDepFld& DepFld(int FldNo);
    // The first match rule whose type has an open table and whose field is
    // present: its type and field number, 1; 0 when none.
    int FirstTagFld(int16_t* OutTyp, int16_t* OutFldNo);
    // 1 when FldName names a dependent field of Typ (or of every type) and
    // HasMatch finds the tag field into Out; else 0.
    int DepFldTagRef(int16_t Typ, const char* FldName, CFldRef* Out);
    // Record of the entry with this key (without regard to case), or -1:
    // through the kept dialog's sorted view when there is one, else by a
    // scan of the table file.
    int32_t FindRecByKey(const char* Key);
    // Adds the entries whose text holds Pattern (upper case) to an edit
    // field's proposals through the sorted view of a dialog object, kept
    // when attribute 0x4 is set.
    void AddProposals(const char* Pattern, CEditListProposals& Proposals);
    // Replaces a key by its display name: 1 when replaced, 0 when not,
    // -1 when the table file is missing or cannot be opened.
    int KeyToName(char* Text);
    void ClearKeyCache() { mKeyNameCache.clear(); }
    // Deletes the kept dialog object, then empties the key cache.
    void CloseDlog();
    // Runs the table's catalogue dialog (kept for the next run with
    // DBFDLG_KEEPDB) and gives its result; -1 for a definition outside the
    // list. Empties the key cache.
    int RunDlog();
    // The definition's record in the configuration file (Mode 1 reads
    // without applying); 0 or -1. A stored record of another ID tag is read
    // without being applied; a stored text longer than its field is refused.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version, int Mode);
    // The element field of dependent field i as it is saved: resolved for
    // any type, else the field-map entry's default name.
    CFldRef DepFldName(int i);
    // Takes the dependent fields of every element of Typ that is neither
    // deleted nor hidden from the entry its key (with ByName its first
    // dependent field, by the table's names) names, looked up in ExtKeys
    // first, then in the table; the tag field is written with ByName or
    // ExtKeys. Keys the table lacks are reported in one message (3124)
    // naming the first. 0, or -1 when it cannot start or a write fails.
    int UpdateObjsFromTable(int16_t Typ, int ByName, const TypeTableKeyHash* ExtKeys);
    // Copies the master file over the open network's copy after closing
    // the dialog; the copy's result (0, or -1).
    [[nodiscard]] int CopyMasterToNet();
    // The line of dependent field i: the mode's mark (text 102, 103 or
    // "?"), the element type's name and the field's name; Buf holds 300.
    char* DepFldText(int i, char* Buf);
    // The dialog of the dependent fields' modes (189); Cancel puts back the
    // modes of the opening, which is also what happens without a user.
    void RunDepFldDlog();
    // The number of element records whose tag field holds Key (without
    // regard to case), over the rules of the types that have a table.
    int32_t CountUses(const char* Key);
    int IsDlgRes(int32_t Res) const { return Res == mEditDlgResID && mEditFlds ? 1 : 0; }

    // Index of the definition in gTypeTableList; -1 when absent.
    int GetListIndex() const;
    // Copies the file name into Dst and gives Dst.
    char* CopyFileName(char* Dst) const;
    // 1 when the catalogue offers an empty first line.
    int HasEmptyLine() const { return (mAttribs & TT_EMPTYLINE) != 0 ? 1 : 0; }
    // The path every reader of the table uses: with an open network its
    // network copy (GetNetFileName), else the master copy.
    char* GetFileName(char* Path) const;
    // The master copy in the master directory; for the open network's
    // medium (or Medium when given) first the family variant
    // "<base>_<family key>.<ext>" when that file exists.
    char* GetMasterFileName(char* Path, char Medium) const;
    // The network copy: the element type's network file when the table
    // belongs to one, else "<letter><network name>.<ext>" in Dir; the master
    // copy when that file does not exist (unless PathOnly).
    char* GetNetFileName(char* Path, const std::filesystem::path& Dir, const char* NetName, int PathOnly) const;
    // 1 when the network of Dir and NetName reads the master copy (also for
    // the table of an element type); else 0 with the network path in
    // OutPath when given.
    int UsesMasterFile(const std::filesystem::path& Dir, const char* NetName, char* OutPath) const;
    int UsesMasterFileNow() const;

    char mIDTag[16] = {};
    int32_t mTitleTextNo = 0;
    int16_t mMngrIndex = 0; // element type whose table this is; 0 a file of its own
    int16_t mOwnTyp = 0;    // element type registered for the table; 0 until set
    char mFileName[512] = {};
    char mTypeLetter = 0;
    char mFileExt[32] = {};
    // The key of the entry last chosen in the palette (the layer table: the
    // decimal ID of the current layer); empty for none.
    char mCurValue[128] = {};
    uint32_t mAttribs = 0;
    int16_t mIDFld = 0;
    int16_t mNameFld = 0;
    int16_t mActiveFld = 0;
    const int16_t* mEditFlds = nullptr; // 0-terminated, not owned
    int32_t mEditDlgResID = 0;
    int32_t mSelectDlgResID = 0;
    std::unique_ptr<CDbfDlog> mDlogObj;
    // The sorted view of the palette's list while the palette is open.
    std::unique_ptr<CSortDBF> mPalletSortDBF;
    std::array<TypeTableMatchRule, MAXMATCHES> mMatches{};
    int32_t mMatchCount = 0;
    std::array<TypeTableDepFld, MAXDEPFIELDS> mDepFlds{};
    int32_t mDepFldCount = 0;
    std::map<std::string, std::string> mKeyNameCache;
    const char* const* mBuiltInNames = nullptr;
    std::deque<CFldRef> mOwnRefs;

protected:
    // The element field of a rule or dependent field for type Typ: mRef
    // resolved in Typ's table when open, else the field-map entry; null
    // when neither exists.
    CFldRef* ResolveFld(int16_t Typ, CFldRef* Ref, int32_t FldMapIdx);
    // Copies the dependent fields of the positioned catalogue record into
    // the positioned element record of Typ (Elem); 1, or -1 on an
    // internal error.
    int CopyDepFlds(int16_t Typ, CDbObj& Cat, CDbObj& Elem, WINDOW DlgWin, CFldRef** CtlRefs, int CtlBase);
};

// Whether dependent field Fld of the element table may be written in Mode:
// 0 always, 1 never, 2 only while the value is empty (0 in a numeric
// column; only blanks, dots, tabs and line ends in a text column).
int MustWriteDepFld(CDbObj* Elem, CFldRef* Fld, int Mode);

// The definitions and a null end entry; all null until BuildTypeTableList.
extern std::array<CTypeTableDef*, TABLELISTCOUNT + 1> gTypeTableList;

// Creates the nineteen definitions in their fixed order.
void BuildTypeTableList();
// The definition with that identity (PIPETYPE, CABLETYPE ...); null when
// the list holds none.
CTypeTableDef* FindTypeTable(const char* IDTag);
// The path of catalogue table TableID (GetFileName: 4 the consumption
// profiles PROFIL.DBF, 10 the tank types BEHTABLE.DBF ...) copied into Path
// (512 bytes) and given back; an id outside 0 .. 18 is an assertion and
// gives an empty text.
char* GetTypeTableFileName(int TableID, char* Path);
// Deletes every definition.
void DeleteTypeTableList();
// The catalogue options block of the configuration files: the check record
// "DDR", an int16 table count, the records of the tables in list order
// (tables not listed are read without applying), the check record again.
// Reading stops with -1 at a leading check record that does not match, a
// count above 19 or the first record that fails; records read before stay
// applied. Gives the closing check record's result (0, 1 not matched) or -1.
// Before the list is built the block is kept as read and written back.
[[nodiscard]] int ReadWriteTypeTableList(int Write, CBinFile& File, int32_t Version, int Mode);

// The catalogue table that applies to the objects of manager Mngr, with
// the object field that holds its key copied into KeyFld (may be null);
// null when none applies. Without a rule of its own set below, that is the
// catalogue that FindTypeTableWithTag finds for the type.
CTypeTableDef* TypeTableOfMngr(int Mngr, CFldRef* KeyFld);
// The match rules: catalogue Def applies to manager Mngr with the key in
// object field KeyFld (a null Def drops the rule); it takes precedence
// over the catalogue found by tag.
void SetTypeTableMatch(int Mngr, CTypeTableDef* Def, const CFldRef& KeyFld);
void ClearTypeTableMatches();

// The lookups over the list.
// 1 when the table serves the open network's medium, has no manager index
// and is not marked as unlisted: it appears in the catalogue-files dialog
// and its saved options are applied.
int IsTypeTableListed(int Index);
// TypeTableServesMedium for a definition; one not in the list is an
// internal error and gives 0.
int DefServesMedium(const CTypeTableDef* Def, char Medium);
// 1 when the definition serves the open network's medium, or no network
// is open.
int DefServesOpenNet(const CTypeTableDef* Def);
// The first definition whose manager index (or, when that is 0, its own
// element type) is Typ, its index in OutIndex (may be null).
CTypeTableDef* FindTypeTableByTyp(int16_t Typ, int* OutIndex);
// The first definition for which IsTagFld (Typ, FldNo) holds, among the
// tables serving the medium of an open network.
CTypeTableDef* FindTypeTableForTagFld(int16_t Typ, int16_t FldNo, int* OutIndex);
// The first searchable definition (attribute TT_TAGSEARCH) serving the
// open network's medium whose HasMatch (Typ, Out) holds.
CTypeTableDef* FindTypeTableWithTag(int16_t Typ, CFldRef* Out);
// The first definition of which field FldNo of Typ's table is a dependent
// field with a tag field (DepFldTagRef).
CTypeTableDef* FindTypeTableForDepFld(int16_t Typ, int16_t FldNo, int* OutIndex);
// The disabled test of the menu commands that open catalogue dialog Res:
// 0 without a network; the storm-water dialogs 20474 .. 20477 are disabled
// outside storm-water networks; else 1 when the first table with that
// dialog does not serve the medium.
int IsTypeTableDlgDisabled(int Res);

// The open dependent-field dialog, NULL_WIN when none is.
WINDOW DepFldDlgWin();

// Where the readers of the pump and profile tables collect duplicate
// names: the first one with its record and a companion value, and the
// count.
struct CDupNameInfo {
    char mPath[512] = {};
    char mTitle[255] = {};
    char mFirstName[257] = {};
    int32_t mFirstRec = 0;
    int32_t mFirstValue = 0;
    int32_t mCount = 0;

    void Init(const char* Title, const char* Path);
    // Counts a duplicate, keeping the first; gives the new count.
    int32_t Add(const char* Name, int32_t Rec, int32_t Value);
    // Without duplicates 0; else question 3441 with OK and Cancel: 1 when
    // the answer is not OK (the reader stops), else 0.
    int Report() const;
};
