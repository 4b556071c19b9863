// The calculation-control services that the lower subsystems use. The
// result-archive exchange with the dynamic simulation is not part of this
// build yet; its entry points log that and return their error values.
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

int IsBGArchiveReadBusy()
{
    return 0;
}

void WaitForBGArchiveRead()
{
    TraceMsg(1, "Reading Archive in BG DONE (%d)\n", 0);
}

int ReadVOSKResultFilesBG(const std::filesystem::path&, const char*)
{
    NotAvailable("ReadVOSKResultFilesBG");
    return -1;
}

int WriteResultArchive(const std::filesystem::path&, const char*, const void*)
{
    NotAvailable("WriteResultArchive");
    return -1;
}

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
