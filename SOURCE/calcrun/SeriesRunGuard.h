// The settings an analysis changes for its series of calculations: the
// calculation callback, the network parameter NEUSTART, SeriesRun of the
// run state and the batch-run flag. The guard keeps their values from its
// start and puts them back however the analysis ends, so that no later
// plain calculation runs with the analysis's callback or flags.
#pragma once

#include "SOURCE/calcctl/CalcBind.h"

class CSeriesRunGuard {
public:
    CSeriesRunGuard();
    ~CSeriesRunGuard();
    CSeriesRunGuard(const CSeriesRunGuard&) = delete;
    CSeriesRunGuard& operator=(const CSeriesRunGuard&) = delete;

private:
    CalcCallback mCallback = nullptr;
    char mNeuStart = 0;
    int mSeriesRun = 0;
    int mBatchMode = 0;
    bool mHasNet = false;
};
