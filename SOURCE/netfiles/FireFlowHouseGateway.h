// The fire-flow job gateway whose jobs are the houses: for each house the
// hydrants near it are tried, single ones first from their own flows, then
// groups of at most BrandHouseMaxHydCount calculated together, until their
// flow covers the house's fire-water demand. The hydrant records that the
// trial calculations change are saved first and written back after every
// house and when the gateway goes, whatever happened in between, before
// its base restores the general parameters.
#pragma once

#include "SOURCE/netmodel/MngrArrNoSet.h"
#include "SOURCE/tools/FireFlowGateway.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CKyxDbObj;
class CQuadMap;
class CStatusWindow;
class CHydObj;

// Raw copies of records of one table by record number (from 0), written
// back over their records when the holder is emptied or destroyed.
class CDbRecBackup {
public:
    explicit CDbRecBackup(CKyxDbObj* Table);
    ~CDbRecBackup();
    CDbRecBackup(const CDbRecBackup&) = delete;
    CDbRecBackup& operator=(const CDbRecBackup&) = delete;

    // Keeps a copy of record RecNo unless one is kept already; 0, or -1
    // without a table or when the record cannot be read.
    int Save(int32_t RecNo);
    // Writes every copy back, flushing after each, and empties the map;
    // 0, or -1 when a record could not be written (the others still are).
    int RestoreAll();
    size_t Count() const { return mRecs.size(); }

private:
    CKyxDbObj* mTable;
    std::map<int32_t, std::vector<char>> mRecs;
};

class CFireFlowHouseClusterJobGateway : public CFireFlowAllClusterJobGateway {
public:
    // Without DeferFirstJob the run is prepared at once; the fire-flow
    // driver defers it.
    explicit CFireFlowHouseClusterJobGateway(int DeferFirstJob);
    ~CFireFlowHouseClusterJobGateway() override;

    // Prepares the hydrants, builds their spatial index, clears the done
    // mark of every house, then the common preparation.
    int BeforFirstJob() override;
    // With mSkipDone set, a house already done is skipped.
    int SkipObj(CGraficObjwDB* Obj) override;
    // The house statistics of the hydrants cleared (unless only selected
    // houses run), then the passes; 0, or -1 on cancel or error.
    int RunJobs() override;

    // One pass over the houses not yet done: 0, or -1 on cancel or error.
    int HousePass(int Pass, CStatusWindow& Progress);
    // The check of one house: 0, or -1 when the run must stop.
    int HouseFireFlowCheck(CGraficObjwDB& House, int Pass);
    // The houses of the filter that are not done.
    int32_t CountHousesToDo();
    // The flow of every hydrant on its own at the minimum pressure; 0, or
    // -1 when cancelled or reported as failed.
    int RunHydFlowPreRun();

    CKyxDbObj* HydrantTable() const { return mHydTable; }
    CDbRecBackup& HydBackup() { return *mHydBackup; }
    void SetSkipDone(int On) { mSkipDone = On; }
    int32_t DoneCount() const { return mDoneCount; }
    int32_t FailCount() const { return mFailCount; }

private:
    // The stages of a house check; each gives 0 (the house is finished),
    // 1 (the next stage follows) or -1 (stop the run).
    int HouseStage(CGraficObjwDB& House, int Pass, int Stage);
    int HouseSatisfied(CGraficObjwDB& House, int Stage, CHydObj* Single, double Sum, int Tried);
    int HouseFailed(CGraficObjwDB& House, double Sum, int Tried, int Failed);
    // The nearest hydrant to Obj not yet in the trial set, or null.
    CHydObj* NextHydrant(CGraficObjwDB& House);
    // Stage 1: the weakest selected hydrant gives way; -1 on a negative
    // flow (internal error).
    int DropWeakest(CHydObj* Last, int Ok);
    // The joint calculation of the selected hydrants for trial v: 0, or 1
    // when the calculation failed.
    int CalcTrial(CHydObj& Hyd);

    std::unique_ptr<CQuadMap> mHydMap;
    CKyxDbObj* mHydTable = nullptr;
    std::unique_ptr<CDbRecBackup> mHydBackup;
    int32_t mDoneCount = 0;
    int32_t mFailCount = 0;
    int32_t mSkipDone = 0;
    CMngrArrNoSet mTrial;
};

// Bit 12 of a house's state word: the house is done in this run.
inline constexpr uint32_t OBJSTATE_FIREFLOWHOUSE = 0x1000;
