// Saving and restoring what an analysis's series of calculations changes.
#include "SOURCE/calcrun/SeriesRunGuard.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"

CSeriesRunGuard::CSeriesRunGuard()
    : mSeriesRun(gCalcRunState.SeriesRun), mBatchMode(gBatchMode.load())
{
    mCallback = SetCalcCallback(nullptr);
    (void)SetCalcCallback(mCallback);
    mHasNet = gNetzMngr && gNetzMngr->GenData();
    if (mHasNet)
        mNeuStart = gNetzMngr->GenData()->NEUSTART;
}

CSeriesRunGuard::~CSeriesRunGuard()
{
    (void)SetCalcCallback(mCallback);
    if (mHasNet && gNetzMngr && gNetzMngr->GenData())
        gNetzMngr->GenData()->NEUSTART = mNeuStart;
    gCalcRunState.SeriesRun = mSeriesRun;
    gBatchMode = mBatchMode;
}
