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

int32_t QzvWriteInput() { return NotAvailable("QzvWriteInput"); }
int32_t QzvShowResults() { return NotAvailable("QzvShowResults"); }

