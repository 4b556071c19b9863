// The fire-flow job gateway whose jobs are the houses: for each house the
// hydrants near it are opened. It keeps copies of the hydrant records the
// jobs change and writes them back when it goes, whatever happened in
// between, before its base restores the general parameters.
#pragma once

#include "SOURCE/tools/FireFlowGateway.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CKyxDbObj;
class CQuadMap;

// Record images of a table by record number (from 0), written back into
// the table when the holder is emptied or destroyed.
class CSavedRecords {
public:
    explicit CSavedRecords(CKyxDbObj* Table);
    ~CSavedRecords();
    CSavedRecords(const CSavedRecords&) = delete;
    CSavedRecords& operator=(const CSavedRecords&) = delete;

    // Keeps the image of record Rec unless one is kept already; 0, or -1
    // without a table or when the record cannot be read.
    int Save(int32_t Rec);
    // Writes every kept image back and empties the map; 0, or -1 when a
    // record could not be written (the others are still written).
    int WriteBack();
    size_t Count() const { return mRecs.size(); }

private:
    CKyxDbObj* mTable;
    std::unordered_map<int32_t, std::vector<char>> mRecs;
};

class CFireFlowHouseClusterJobGateway : public CFireFlowAllClusterJobGateway {
public:
    // Mode 0 prepares the run at once; the fire-flow tool uses mode 1.
    explicit CFireFlowHouseClusterJobGateway(int Mode);
    ~CFireFlowHouseClusterJobGateway() override;

    // Clears bit 12 of every house's state word, then the base's
    // preparation.
    int BeforFirstJob() override;
    // With the only-marked flag set, a house without bit 12 is skipped.
    int SkipObj(CGraficObjwDB* Obj) override;

    CKyxDbObj* HydrantTable() const { return mHydTable; }
    CSavedRecords& SavedRecords() { return *mSavedRecs; }
    // The flag that lets the job filter accept only marked houses.
    void SetOnlyMarked(int On) { mOnlyMarked = On; }

private:
    std::unique_ptr<CQuadMap> mHydIndex;
    CKyxDbObj* mHydTable = nullptr;
    std::unique_ptr<CSavedRecords> mSavedRecs;
    int mCounter1 = 0;
    int mCounter2 = 0;
    int mOnlyMarked = 0;
};

// Bit 12 of a house's state word: the house is marked for the run.
inline constexpr uint32_t OBJSTATE_FIREFLOWHOUSE = 0x1000;
