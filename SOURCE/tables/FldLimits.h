// Value limits of a field description, the field number of a general
// network parameter by its old number, the record safe that saves and
// restores the current record of a table, and the field test of the
// calculation-parameter dialogs.
#pragma once

#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cstdint>
#include <vector>

class CDbObj;

// The limits of a description: the global pair MinMaxNo when set (none,
// after an assertion, beyond the loaded pairs), else its own Min and Max
// when HasMinMax is set. 1 with limits, 0 without.
int GetMinMax(const OneObjFld& Def, float* Min, float* Max);

// The field number in the general-parameter table of the static record
// (of the general-parameter type NETPARAMS) whose old number is OldNo;
// 0 when no record has it or the table lacks the field.
int16_t GetGenParFldNo(int OldNo, CDbObj* theDB);

// Saves the current record of one table and writes it back later.
class CRecSafe {
public:
    explicit CRecSafe(CDbObj* theDB) : mDB(theDB) {}

    // 0, or -1 when a record is already saved ("! mSafeData") or the copy fails.
    [[nodiscard]] int Save();
    // The table's result of taking the saved bytes back; -1 without a saved record.
    int Restore();
    // Forgets the saved record; 0.
    int Drop();
    bool HasData() const { return !mSafeData.empty(); }

private:
    CDbObj* mDB;
    std::vector<char> mSafeData;
};

// Whether the table has the field of the reference; the caller's
// reference is not changed.
int DbHasFld(CDbObj* theDB, const CFldRef& Ref);
