// The multiple-record editor of catalogue dialogs: the list of the record
// numbers (4-byte records) that one record dialog edits together, sorted by
// their line texts, with the record dialog as the list's own edit dialog.
// Made for a catalogue dialog, it lists the records of one entry (the
// records of one name) and moves its record dialog between them: the
// dialog's content is destroyed and created for the record shown, stored
// (Apply and the store event) before another is shown, and on OK the
// entry's common texts go into every record; Cancel puts every record
// back as it was.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CDbfDlog;

inline constexpr int DBFMULTIEDIT_REC_SIZE = 4;
// The events of the record dialog besides the kit's: the entry's common
// texts into the dialog, and from the dialog into the current record.
inline constexpr int DBFMULTIEDIT_LOAD_TEXTS = 1;
inline constexpr int DBFMULTIEDIT_STORE_TEXTS = 2;

// Sub-entry values compared without regard to case.
struct CSubEntryLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class CDbfDlogMultipleEdit : public CStructListAndEditDlg {
public:
    // The list's name and the record dialog that edits its entries.
    CDbfDlogMultipleEdit(const char* Name, int EditDlogNo);
    // The records of the entry of record StartRec of the catalogue dialog
    // Parent, edited in Parent's record dialog.
    CDbfDlogMultipleEdit(CDbfDlog* Parent, int32_t StartRec);

    long EventHandler(WINDOW Win, EVENT* Ev) override;
    int CloseDlog(int Button, int KeepSaveData) override;
    char* LineText(char* Buffer, int No) override;
    int InitEntry(int No, const char* NewName) override;
    int DeleteEntry(int No) override;
    int CopyElement(int No, int From) override;
    void UpdateButtons(WINDOW Win, int No) override;
    int DlogToEntry(WINDOW Win, int No, char* Message) override;
    int EntryToDlog(WINDOW Win, int No) override;

    // The table record of list entry No; -1 for none.
    int32_t RecOf(int No);
    // A new record of the entry with the sub-entry value Value, appended
    // to the table first unless Appended: its record number, or -1 when it
    // could not be written.
    int32_t AddSubEntryRecord(const std::string& Value, int Appended);

    CDbfDlog* mParent = nullptr;
    int32_t mStartRecNo = -1;
    // The entry's records in table order, those added here included, and
    // the raw copies of those that existed when the dialog opened.
    std::vector<int32_t> mRecList;
    std::vector<std::vector<char>> mSaveData;
    int32_t mSaveCount = 0;
    // The sub-entry values of the whole table: the value a sub entry had
    // when the dialog opened (or when it was added) to its current value.
    std::map<std::string, std::string, CSubEntryLess> mSubEntryList;
    // The value given to the last new sub entry.
    std::string mLastSubEntry;

private:
    void CollectRecords();
    void AddMissingSubEntries(const std::set<std::string, CSubEntryLess>& own);
    long SendToRecordDlog(WINDOW Win, int Type, int CtlId = 0);
    bool FamilyAccepted();
    // The records of the table outside this entry that are not deleted.
    std::vector<int32_t> OtherLiveRecords();
    // Step 3 of OK: records of other entries with this entry's name or
    // identifier keep the dialog open (false).
    bool OthersAccepted();
    // Deleted and renamed sub entries carried over to the other entries;
    // false when a record could not be written.
    bool SyncOtherEntries();
    void RestoreRecords();
    void EditSubEntry(WINDOW Win);
    // The sub-entry field (0: the table has no sub entries) and a
    // record's trimmed sub-entry value.
    int16_t SubFld();
    std::string SubValue(int32_t Rec);
    // The entry of mSubEntryList whose current value is Value.
    std::map<std::string, std::string, CSubEntryLess>::iterator FindCurrent(const std::string& Value);
    std::string EntryName();
};
