// The checks before a calculation and the log table's clearing for a run,
// as far as this build has them: the checks and the table are not built,
// which the trace file says; the calculation log's test is real.
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/PreCalcChecks.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcStatus.h"

#include <cstdio>

int RunPreCalcChecks()
{
    TraceMsg(0, "RunPreCalcChecks: the pre-calculation checks are not available in this build; nothing was checked\n");
    return 0;
}

int CanWriteCalcLog()
{
    std::FILE* file = std::fopen(CalcTempFile("BER.TXT").c_str(), "a");
    if (!file)
        return 0;
    return std::fclose(file) == 0 ? 1 : 0;
}

void ClearBerLogForRun()
{
    TraceMsg(1, "ClearBerLogForRun: the calculation log table is not available in this build\n");
}
