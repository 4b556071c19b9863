// The calculation-control services that the lower subsystems use. The
// preparation of the result-archive tables is not part of this build yet:
// it logs that and returns its error value.
#include "SOURCE/calcctl/CalcControl.h"

#include "SOURCE/base/Trace.h"

std::atomic<int> gSkipFldRefCheck{0};
std::atomic<int> gSolverRunning{0};

namespace {

std::atomic<int> sLastCalcFailed{0};

void NotAvailable(const char* what)
{
    TraceMsg(0, "%s: result archives are not available in this build\n", what);
}

} // namespace

int PrepareResultArchive(int)
{
    NotAvailable("PrepareResultArchive");
    return -1;
}

int LastDriverRunFailed()
{
    return sLastCalcFailed;
}

void SetCalcFailed(int failed)
{
    sLastCalcFailed = failed ? 1 : 0;
}
