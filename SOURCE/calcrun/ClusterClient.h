// The cluster clients: a series of calculation jobs over the objects of
// one element table, driven by the job runner through these operations,
// in this order of their slots: before the first job, before a job, after
// the last job, the job filter, the check before the run, the run of the
// jobs and the showing of the results.
//
// The one-table client switches the calculation into a quiet, repeatable
// mode for the run (no checks or dialogs, no restart) and puts everything
// back after the last job. A client destroyed while its run is still open
// closes the run itself, so that no later plain calculation inherits the
// series mode, the callback or the cleared restart flag.
#pragma once

#include <cstdint>

class CGraficObjwDB;

class CClusterClient {
public:
    CClusterClient() = default;
    virtual ~CClusterClient() = default;
    CClusterClient(const CClusterClient&) = delete;
    CClusterClient& operator=(const CClusterClient&) = delete;

    virtual int BeforFirstJob() { return 0; }
    virtual int BeforeJob() { return 0; }
    virtual int AfterLastJob() { return 0; }
    // 1 to skip the object.
    virtual int SkipObj(CGraficObjwDB*) { return 0; }
    virtual int PreCheck() { return 0; }
    virtual int RunJobs() = 0;
    virtual int ShowResults() { return 0; }
};

// A client whose jobs are the objects of one element table.
class COneTableObjectsClusterClient : public CClusterClient {
public:
    explicit COneTableObjectsClusterClient(int MngrIndex) : mTableMngr(MngrIndex) {}
    ~COneTableObjectsClusterClient() override;

    // Once per client: remembers NEUSTART and clears it, series mode off,
    // batch-run flag on. A second call is an internal error: -1, nothing
    // changed.
    int BeforFirstJob() override;
    // The next calculation skips its checks and its parameter dialog.
    int BeforeJob() override;
    // Series mode and batch-run flag off, the calculation callback
    // removed, NEUSTART as it was before the run.
    int AfterLastJob() override;

    // The messages of the run reach the user again (the message mode of
    // the run's start comes back) for the report at the run's end; the run
    // itself stays open.
    void ClearMessageFlag();

    int Typ() const { return mTableMngr; }
    int32_t SavedNeustart() const { return mSavedNeustart; }
    int FirstJobCalled() const { return mBeforFirstJobCalled; }

private:
    void CloseRun();

    int32_t mSavedNeustart = 0;
    int32_t mTableMngr;
    int32_t mBeforFirstJobCalled = 0;
    // The run began and was not closed yet.
    bool mRunOpen = false;
    // The message mode of the run's start: the run's calculations ask
    // nothing, and the mode the user had comes back after the last job.
    int mSavedBatchMode = 0;
};

// The run flags a series of calculations changes, kept for the life of
// the scope: series mode off and the batch-run flag on while it lives,
// NEUSTART cleared; on every way out the callback is removed and the
// series mode, the batch-run flag and NEUSTART are as they were before.
class CSeriesRunScope {
public:
    CSeriesRunScope();
    ~CSeriesRunScope();
    CSeriesRunScope(const CSeriesRunScope&) = delete;
    CSeriesRunScope& operator=(const CSeriesRunScope&) = delete;

private:
    int mSeriesRun;
    int mBatchRun;
    int mBatchMode;
    int32_t mNeustart;
    bool mHasNeustart;
};

// NEUSTART of the network parameters (the record of manager 12 when its
// table is open, and the parameters the calculation reads): true with the
// value in Value, false when there is no such field.
bool ReadNeustart(int32_t& Value);
// Writes Value (0 for "no") as NEUSTART; false when there is no field or
// the record could not be written.
bool WriteNeustart(int32_t Value);
