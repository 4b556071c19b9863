// The outside-calculation hooks: each reports that its exchange is not
// available and fails.
#include "SOURCE/extcalc/ExtCalcHooks.h"

#include "SOURCE/base/Trace.h"

namespace {

int32_t NotAvailable(const char* Hook)
{
    TraceMsg(0, "%s: the exchange with this calculation program is not available\n", Hook);
    return -1;
}

} // namespace

int32_t SwmmWriteInput() { return NotAvailable("SwmmWriteInput"); }
int32_t SwmmRun() { return NotAvailable("SwmmRun"); }
int32_t SwmmReadResults() { return NotAvailable("SwmmReadResults"); }
int32_t SwmmShowResults() { return NotAvailable("SwmmShowResults"); }

int32_t MeroxaWriteInput() { return NotAvailable("MeroxaWriteInput"); }
int32_t MeroxaRun() { return NotAvailable("MeroxaRun"); }
int32_t MeroxaReadResults() { return NotAvailable("MeroxaReadResults"); }


int LoadDesignRain(const GenFileParams&)
{
    return NotAvailable("LoadDesignRain");
}
