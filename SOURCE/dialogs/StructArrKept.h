// A structure-array list whose entries own nested lists of a class that is
// not built yet: each entry's nested list is held as stored (its records
// as bytes) and goes with its entry when entries are added, copied,
// deleted, merged or restored, so that the list reads and writes whole.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/dialogs/StructArrRaw.h"

#include <optional>
#include <string>
#include <vector>

class CKeptNestedList : public CStructArrDlg {
public:
    // As CStructArrDlg with nested lists, NestedRecSize the record size of
    // the nested lists.
    CKeptNestedList(const char* Name, int NameFldSize, int RecSize, int NestedRecSize, int ArrEditDlogNo, int Sorted,
                    int UniqueNames, int OkCancel, int CheckedListBox);

    int NestedRecSize() override { return mNestedRecSize; }
    // Entry No's nested list in the list form; a list stored with another
    // record size is written with this list's record size (shorter records
    // zero-filled, longer ones cut).
    [[nodiscard]] int ReadWriteNested(int No, int Write, CBinFile& File, int32_t Version, int StoredRecSize) override;
    // A new entry gets an empty nested list; a copy of one of this list's
    // own records (a duplicate) a copy of that entry's nested list.
    int AppendData(const void* Rec, int NoInit) override;
    int DeleteEntry(int No) override;
    void DeleteAll() override;
    // A new entry gets its name; its nested list starts empty.
    int InitEntry(int No, const char* NewName) override;
    // The record and, from a list of this kind, the source entry's nested
    // list and kept data.
    int CopyData(void* Dest, const void* Src, CStructArrDlg* Source, int SubTyp) override;
    // Entries lifted out and put back carry their nested lists along.
    HeldEntry TakeEntry(int No) override;
    void PutEntry(int No, HeldEntry& Held) override;
    // The saved copy holds the nested lists too.
    int MakeSaveData() override;
    int RestoreData() override;
    void DropSaveData() override;

    // What an entry holds besides its record: its nested list and the
    // bytes its list stores behind all nested lists (Tail), from a file of
    // TailVersion.
    struct KeptEntry {
        RawStructArr Lines;
        std::string Tail;
        int32_t TailVersion = 0;
    };
    // Entry No's nested list and kept data (empty ones for a bad number).
    RawStructArr& Nested(int No) { return Kept(No).Lines; }
    KeptEntry& Kept(int No);
    // Copies record and nested list of entry No of Other to a new entry at
    // the end; 0 or -1.
    int AppendEntryFrom(CKeptNestedList& Other, int No);

protected:
    void ReorderEntries(const std::vector<int>& Order) override;

private:
    KeptEntry NewKept() const;

    std::vector<KeptEntry> mNested;
    int mNestedRecSize = 0;
    KeptEntry mNone;
    std::optional<std::vector<KeptEntry>> mSavedNested;
};
