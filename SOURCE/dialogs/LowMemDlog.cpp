// The LowMem question. Its dialog layout does not exist yet: the question
// is not asked, the LowMem state stays as the options and command line set
// it, and the trace file says so.
#include "SOURCE/dialogs/LowMemDlog.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/ApplGlobals.h"

int LowMemDlog()
{
    TraceMsg(1, "LowMemDlog: the LowMem question can not be asked yet; LowMem stays %d\n", gApplSetup.LowMem);
    return -1;
}
