// The calculation-busy flag for a scope: while it is set the network's
// changed state is not refreshed. Its previous value comes back on every
// way out.
#pragma once

#include "SOURCE/base/ApplData.h"

class CalcBusyScope {
public:
    CalcBusyScope() : mSaved(gApplState.Calculating) { gApplState.Calculating = 1; }
    ~CalcBusyScope() { gApplState.Calculating = mSaved; }
    CalcBusyScope(const CalcBusyScope&) = delete;
    CalcBusyScope& operator=(const CalcBusyScope&) = delete;

private:
    int mSaved;
};
