// CStructArrDlg: a named list of fixed-size records that can show itself in
// the generic list dialog (resource 401): the record block, appending,
// deleting and reading entries, the line texts, the list block in binary
// files, a saved copy for Cancel, and the list dialog with OK, Cancel,
// Delete, New, Edit and Duplicate, its check boxes 22 and 23 and its
// selection hooks. Up and Down are refused with a log line.
//
// A modal run processes the events queued for the dialog; when it is still
// open after them, no user can answer it (the headless kit, batch and
// unattended runs) and it closes as cancelled, which is logged.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <optional>
#include <span>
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
    SADLG_CHECK1 = 22,
    SADLG_CHECK2 = 23,
    SADLG_FILTER = 25,
    SADLG_FILTERLABEL = 26,
};

class CStructArrDlg {
public:
    // Name of the list, size of the name field, record size, then the
    // switches nested lists, element edit dialog, sorted, unique names,
    // OK/Cancel editor and check list box. A sorted list shows its lines
    // ordered by their text.
    CStructArrDlg(const char* Name, int NameFldSize, int RecSize, int DataIsStructArr, int ArrEditDlogNo, int Sorted,
                  int UniqueNames, int OkCancel, int CheckedListBox);
    virtual ~CStructArrDlg();
    CStructArrDlg(const CStructArrDlg&) = delete;
    CStructArrDlg& operator=(const CStructArrDlg&) = delete;

    // The list dialog's events; 1.
    virtual long EventHandler(WINDOW Win, EVENT* Ev);
    // Closes the dialog with Button (1 OK, 2 Cancel) and keeps it as the
    // last dialog result; Cancel restores the saved copy, and unless
    // KeepSaveData the saved copy is dropped; 0.
    virtual int CloseDlog(int Button, int KeepSaveData);
    // Stores UserData and opens the list dialog, modal or modeless; the
    // result of the last closed dialog (0 when it was already open; 2
    // after "Unable to create Dialog!").
    virtual int OpenDlog(void* UserData, int Modeless);
    virtual int Count() const { return mCount; }
    virtual int Size() const { return mSize; }
    virtual WINDOW GetWin() const { return mWin; }
    // The text of entry No's line; the base copies Name (No).
    virtual char* LineText(char* Buffer, int No);
    // The name of entry No; "???" for lists without nested lists.
    virtual const char* Name(int No);
    virtual const char* GetListName() const { return mName; }
    // Deletes every entry and clears an open dialog's list.
    virtual void DeleteAll();
    // Appends a copy of the record Rec (null: a zero record); 0, or -1
    // when the list is full. Rec may be a record of this list.
    virtual int AppendData(const void* Rec, int NoInit);
    // Edits entry No in the list's own edit dialog; 1 when confirmed. The
    // base has no edit dialog for lists without nested lists: 0.
    virtual int EditEntry(int No);
    // Prepares the new entry No (NewName: its name or null); non-zero
    // rejects it. The base leaves the zero record as it is: 0.
    virtual int InitEntry(int No, const char* NewName);
    // Sets up entry No: a zero record is added (No >= Count ()) or No is
    // set up again; unless NoInit, InitEntry runs and a rejected new entry
    // is removed again. 0, or -1 when rejected or the list is full.
    int SetupEntry(int No, const char* Name, int NoInit);
    // Prepares entry No, just made as a copy of another entry (Clear set),
    // for its own use; non-zero rejects the copy. The base keeps it: 0.
    virtual int InitCopy(int No, int Clear);
    // Appends a copy of entry No and prepares it (InitCopy); 0, or -1.
    int DuplicateEntry(int No);
    // Removes entry No; the later entries move down by one. 0.
    virtual int DeleteEntry(int No);
    // Non-zero keeps a chooser open on OK; the base refuses nothing.
    virtual int RefuseSelection(int No);
    // Called after the dialog's creation and after every control event
    // with the selected entry (-1: none).
    virtual void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo);
    // Fills the visible list control, in entry order or, for a sorted list,
    // by line text ignoring case; 0, or -1 without dialog or for a sorted
    // check list box (an internal error).
    virtual int FillList();

    // Record No; a bad number is an internal error and gives record 0 (null
    // for an empty list).
    virtual void* Data(int No);

    // Reads (Write 0) or writes the list block of a binary file of version
    // Version: the record size and the nested lists' record size (16 bit
    // each) when the list has nested lists or from version 5.0, the check
    // record from version 4.2, the 16-bit count, the records at the stored
    // size (a shorter one zero-filled, the rest of a longer one skipped),
    // then each entry's nested list. Reading replaces the entries; on a
    // failure those read so far stay. 0 or -1.
    [[nodiscard]] virtual int ReadWrite(int Write, CBinFile& File, int32_t Version);
    // Record No in its stored form (Size () bytes, little-endian) and back.
    // The base copies the bytes as they are, for records of bytes only.
    virtual void StoreRec(int No, std::span<unsigned char> Bytes);
    virtual void LoadRec(int No, std::span<const unsigned char> Bytes);
    // Record size of the nested lists (0: none) and the block of entry
    // No's nested list; the base holds no nested lists and refuses (-1).
    virtual int NestedRecSize() const { return 0; }
    [[nodiscard]] virtual int ReadWriteNested(int No, int Write, CBinFile& File, int32_t Version, int StoredRecSize);

    // A copy of the entries to return to on Cancel; 0.
    virtual int MakeSaveData();
    // Puts the saved copy back (the copy is kept); 0, or -1 without copy.
    virtual int RestoreData();
    virtual void DropSaveData();
    virtual bool HasSaveData() const { return mSaveData.has_value(); }

    // A nested list is told its owning list and the entry it belongs to.
    void SetParent(CStructArrDlg* Parent, int ParentEntry)
    {
        mParent = Parent;
        mParentEntry = ParentEntry;
    }
    CStructArrDlg* Parent() const { return mParent; }
    int ParentEntry() const { return mParentEntry; }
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

    int mSize = 0;
    int16_t mCount = 0;
    int32_t mMaxNameLen = 0;
    char mName[256] = {};
    int32_t mChanged = 0;
    // Caller context of the dialog; lists may keep a result here.
    void* mUserData = nullptr;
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

private:
    // The list dialog's editing buttons on the selected entry Sel.
    void OnEditButton(int Id, int Sel);
    // Refills the list control and selects entry No (or the last line).
    void ShowEntry(int No);

    std::optional<std::vector<unsigned char>> mSaveData;
    CStructArrDlg* mParent = nullptr;
    int mParentEntry = -1;
};

