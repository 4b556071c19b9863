// Worker jobs over the objects of one element manager: the visibility
// pass, the search by position, the refresh of scale-dependent layers, the
// collection of value proposals for an input field and the parallel read
// of one large table. The pool splits each job into slices of the array
// (one clone per worker) and merges the clones into the job it was given.
#pragma once

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ZOLVEXThread.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <memory>
#include <string>

class CCoreGraficObj;
class CEditListProposals;
class CKyxObjArr;
class CVirtualDb;

// The flags the jobs of an object array are run with: split over the
// pool, wait until done, no progress display.
inline constexpr int OBJARR_JOB_FLAGS = MT_DIVIDE | MT_WAIT | MT_SILENT;

// Runs SetVisibles on its slice; the visible count is raised interlocked,
// so nothing is merged.
class CGetVisiblesThread : public CZOLVEXDividedGrafObjThread {
public:
    using CZOLVEXDividedGrafObjThread::CZOLVEXDividedGrafObjThread;
    CZOLVEXThread* Clone() const override { return new CGetVisiblesThread(*this); }
    void Run() override;
};

// Searches its slice from the top down; the merged result is the highest
// object number found in any slice (the topmost object).
class CSearchByPositionThread : public CZOLVEXDividedGrafObjThread {
public:
    CSearchByPositionThread(int16_t mngr, const CWorldPoint& pos, int selOnly);
    CZOLVEXThread* Clone() const override { return new CSearchByPositionThread(*this); }
    void Run() override;
    void Merge(CZOLVEXThread* target) override;

    CWorldPoint mPos;
    int mSelOnly = 0;
    int32_t mFound = 0;
};

// Re-applies the layer of every object of the slice whose layer flags
// depend on the scale (flag bits 8, 9, 10 or 15).
class CSetAutoScaleLayersThread : public CZOLVEXDividedGrafObjThread {
public:
    using CZOLVEXDividedGrafObjThread::CZOLVEXDividedGrafObjThread;
    CZOLVEXThread* Clone() const override { return new CSetAutoScaleLayersThread(*this); }
    void Run() override;
};
// Layer word bits of the flag bits 8, 9, 10 and 15.
inline constexpr uint32_t LAYER_AUTOSCALEBITS = 0x8700u << 4;

// Enters into the caller's proposal list every value of the field that
// contains the search text (compared in upper case, OEM umlauts read as
// Windows-1252); stops once the list holds more than 100 values.
class CAddProposalFldsThread : public CZOLVEXDividedGrafObjThread {
public:
    CAddProposalFldsThread(int16_t mngr, const char* searchText, CEditListProposals* proposals,
                           const CFldRef& fld);
    CZOLVEXThread* Clone() const override { return new CAddProposalFldsThread(*this); }
    void Run() override;
    // A clone that failed leaves its result in the master job.
    void Merge(CZOLVEXThread* target) override;

    std::string mSearch;
    CEditListProposals* mProposals = nullptr;
    CFldRef mFld;
    // Result of the run (merged: of any clone): 0, or -1 after an
    // internal error.
    int mResult = 0;
};
// The list stops growing past this many values.
inline constexpr int MAX_PROPOSALS = 100;

// A job that works on a private copy of the array's table with its own
// file handles, so that clones can position their records independently.
class CNetworkDBCloneDivideThread : public CZOLVEXDividedGrafObjThread {
public:
    CNetworkDBCloneDivideThread(int16_t mngr, int cacheCheck);
    // A fresh private copy from the array's table (when this job has one).
    CNetworkDBCloneDivideThread(const CNetworkDBCloneDivideThread& other);
    ~CNetworkDBCloneDivideThread() override;

    // The type's name.
    const char* StatusText() const override;
    // The copy exists and has an open file.
    int CanRun() override;
    // The copy's record count; 0 without copy.
    int WorkCount() override;

    CVirtualDb* DbCopy() const { return mDbCopy.get(); }

protected:
    std::unique_ptr<CVirtualDb> mDbCopy;
    int mCacheCheck = 0;

private:
    void MakeCopy();
};

// Reads its slice of a large table into the objects through its own table
// copy; a failed or stopped slice aborts the pool.
class CMultipleNetworkDBReader : public CNetworkDBCloneDivideThread {
public:
    explicit CMultipleNetworkDBReader(int16_t mngr) : CNetworkDBCloneDivideThread(mngr, 0) {}
    CZOLVEXThread* Clone() const override { return new CMultipleNetworkDBReader(*this); }
    void Run() override;
    int CanRun() override { return 1; }
};

// Reads the whole table of arr on a private pool of `threads` workers,
// with the identifier collectors running: 0 when every slice was read,
// nonzero when a slice failed or the read was stopped, -1 when nothing was
// read (no pool, or no collectors: the caller reads on its own thread).
int ReadTableInParallel(CKyxObjArr* arr, int threads);

// Accepts or rejects one object of an array.
class CKyxObjEntryMatcher {
public:
    virtual ~CKyxObjEntryMatcher() = default;
    virtual int Matches(CCoreGraficObj* obj) = 0;
};

// Accepts objects whose state word has bit 8 set.
class CMatchesHasAuxBit1 : public CKyxObjEntryMatcher {
public:
    int Matches(CCoreGraficObj* obj) override;
};
inline constexpr uint32_t OBJSTATE_AUXBIT1 = 0x100;
