// Call-stack dump. With option I the dump is switched off; otherwise the
// trace file says that this build writes no call stack yet.
#include "SOURCE/base/CrashHandling.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/ApplGlobals.h"

void DumpCallStackNow()
{
    if (gStackDumpOff) {
        TraceMsg(0, "\n***\n*** Stack Dump Disabled\n***\n");
        return;
    }
    TraceMsg(0, "*** CallStack: not available in this build\n");
}
