// CStructArrDlg: a named list of fixed-size records that can show itself in
// the generic list dialog (resource 401). This is the part of the list the
// program uses so far: the record block, appending and reading entries, the
// line texts, and the list dialog as a chooser with OK and Cancel, its
// check boxes 22 and 23 and its selection hooks. Reading and writing the
// list block, nested lists, the saved copy and the editing buttons are not
// built yet: New, Delete, Edit, Duplicate, Up and Down are refused with a
// log line.
//
// A modal run processes the events queued for the dialog; when it is still
// open after them, no user can answer it (the headless kit, batch and
// unattended runs) and it closes as cancelled, which is logged.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <vector>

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
    // OK/Cancel editor and check list box. Nested lists and sorting are
    // not supported yet (an internal error when asked for).
    CStructArrDlg(const char* Name, int NameFldSize, int RecSize, int DataIsStructArr, int ArrEditDlogNo, int Sorted,
                  int UniqueNames, int OkCancel, int CheckedListBox);
    virtual ~CStructArrDlg();
    CStructArrDlg(const CStructArrDlg&) = delete;
    CStructArrDlg& operator=(const CStructArrDlg&) = delete;

    // The list dialog's events; 1.
    virtual long EventHandler(WINDOW Win, EVENT* Ev);
    // Closes the dialog with Button (1 OK, 2 Cancel) and keeps it as the
    // last dialog result; 0.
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
    // Appends a copy of Size () bytes of Rec; 0, or -1 when the list is full.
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
    // Removes entry No; the later entries move down by one. 0.
    int DeleteEntry(int No);
    // Non-zero keeps a chooser open on OK; the base refuses nothing.
    virtual int RefuseSelection(int No);
    // Called after the dialog's creation and after every control event
    // with the selected entry (-1: none).
    virtual void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo);
    // Fills the visible list control; 0.
    virtual int FillList();

    // Record No; a bad number is an internal error and gives record 0 (null
    // for an empty list).
    void* Data(int No);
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
};

// Registers the layout of the list dialog (resource 401) when it has none.
void RegisterStructArrDlgLayout();
