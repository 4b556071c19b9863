// A saved copy of one cached column of an element manager: the
// constructor copies the column and sets it to 0 for every record, the
// destructor writes the copy back. Tools that calculate with changed
// inputs keep the user's values this way.
#pragma once

#include <cstdint>
#include <vector>

class CFldRef;
class CKyxDbObj;

class CFldDataBackup {
public:
    // Manager mngr's column of field-map entry fldMapEntry (0 .. 95). A
    // manager without field map is an assertion and nothing is saved.
    CFldDataBackup(uint16_t mngr, int fldMapEntry);
    ~CFldDataBackup();
    CFldDataBackup(const CFldDataBackup&) = delete;
    CFldDataBackup& operator=(const CFldDataBackup&) = delete;

    // Whether a column was saved.
    bool Saved() const { return mDb != nullptr; }

private:
    CKyxDbObj* mDb = nullptr;
    CFldRef* mRef = nullptr;
    // The column's values; a column cached as doubles keeps its doubles.
    std::vector<float> mFloats;
    std::vector<double> mDoubles;
};

// Sets manager mngr's cached column of field-map entry fldMapEntry to
// value for every record: the number of records set (0 without field map,
// records or column).
int32_t SetCachedColumn(uint16_t mngr, int fldMapEntry, double value);
