// CStructArrDlg: a named list of fixed-size records that can show itself in
// the generic list dialog (resource 401): the record block, appending,
// deleting, moving, sorting and finding entries, the line texts, nested
// lists (one per record for two-level lists), deep copies, the list block
// in binary files with the modes replace, skip and add, a saved copy for
// Cancel, and the list dialog as an editor, a chooser or a picker with
// OK, Cancel, Delete, New, Edit, Duplicate, Up and Down, the filter, the
// check boxes 22 and 23, the check list 17 and its selection hooks.
//
// A modal run processes the events queued for the dialog; when it is still
// open after them, no user can answer it (the headless kit, batch and
// unattended runs) and it closes as cancelled, which is logged.
#pragma once

#include "platform/kit/KitTypes.h"

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CBinFile;

// Resource number of the generic list dialog.
inline constexpr int STRUCTARR_DLG_RES = 401;

// Control numbers of the list dialog.
enum StructArrDlgCtl : int {
    SADLG_OK = 1,
    SADLG_CANCEL = 2,
    SADLG_DELETE = 3,
    SADLG_NEW = 4,
    SADLG_EDIT = 5,
    SADLG_UP = 6,
    SADLG_DOWN = 7,
    SADLG_LIST = 10,
    SADLG_DUPLICATE = 11,
    SADLG_INFO = 14,
    SADLG_CHECKLIST = 17,
    SADLG_EXTRA1 = 20,
    SADLG_EXTRA2 = 21,
    SADLG_CHECK1 = 22,
    SADLG_CHECK2 = 23,
    SADLG_FILTER = 25,
    SADLG_FILTERLABEL = 26,
};

// Records of lists with nested lists start with the entry name (32 bytes)
// and the four bytes that stand for the nested list in files.
inline constexpr int STRUCTARR_NAME_SIZE = 32;
inline constexpr int STRUCTARR_HEAD_SIZE = 36;

// ReadWriteSince modes: replace the list, skip the stored block, add the
// stored entries of new names.
inline constexpr int SA_MODE_REPLACE = 0;
inline constexpr int SA_MODE_SKIP = 1;
inline constexpr int SA_MODE_ADD = 2;

class CStructArrDlg {
public:
    // Name of the list, size of the name field, record size, then the
    // switches nested lists, element edit dialog, sorted, unique names,
    // OK/Cancel editor and check list box. A sorted list shows its lines
    // ordered by their text.
    CStructArrDlg(const char* Name, int NameFldSize, int RecSize, int DataIsStructArr, int ArrEditDlogNo, int Sorted,
                  int UniqueNames, int OkCancel, int CheckedListBox);
    virtual ~CStructArrDlg();
    CStructArrDlg& operator=(const CStructArrDlg&) = delete;

    // The list's part of a file of Version: nothing when Version is below
    // the version text Since (0); else mode SA_MODE_SKIP reads the block
    // and keeps the list, SA_MODE_ADD appends the stored entries whose
    // names are new (text 2799 once when some existed), any other mode
    // replaces the list (and is the one for writing). Reading while the
    // list's dialog picks an entry skips. 0 or -1.
    [[nodiscard]] virtual int ReadWriteSince(int Write, CBinFile& File, int32_t Version, const char* Since, int Mode);
    // Reads (Write 0) or writes the list block of a binary file of version
    // Version: the record size (16 bit) when the list has nested lists or
    // from version 5.0, the nested lists' record size (16 bit, nested
    // lists only), the check record from version 4.2, the 16-bit count,
    // the records at the stored size (a shorter one zero-filled, the rest
    // of a longer one skipped), then each entry's nested list. A stored
    // size or count that cannot be right (not positive, negative, beyond
    // the file) is damage (text 223) and leaves the list as it was; on a
    // later failure the entries read completely stay. 0 or -1.
    [[nodiscard]] virtual int ReadWrite(int Write, CBinFile& File, int32_t Version);
    // The check record (from 4.2) and the count; a count read is kept for
    // ReadWriteArr. 0 or -1.
    [[nodiscard]] virtual int ReadWriteCount(int Write, CBinFile& File, int32_t Version);
    // The records at StoredRecSize (-1: Size ()); reading makes the count
    // just read of them. 0 or -1.
    [[nodiscard]] virtual int ReadWriteArr(int Write, CBinFile& File, int32_t Version, int StoredRecSize);
    // Reads a stored list block and drops it; the list stays as it was.
    // Writing is an internal error. 0 or -1.
    [[nodiscard]] virtual int ReadDiscard(int Write, CBinFile& File, int32_t Version);
    // The list dialog's events; 1.
    virtual long EventHandler(WINDOW Win, EVENT* Ev);
    // Closes the dialog with Button (1 OK, 2 Cancel) and keeps it as the
    // last dialog result; Cancel restores the saved copy, and unless
    // KeepSaveData the saved copy is dropped; 0.
    virtual int CloseDlog(int Button, int KeepSaveData);
    // Stores UserData and opens the list dialog, modal or modeless; after
    // a modal run the result of the dialog, else 0 (also when it was
    // already open, which only raises it); the previous result after
    // "Unable to create Dialog!".
    virtual int OpenDlog(void* UserData, int Modeless);
    // The dialog as a picker: on OK Buffer (BufferSize bytes) holds the
    // chosen entry's name; its text on entry preselects that line. The
    // dialog result.
    int SelectDlog(char* Buffer, int BufferSize, void* UserData);
    // Opens the element edit dialog of entry No's nested list; 2 without
    // nested lists or edit dialog (internal errors), else the dialog
    // result.
    int EditSubArr(int No, void* UserData, int Modeless);
    virtual int Count() const { return mCount; }
    virtual int Size() const { return mSize; }
    virtual WINDOW GetWin() const { return mWin; }
    // The text of entry No's line; the base copies Name (No). FindName and
    // SortByName compare these texts.
    virtual char* LineText(char* Buffer, int No);
    // The name of entry No: the record's name field for lists with nested
    // lists, "???" for the others.
    virtual const char* Name(int No);
    virtual const char* GetListName() const { return mName; }
    // The first entry other than Skip (-1: none) whose line text equals
    // Name (cut to mMaxNameLen + 1 characters) ignoring case and umlaut
    // forms; -1 when none does.
    virtual int FindName(const char* Name, int Skip);
    // Deletes every entry with its nested list and clears an open dialog's
    // list.
    virtual void DeleteAll();
    // Replaces all entries by deep copies of Source's. Record sizes must be
    // equal ("mSize == Source->mSize"). 0 or -1.
    virtual int CopyAll(CStructArrDlg& Source);
    // Copies entry SourceNo of Source onto entry No: the whole record, or
    // with nested lists the fields behind the head and the nested list's
    // entries (No keeps its name). 0 or -1.
    virtual int CopyEntryFrom(int No, CStructArrDlg& Source, int SourceNo);
    // Appends a copy of the record Rec (null: a zero record); 0, or -1
    // when the list is full (32767 entries). Rec may be a record of this
    // list. The new entry has no nested list yet.
    virtual int AppendData(const void* Rec, int NoInit);
    // SetupEntry at the end. 0 or -1.
    virtual int NewEntry(const char* Name, int NoInit);
    // Sets up entry No: a zero record is added (No >= Count ()) or No is
    // set up again; unless NoInit, InitEntry runs and a rejected new entry
    // is removed again. 0, or -1 when rejected or the list is full.
    virtual int SetupEntry(int No, const char* Name, int NoInit);
    // Edits entry No: 1 when it has a nested list whose edit dialog did
    // not answer 2 (EditSubArr, modal), else 0.
    virtual int EditEntry(int No);
    // After New or Duplicate (Duplicate set) made entry No: lists with
    // nested lists open its edit dialog and remove the entry again unless
    // it ended with OK: -1 then, else 0.
    virtual int EditNewEntry(int No, int Duplicate);
    // Prepares the new entry No (NewName: its name or null); non-zero
    // rejects it. With nested lists the name is set and the entry's nested
    // list made (NewListEntry); other lists keep the zero record.
    virtual int InitEntry(int No, const char* NewName);
    // Prepares entry No, just made as a copy of another entry (Clear set),
    // for its own use; non-zero rejects the copy. The base keeps it: 0.
    virtual int InitCopy(int No, int Clear);
    // Appends a copy of entry No (with a copy of its nested list) and
    // prepares it (InitCopy); 0, or -1.
    int DuplicateEntry(int No);
    // Removes entry No with its nested list; the later entries move down
    // by one. 0.
    virtual int DeleteEntry(int No);
    virtual int IsChecked(int No);
    virtual void SetChecked(int No, int State);
    // Orders the entries by their line texts ignoring case; each keeps its
    // record and nested list. 0.
    virtual int SortByName();
    // The name a new entry gets; the base keeps it.
    virtual const char* NormalizeName(const char* Name);
    // With nested lists: Name into the entry's name field and the nested
    // list's name.
    virtual void SetName(int No, const char* Name);
    // Non-zero keeps a chooser open on OK; the base refuses nothing.
    virtual int RefuseSelection(int No);
    // Called after the dialog's creation and after every control event
    // with the selected entry (-1: none).
    virtual void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo);
    // Fills the visible list control, in entry order or, for a sorted list,
    // by line text ignoring case; 0, or -1 without dialog or for a sorted
    // check list box (an internal error).
    virtual int FillList();
    // Moves entry No by Offset, the entries between shifting towards its
    // old place: 0; 1 when the target lies outside the list (or Offset is
    // 0), -1 for a bad entry.
    virtual int MoveEntry(int No, int Offset);
    // A new nested list for an entry of this name and subtype; lists with
    // nested lists provide it. The base reports an internal error: null.
    virtual std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp);
    virtual int ArrEditDlogNo(int No);
    // The subtype handed to NewListEntry for entry No; 0.
    virtual int ListEntrySubTyp(int No);
    // Deep copy of the record Src of list Source (null: none) onto Dest, a
    // record of this list: the bytes, and with nested lists a copy of the
    // source entry's nested list (made with Source's NewListEntry when
    // Dest has none). Lists whose records are not plain bytes replace it.
    // 0 or -1.
    virtual int CopyData(void* Dest, const void* Src, CStructArrDlg* Source, int SubTyp);
    // Copies entry From of this list onto entry No. 0.
    virtual int CopyElement(int No, int From);
    // Hooks around the transfer of the records; nothing in the base.
    virtual void SwapEntry(int No);
    void SwapAll();
    virtual int HelpId();
    // 1 unless the logged-in user's access level is 1.
    virtual int IsProtected();
    virtual int InSelectMode() { return mSelectMode; }
    virtual int IsReadOnly() { return mSelectMode ? 1 : 0; }
    // 1 when the filter text is set and entry No's line text lacks it.
    virtual int IsFilteredOut(int No);

    // Record No; a bad number is an internal error and gives record 0 (null
    // for an empty list).
    virtual void* Data(int No);
    // The nested list of entry No; null without one.
    CStructArrDlg* StructArr(int No) const;
    // The record of the owning entry of a nested list; without parent the
    // internal error "ParentStructArr()" and null.
    void* ParentData();

    // Record No in its stored form (Size () bytes, little-endian) and back.
    // The base copies the bytes as they are, for records of bytes only; a
    // record with a nested list stores its name (always terminated) and
    // zero for the four bytes of the nested list.
    virtual void StoreRec(int No, std::span<unsigned char> Bytes);
    virtual void LoadRec(int No, std::span<const unsigned char> Bytes);
    // Record size of the nested lists: the base asks a new nested list
    // (NewListEntry) and answers -1 after its internal error without one.
    virtual int NestedRecSize();
    // The block of entry No's nested list; reading makes the list with
    // NewListEntry. StoredRecSize is the nested lists' record size of the
    // block. 0 or -1.
    [[nodiscard]] virtual int ReadWriteNested(int No, int Write, CBinFile& File, int32_t Version, int StoredRecSize);

    // A copy of the entries (with copies of their nested lists) to return
    // to on Cancel; an existing copy is replaced. 0 or -1.
    virtual int MakeSaveData();
    // Puts the saved copy back (the copy is kept); 0, or -1 without copy.
    virtual int RestoreData();
    virtual void DropSaveData();
    virtual bool HasSaveData() const { return mSaveData != nullptr; }

    // An entry lifted out of the list (its stored record, its nested list
    // and what a derived list keeps beside it) and put back elsewhere.
    struct HeldEntry {
        std::vector<unsigned char> Stored;
        std::unique_ptr<CStructArrDlg> Sub;
        std::any Extra;
    };
    virtual HeldEntry TakeEntry(int No);
    virtual void PutEntry(int No, HeldEntry& Held);

    // A nested list is told its owning list and the entry it belongs to.
    void SetParent(CStructArrDlg* Parent, int ParentEntry)
    {
        mParent = Parent;
        mParentNo = ParentEntry;
    }
    CStructArrDlg* Parent() const { return mParent; }
    int ParentEntry() const { return mParentNo; }
    // The visible list control of the open dialog (10, or 17 with the
    // check list box); NULL_WIN without dialog.
    WINDOW ListCtl() const;
    int ListCtlId() const;
    // The selected line, -1 without dialog or selection.
    int ListSelLine() const;
    // The entry of a line and back; -1 for none.
    int EntryOfLine(int Line) const;
    int LineOfEntry(int No) const;
    int SelEntry() const { return EntryOfLine(ListSelLine()); }
    // Selects Line of the visible list control.
    void SelectLine(int Line);
    // Adds a line at Pos (-1: the end) to Ctl: a check-list row with its
    // check state, or a plain line in the display code page.
    void AddLine(WINDOW Ctl, int Pos, const char* Text, int Checked);
    // Refills the list and selects the line of the entry selected before,
    // else line 0.
    void RefreshList();
    // Shows line Line again with its entry's text and check state; -1 for
    // a line outside the list (an internal error).
    int UpdateListLine(int Line);
    // Unsorted lists: the selected line; sorted lists: the line of Name
    // among the sorted texts, -1 when absent.
    int FindSortedLine(const char* Name);
    // The space key on a focused check list flips the selected row's
    // mark; 1 when it did.
    static int ToggleCheckByKey(int Key);

    int mSize = 0;
    int16_t mCount = 0;
    int32_t mMaxNameLen = 0;
    char mName[256] = {};
    int32_t mChanged = 0;
    // Caller context of the dialog; lists may keep a result here.
    void* mUserData = nullptr;
    // Filter text of the list dialog, upper case.
    char mFilter[128] = {};
    std::vector<int32_t> mVisibleItems;
    std::vector<unsigned char> mData;
    int32_t mDataIsStructArr = 0;
    int32_t mSorted = 0;
    int32_t mUniqueNames = 0;
    int32_t mOkCancel = 0;
    int32_t mArrEditDlogNo = 0;
    int32_t mSelectMode = 0;
    int32_t mCheckedListBox = 0;
    WINDOW mWin = NULL_WIN;

protected:
    // A copy of Other's settings and, through CopyAll, its entries; for
    // the copy constructors of derived lists.
    CStructArrDlg(const CStructArrDlg& Other);
    // The count ReadWriteCount read last, for lists that read their
    // records themselves.
    int ReadCount() const { return mReadCount; }
    // Reorders the entries: new entry i is old entry Order[i]. Lists that
    // keep something beside each record follow in their override.
    virtual void ReorderEntries(const std::vector<int>& Order);
    // The entry whose record Rec is; -1 when it is none of this list's.
    int EntryOfRecord(const void* Rec) const;

private:
    // The saved copy: the records and copies of their nested lists.
    struct SavedList {
        std::vector<unsigned char> Data;
        int16_t Count = 0;
        std::vector<std::unique_ptr<CStructArrDlg>> Subs;
    };
    // The list dialog's events by kind, the buttons and the closing.
    void OnCreate(WINDOW Win);
    void OnControl(WINDOW Win, EVENT* Ev);
    void OnTimer(WINDOW Win, EVENT* Ev);
    void OnOk();
    void OnDelete(int Sel);
    void OnNewOrDuplicate(int Duplicate, int Sel);
    void OnMove(int Offset);
    void OnFilter(WINDOW Win);
    void OnListCheckClick(WINDOW Win);
    void EnableButtons(WINDOW Win);
    void HideForMode(WINDOW Win);
    void TrackCheckListFocus(WINDOW Win, EVENT* Ev);
    // The name of a duplicate of the entry whose line text is Line.
    std::string DuplicateName(const char* Line) const;
    // A chooser's Cancel button says that closing keeps the changes.
    void MarkChooserChanged();
    // Refills the list control and selects entry No (or the last line).
    void ShowEntry(int No);
    // Mode SA_MODE_ADD of ReadWriteSince.
    int AddStoredEntries(CBinFile& File, int32_t Version);
    // Stored sizes and counts that cannot be right: text 223, -1.
    int Damaged(CBinFile& File, const char* Tag, int Size, int Count);
    // The entry's nested list slot, grown with the entries.
    std::unique_ptr<CStructArrDlg>& SubSlot(int No);

    std::vector<std::unique_ptr<CStructArrDlg>> mSubLists;
    std::unique_ptr<SavedList> mSaveData;
    CStructArrDlg* mParent = nullptr;
    int32_t mParentNo = -1;
    // Count just read by ReadWriteCount.
    int16_t mReadCount = 0;
    // Record size of the block handed in by the owning list (-1: none).
    int mGivenRecSize = -1;
};
