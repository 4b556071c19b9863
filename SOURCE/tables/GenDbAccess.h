// The generic table accessor of record dialogs: a table with its current
// record and a saved copy of that record, so that a dialog can put the
// record back as it was when the dialog opened.
#pragma once

#include <optional>
#include <vector>

class CDbObj;

class CGenDbAccess {
public:
    explicit CGenDbAccess(CDbObj* table) : mTable(table) {}

    CDbObj* DB() const { return mTable; }
    // Copies the current record; a copy already held is the assertion
    // "! mSafeData" and is kept. 0 or -1.
    int SaveState();
    // Puts the saved record back into the table's current record (not
    // written). 0, or -1 without a copy.
    int RestoreState();
    void FreeState() { mSafeData.reset(); }
    bool HasSafeData() const { return mSafeData.has_value(); }
    // Writes the current record back: 0, or -1 when the write failed.
    [[nodiscard]] int WriteCurRec();

private:
    CDbObj* mTable;
    std::optional<std::vector<char>> mSafeData;
};
