// The calculation-control services that the lower subsystems use.
#include "SOURCE/calcctl/CalcControl.h"

std::atomic<int> gSkipFldRefCheck{0};
std::atomic<int> gSolverRunning{0};

namespace {

std::atomic<int> sLastCalcFailed{0};

} // namespace

int LastDriverRunFailed()
{
    return sLastCalcFailed;
}

void SetCalcFailed(int failed)
{
    sLastCalcFailed = failed ? 1 : 0;
}
