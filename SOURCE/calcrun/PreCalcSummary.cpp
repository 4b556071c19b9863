// The per-type summary of the pre-calculation check.
#include "SOURCE/calcrun/PreCalcSummary.h"

#include "SOURCE/base/Trace.h"

int WritePreCalcSummary(CLogFile& /*Log*/)
{
    TraceMsg(1, "WritePreCalcSummary: no summary written: the pre-calculation check is not available yet\n");
    return -1;
}
