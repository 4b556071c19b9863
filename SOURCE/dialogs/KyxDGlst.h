// Field lists: the columns of one table in a list box, drop-down list or
// combo box, ordered and grouped by the field definitions, with an array of
// FldListEntry records attached to the control as its data, turned back
// into a field reference from the chosen line or the typed text; and the
// extra field list whose entries every field list offers behind a table's
// own fields.
#pragma once

#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/KitTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CDbObj;
class CFldArr;
class CKyxDbObj;
struct MENU_ITEM;

// One line of a field list.
struct FldListEntry {
    const char* Text = nullptr; // line text; "" for a separator
    const char* Name = nullptr; // field name; null for the none entry, "" for header lines
    int32_t FldNo = 0;          // 1 up; 0 none entry or missing default; 10000 + i extra entry i; -1 header
    int32_t Category = 0;       // -1 none entry, 0 ordinary, 25, 30 or 40 special fields
    int32_t SortKey = 0;
    int32_t IsHeader = 0;       // separator and caption lines
    int32_t WithName = 0;       // written as "%s (%s)"
};

// Field numbers of the extra list's entries start here.
inline constexpr int EXTRAFLD_BASE = 10000;

// Switches of the dialogs that open a field list (0 off).
extern int32_t gFldListWithDefaults; // default definitions offered, lists built without table
extern int32_t gFldListShowNames;    // lines "%s (%s)" of text and name
extern int32_t gFldListMarkedOnly;   // only fields whose definition flags hold 0x8000
extern int32_t gFldListGrouped;      // groups with separator and caption lines
// The first line of lists that allow choosing no field (text 100).
extern char gNoneText[32];
// Loads gNoneText; part of the start-up.
void LoadFldListTexts();

// Fills List with the lines for table T (may be null): the none entry
// (WithNone and no filter), the fields not excluded by ExclMask (flag
// byte), the marked-only switch or the filter, group headers, the default
// definitions, sorted. Filter (may be null) is turned to upper case in
// place. The number of lines; List holds one zero entry more.
int BuildFldList(CKyxDbObj* T, std::vector<FldListEntry>& List, int WithNone, uint32_t ExclMask, char* Filter);
// The order of the lines: Category, then SortKey (keys above 240 before
// the others, each side ascending), then Text ignoring case. < 0, 0, > 0.
int CompareFldListEntries(const FldListEntry& a, const FldListEntry& b);
// 1 when the element-type flags and the definition flags agree on the
// element kind (0x1000/0x10000, 0x2000/0x20000, 0x4000/0x40000).
int FldFitsElementKind(uint32_t TypeFlags, uint32_t DefFlags);

// Fills control C with the lines for table T and the extra list, selects
// field number Sel; Typed (may be null) is the text typed into a combo
// box: only matching lines, or all with the exactly matching one current.
void FillFldListFromDB(WINDOW C, CKyxDbObj* T, int Sel, int WithNone, uint32_t ExclMask, const char* Typed);
// As FillFldListFromDB for the table of element type Mngr (none when the
// manager or its table does not exist).
void FillFldListForMngr(WINDOW C, int Mngr, int Sel, int WithNone, uint32_t ExclMask, const char* Typed);
void FillFldListForMngrNo(WINDOW C, int Mngr, int Sel, int WithNone, uint32_t ExclMask);
// Fills for table T with the field named Name selected (an unknown name
// selects nothing).
void FillFldListByName(WINDOW C, CKyxDbObj* T, const char* Name, int WithNone);
// Fills for element type Mngr with the field of Ref selected; a combo box
// keeps the typed text and its selection.
void FillFldListSelRef(WINDOW C, int Mngr, const CFldRef* Ref, int WithNone, uint32_t ExclMask, const char* Typed);
void FillFldListBox(WINDOW C, int Mngr, const CFldRef* Ref, int WithNone, uint32_t ExclMask);
void FillFldListBoxDef(WINDOW C, int Mngr, const CFldRef* Ref);
// Sets Ref from the chosen line or, in a combo box, the typed text (a new
// name: upper case, no white space, at most 10 characters). A header line
// or no selection in a list box leaves it unchanged.
void GetFldListSel(WINDOW C, CFldRef* Ref);
// FldNo of line Line (-1 for header lines; a negative line as it is).
int GetFldListFldNo(WINDOW C, int Line);
int GetFldListSelFldNo(WINDOW C);
// Puts a line Text before all others whose entry names EntryName; selects
// it when Current is blank or names it. 0, or -1 (an index other than 0, no
// list data).
int InsertFldListTopEntry(WINDOW C, int Index, const char* Text, const char* EntryName, const char* Current);
// A popup menu (free it with xvt_res_free_menu_tree) of the fields of T,
// "%s (%s)" each with command 500 + FldNo, the one that the "[FLD:"
// reference of Q names checked, then the extra list.
MENU_ITEM* NewFldPopupMenu(CKyxDbObj* T, const char* Q, uint32_t ExclMask);
// Fills C with the display names of the fields of an editor field list.
void FillListFromFldArr(WINDOW C, CKyxDbObj* T, CFldArr* A);
// 1 for a list box, drop-down list or combo box; else the internal error
// "Listbox does not exist" or "Control is not a Listbox" (with Line) and 0.
bool CheckListCtl(WINDOW C, int Line);
// Drops the array attached to C.
void FreeListBoxData(WINDOW C);
// An event handler for a field list whose array is dropped when the list
// goes (a list on its way out is no longer a control FreeListBoxData
// takes).
long FldListOwnerProc(WINDOW C, EVENT* Ev);
// The array attached to C; null without one.
std::vector<FldListEntry>* FldListData(WINDOW C);

// The extra choices of the field-selection lists: field references with
// an optional caption, offered beside a table's own fields.
class CExtraFldList {
public:
    static constexpr int MAX_COUNT = 64;
    static constexpr int CAPTION_SIZE = 32; // 31 characters and the terminator

    CExtraFldList() { Clear(); }

    // Empties the list.
    void Clear();
    // Appends the reference with at most 31 characters of the caption
    // (null: none); the new count, or 0 after the assertion
    // "mCount < MAX_COUNT" when the list is full.
    int Add(const CFldRef& ref, const char* caption);
    // The caption of entry i, else its field name; an index outside
    // 0 .. mCount - 1 is an assertion and gives the first caption.
    const char* Name(int i) const;
    // 10000 + i for the entry of that field name, 0 when none has it.
    int Find(const char* fldName) const;

    std::array<CFldRef, MAX_COUNT> mRefs;
    std::array<std::array<char, CAPTION_SIZE>, MAX_COUNT> mCaptions{};
    int mCount = 0;
};

extern CExtraFldList gExtraFldList;
