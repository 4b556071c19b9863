// The one-table cluster client: the quiet, repeatable calculation mode of a
// job series and NEUSTART kept around it; the scope that does the same for
// tools that run their own series.
#include "SOURCE/calcrun/ClusterClient.h"

#include <algorithm>

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr const char* kNeustart = "NEUSTART";

// The parameter table with record 0 current and the column of NEUSTART;
// null when the table is not open.
CKyxDbObj* ParamTable(int16_t& Fld)
{
    Fld = 0;
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(GENMNGR) : nullptr;
    CKyxDbObj* table = mngr ? mngr->mDB : nullptr;
    if (!table || !table->HasFile() || table->RecCount() < 1)
        return nullptr;
    Fld = table->FldNo(kNeustart);
    (void)table->ReadRec(0);
    return table;
}

} // namespace

bool ReadNeustart(int32_t& Value)
{
    Value = 0;
    GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    int16_t fld = 0;
    CKyxDbObj* table = ParamTable(fld);
    if ((table && fld <= 0) || (!table && !gen))
        return false;
    if (gen) {
        Value = static_cast<unsigned char>(gen->NEUSTART);
        return true;
    }
    char text[256] = {};
    table->GetText(fld, text);
    Value = static_cast<unsigned char>(text[0]);
    return true;
}

bool WriteNeustart(int32_t Value)
{
    GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    const char c = Value == 0 ? 'N' : char(Value);
    int16_t fld = 0;
    CKyxDbObj* table = ParamTable(fld);
    if ((table && fld <= 0) || (!table && !gen))
        return false;
    if (gen)
        gen->NEUSTART = c;
    if (!table)
        return true;
    table->SetBoolFld(fld, CDbObj::IsTrueChar(c) ? 1 : 0);
    if (table->RewriteRec() != 0) {
        TraceMsg(0, "NEUSTART could not be written to %s\n", table->Path());
        return false;
    }
    return true;
}

COneTableObjectsClusterClient::~COneTableObjectsClusterClient()
{
    if (mRunOpen)
        CloseRun();
}

int COneTableObjectsClusterClient::BeforFirstJob()
{
    if (mBeforFirstJobCalled) {
        (void)AssertFailed("! mBeforFirstJobCalled", "KyxCluCl", 21);
        return -1;
    }
    mBeforFirstJobCalled = 1;
    gCalcRunState.SeriesRun = 0;
    gApplState.BatchJobRunning = 1;
    mSavedBatchMode = gBatchMode.exchange(std::max(1, gBatchMode.load()));
    mRunOpen = true;
    if (!ReadNeustart(mSavedNeustart)) {
        mSavedNeustart = 0;
    } else if (!WriteNeustart(0)) {
        // The jobs would calculate from the last results of each other:
        // no series starts, and what the run set is given back.
        CloseRun();
        return -1;
    }
    return 0;
}

int COneTableObjectsClusterClient::BeforeJob()
{
    gCalcRunState.SeriesRun = 1;
    return 0;
}

int COneTableObjectsClusterClient::AfterLastJob()
{
    CloseRun();
    return 0;
}

void COneTableObjectsClusterClient::ClearMessageFlag()
{
    if (mRunOpen)
        gBatchMode = mSavedBatchMode;
}

void COneTableObjectsClusterClient::CloseRun()
{
    gCalcRunState.SeriesRun = 0;
    gApplState.BatchJobRunning = 0;
    if (mRunOpen)
        gBatchMode = mSavedBatchMode;
    (void)SetCalcCallback(nullptr);
    // Without a run begun there is no remembered value to put back.
    if (mRunOpen) {
        int32_t current = 0;
        if (ReadNeustart(current))
            (void)WriteNeustart(mSavedNeustart);
    }
    mRunOpen = false;
}

CSeriesRunScope::CSeriesRunScope()
    : mSeriesRun(gCalcRunState.SeriesRun), mBatchRun(gApplState.BatchJobRunning),
      mBatchMode(gBatchMode.exchange(std::max(1, gBatchMode.load()))), mNeustart(0),
      mHasNeustart(ReadNeustart(mNeustart))
{
    gCalcRunState.SeriesRun = 0;
    gApplState.BatchJobRunning = 1;
    if (mHasNeustart)
        (void)WriteNeustart(0);
}

CSeriesRunScope::~CSeriesRunScope()
{
    (void)SetCalcCallback(nullptr);
    if (mHasNeustart)
        (void)WriteNeustart(mNeustart);
    gCalcRunState.SeriesRun = mSeriesRun;
    gApplState.BatchJobRunning = mBatchRun;
    gBatchMode = mBatchMode;
}
